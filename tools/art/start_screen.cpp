#include "art.h"
namespace art { void paintStartScreen(Album&) {} }
