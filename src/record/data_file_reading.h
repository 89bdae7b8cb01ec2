#pragma once
// Reading one of the game's TOML data files: a missing file or a TOML mistake becomes a problem
// with its place, and the caller reads on from the table it gets.
#include <toml++/toml.h>

#include <optional>
#include <string>
#include <vector>

#include "record/game_data.h"

// The largest data file read; a bigger one counts as unreadable.
constexpr std::size_t kMaxDataFileBytes = 4 * 1024 * 1024;

// The parsed file, or nullopt when it is missing (a problem when `required`) or no valid TOML.
std::optional<toml::table> parseDataFile(DataFiles& files, const std::string& path, std::vector<DataProblem>& problems,
                                         bool required = true);
