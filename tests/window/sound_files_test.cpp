// Every sound file the game can ask for is in the generated sound set.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

#include "presentation/sound_cues.h"

namespace fs = std::filesystem;

namespace {

std::set<std::string> manifest() {
    std::set<std::string> files;
    std::ifstream in(fs::path(KAVREK_SOUNDS_DIR) / "manifest.txt");
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) files.insert(line);
    return files;
}

// Files named in the rules' sources: ".wav" literals, and the literals on lines that hand a cue
// to the channel player (after the call or the array on that line; the topics' own helpers are
// called channelCue() or playCue()).
std::set<std::string> filesNamedInSources() {
    const fs::path src = fs::path(__FILE__).parent_path().parent_path().parent_path() / "src";
    const std::regex literal("\"([^\"\\\\]*)\"");
    std::set<std::string> files;
    for (const char* dir : {"record", "window", "presentation", "rules", "commands", "ai", "game"}) {
        for (const auto& entry : fs::recursive_directory_iterator(src / dir)) {
            const auto ext = entry.path().extension();
            if (ext != ".cpp" && ext != ".h") continue;
            std::ifstream in(entry.path());
            for (std::string line; std::getline(in, line);) {
                if (auto c = line.find("//"); c != std::string::npos) line.erase(c);
                auto cueAt = std::string::npos;
                for (const char* call : {"channelCue[", "channelCue(", "playNumberedCue(", "playCue("})
                    cueAt = std::min(cueAt, line.find(call));
                for (std::sregex_iterator it(line.begin(), line.end(), literal), end; it != end; ++it) {
                    const std::string text = (*it)[1];
                    const auto at = static_cast<std::size_t>(it->position(0));
                    if (text.size() > 4 && text.substr(text.size() - 4) == ".wav")
                        files.insert(text);
                    else if (at > cueAt && !text.empty())
                        files.insert(text + ".wav");
                }
            }
        }
    }
    return files;
}

}  // namespace

TEST(SoundFiles, EveryCueTheGameCanPlayIsGenerated) {
    const std::set<std::string> have = manifest();
    ASSERT_FALSE(have.empty()) << "no manifest in " << KAVREK_SOUNDS_DIR;

    std::set<std::string> wanted;
    for (const auto& f : namedCueFiles()) wanted.insert(f);
    for (int type = 1; type <= 34; ++type) wanted.insert(std::to_string(type) + ".wav");
    // The numbered cues of rooms, hovering, dialogs and events, and the files played directly.
    for (const char* cue :
         {"0a", "0b", "0c", "50",  "51", "52", "60", "61", "62", "66", "67", "71", "71r", "72", "73", "74", "74r", "75",
          "76", "77", "78", "78b", "79", "80", "81", "82", "83", "84", "85", "86", "87",  "88", "89", "90", "93"})
        wanted.insert(std::string(cue) + ".wav");
    const std::set<std::string> named = filesNamedInSources();
    EXPECT_TRUE(named.count("78b.wav")) << "the source scan found nothing";
    wanted.insert(named.begin(), named.end());

    for (const auto& f : wanted) {
        EXPECT_TRUE(have.count(f)) << f << " is not in the manifest";
        EXPECT_TRUE(fs::is_regular_file(fs::path(KAVREK_SOUNDS_DIR) / f)) << f << " is missing";
    }
}
