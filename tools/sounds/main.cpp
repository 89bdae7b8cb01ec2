// kavrek_soundgen OUTDIR: writes every sound file of the game into OUTDIR, then OUTDIR/kinds.txt
// (each file and its kind, for the sound output's volumes) and OUTDIR/manifest.txt with one file
// name per line. Same output on every run.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "cues.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTDIR\n", argc > 0 ? argv[0] : "kavrek_soundgen");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "cannot create %s: %s\n", dir.string().c_str(), ec.message().c_str());
        return 1;
    }
    const auto cues = snd::allCues();
    std::set<std::string> seen;
    for (const auto& cue : cues) {
        if (!seen.insert(cue.file).second) {
            std::fprintf(stderr, "sound %s is defined twice\n", cue.file.c_str());
            return 1;
        }
        const auto cls = snd::classOf(cue.file);
        if (!cls) {
            std::fprintf(stderr, "sound %s has no class in classes.cpp\n", cue.file.c_str());
            return 1;
        }
        const auto path = (dir / cue.file).string();
        if (!snd::writeWav(path, snd::finish(cue, snd::target(*cls)))) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    std::ofstream kinds(dir / "kinds.txt", std::ios::trunc);
    for (const auto& cue : cues) kinds << cue.file << ' ' << snd::target(*snd::classOf(cue.file)).name << '\n';
    kinds.close();
    if (!kinds) {
        std::fprintf(stderr, "cannot write %s\n", (dir / "kinds.txt").string().c_str());
        return 1;
    }
    // The manifest goes last, so its presence means every file above was written.
    std::ofstream manifest(dir / "manifest.txt", std::ios::trunc);
    for (const auto& cue : cues) manifest << cue.file << '\n';
    manifest.close();
    if (!manifest) {
        std::fprintf(stderr, "cannot write %s\n", (dir / "manifest.txt").string().c_str());
        return 1;
    }
    std::printf("%zu sounds written to %s\n", cues.size(), dir.string().c_str());
    return 0;
}
