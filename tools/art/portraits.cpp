#include "art.h"
namespace art { void paintPortraits(Album&) {} }
