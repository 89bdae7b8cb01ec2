#include "art.h"
namespace art { void paintWindowBackground(Album&) {} }
