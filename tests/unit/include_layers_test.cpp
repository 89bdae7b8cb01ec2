// The folders of src/ form layers; includes point only down or sideways within a folder, and the
// core includes no Qt. docs/layout.md explains the layers.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Bottom up. A new folder of src/ must be placed here before anything includes it.
const std::vector<std::string> kLayers = {"record", "window", "presentation", "rules", "commands",
                                          "ai",     "game",   "platform",     "app"};
const std::vector<std::string> kQtFree = {"record", "window", "presentation", "rules", "commands", "ai", "game"};

int rank(const std::vector<std::string>& layers, const std::string& folder) {
    auto it = std::find(layers.begin(), layers.end(), folder);
    return it == layers.end() ? -1 : static_cast<int>(it - layers.begin());
}

// Every include that runs against the layers, as "from/file.cpp:line -> to/file.h".
std::vector<std::string> violations(const fs::path& src, const std::vector<std::string>& layers,
                                    const std::vector<std::string>& qtFree) {
    std::vector<std::string> bad;
    const std::regex own(R"(^\s*#\s*include\s+"([^/"]+)/[^"]+")"), qt(R"(^\s*#\s*include\s+<Q)");
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file()) continue;
        const fs::path rel = fs::relative(entry.path(), src);
        const std::string from = rel.begin()->string();
        if (rel.begin() == --rel.end()) continue;  // a file directly in src/
        const int fromRank = rank(layers, from);
        if (fromRank < 0) {
            bad.push_back(rel.string() + ": folder '" + from + "' has no layer");
            continue;
        }
        std::ifstream in(entry.path());
        int n = 0;
        for (std::string line; std::getline(in, line);) {
            ++n;
            std::smatch m;
            const std::string where = rel.string() + ":" + std::to_string(n);
            if (std::regex_search(line, m, own)) {
                const int toRank = rank(layers, m[1]);
                if (toRank < 0 || toRank > fromRank) bad.push_back(where + " -> " + m[0].str());
            } else if (std::regex_search(line, qt) && rank(qtFree, from) >= 0) {
                bad.push_back(where + " includes Qt");
            }
        }
    }
    return bad;
}

TEST(IncludeLayers, SourcesIncludeOnlyDownward) {
    const fs::path src = fs::path(__FILE__).parent_path().parent_path().parent_path() / "src";
    ASSERT_TRUE(fs::is_directory(src / "record"));
    for (const std::string& v : violations(src, kLayers, kQtFree)) ADD_FAILURE() << v;
}

// The check itself: a small tree with an upward include, a pair of folders that include each
// other, Qt in the core and an unplaced folder.
TEST(IncludeLayers, CheckFindsEveryKindOfFault) {
    const fs::path root = fs::temp_directory_path() / ("include_layers_" + std::to_string(::getpid()));
    fs::remove_all(root);
    auto write = [&](const std::string& file, const std::string& text) {
        fs::create_directories((root / file).parent_path());
        std::ofstream(root / file) << text;
    };
    write("low/a.h", "#include <string>\n#include \"low/b.h\"\n");
    write("low/b.cpp", "\n#include \"high/c.h\"\n");  // upward
    write("high/c.cpp", "#include \"low/a.h\"\n");    // downward: fine
    write("high/d.cpp", "#include <QImage>\n");       // Qt in the core
    write("other/e.h", "#pragma once\n");             // folder without a layer
    const auto bad = violations(root, {"low", "high"}, {"low", "high"});
    fs::remove_all(root);
    std::vector<std::string> sorted(bad);
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::string>{"high/d.cpp:1 includes Qt", "low/b.cpp:2 -> #include \"high/c.h\"",
                                                "other/e.h: folder 'other' has no layer"}));
}

}  // namespace
