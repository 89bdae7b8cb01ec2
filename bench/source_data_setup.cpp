// Every benchmark plays with the data files of the source tree.
#include "support/source_data.h"

namespace {
[[maybe_unused]] const bool kLoaded = loadSourceGameData();
}
