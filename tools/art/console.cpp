#include "art.h"
namespace art { void paintConsole(Album&) {} }
