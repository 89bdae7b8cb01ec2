/*
 * Reads a data file through DataFiles with a size cap and parses it as TOML, turning a missing
 * file or a parse error into a DataProblem with line and column; a missing file is reported at 0,
 * 0.
 */
#include "record/data_file_reading.h"

#include "record/platform_io.h"

std::optional<toml::table> parseDataFile(DataFiles& files, const std::string& path, std::vector<DataProblem>& problems,
                                         bool required) {
    const std::optional<std::string> text = files.readText(path, kMaxDataFileBytes);
    if (!text) {
        if (required) problems.push_back({path, 0, 0, "file missing or unreadable"});
        return std::nullopt;
    }
    try {
        return toml::parse(*text, path);
    } catch (const toml::parse_error& e) {
        problems.push_back({path, static_cast<int>(e.source().begin.line), static_cast<int>(e.source().begin.column),
                            std::string(e.description())});
        return std::nullopt;
    }
}
