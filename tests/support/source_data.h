#pragma once
// The game's data files as tests read them: from the source tree, through plain streams.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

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
    std::vector<std::string> filesIn(const std::string& folder, const std::string& suffix) override {
        std::vector<std::string> out;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
            const std::string name = entry.path().filename().string();
            if (entry.is_regular_file() && name.size() >= suffix.size() &&
                name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
                out.push_back(folder + "/" + name);
        }
        std::sort(out.begin(), out.end());
        return out;
    }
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
    std::vector<std::string> filesIn(const std::string& folder, const std::string& suffix) override {
        std::vector<std::string> out;  // the map keeps them sorted
        for (const auto& [name, text] : files)
            if (name.rfind(folder + "/", 0) == 0 && name.find('/', folder.size() + 1) == std::string::npos &&
                name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
                out.push_back(name);
        return out;
    }
};

inline const std::string kSourceDataDir = KAVREK_SOURCE_DATA_DIR;

// Every data file of the source tree (rooms, events, story, protocols, the texts of every language)
// into `files` under `folder`, so that a test changes one of them and loads the whole.
inline void copySourceData(MemoryDataFiles& files, const std::string& folder = "data") {
    DiskDataFiles disk;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kSourceDataDir))
        if (entry.is_regular_file() && entry.path().extension() == ".toml")
            files.files[folder + "/" + std::filesystem::relative(entry.path(), kSourceDataDir).string()] =
                disk.readText(entry.path().string(), 1 << 22).value();
}

// Loads the source tree's data for the whole test program; broken data ends it at once.
inline bool loadSourceGameData() {
    DiskDataFiles files;
    DataLoad load = loadGameData(files, kSourceDataDir, {});
    for (const DataProblem& p : load.problems) std::fprintf(stderr, "%s\n", p.text().c_str());
    if (!load.problems.empty()) std::abort();
    useGameData(std::move(load.data));
    return true;
}
