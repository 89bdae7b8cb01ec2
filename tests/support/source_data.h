#pragma once
// The game's data files as tests read them: from the source tree, through plain streams.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "record/game_data.h"
#include "record/platform_io.h"

class DiskDataFiles : public DataFiles {
public:
    std::optional<std::string> readText(const std::string& path, std::size_t maxBytes) override {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec) || std::filesystem::file_size(path, ec) > maxBytes)
            return std::nullopt;
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    bool isFolder(const std::string& path) override { return std::filesystem::is_directory(path); }
};

// Files in memory, by whole path; a folder is there when a file lies in it.
class MemoryDataFiles : public DataFiles {
public:
    std::map<std::string, std::string> files;
    std::optional<std::string> readText(const std::string& path, std::size_t maxBytes) override {
        auto it = files.find(path);
        if (it == files.end() || it->second.size() > maxBytes) return std::nullopt;
        return it->second;
    }
    bool isFolder(const std::string& path) override {
        for (const auto& [name, text] : files)
            if (name.rfind(path + "/", 0) == 0) return true;
        return false;
    }
};

inline const std::string kSourceDataDir = KAVREK_SOURCE_DATA_DIR;

// Loads the source tree's data for the whole test program; broken data ends it at once.
inline bool loadSourceGameData() {
    DiskDataFiles files;
    DataLoad load = loadGameData(files, kSourceDataDir, {});
    for (const DataProblem& p : load.problems) std::fprintf(stderr, "%s\n", p.text().c_str());
    if (!load.problems.empty()) std::abort();
    useGameData(std::move(load.data));
    return true;
}
