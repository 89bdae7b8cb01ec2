#include "art.h"
namespace art { void paintPanels(Album&) {} }
