// kavrek_soundcheck DIR: measures every file of DIR/manifest.txt against its class (classes.h):
// 16-bit mono PCM at the file rate, loudness within the class's tolerance, true peak under the
// ceiling, sound from its start, not too long, and the hums still heavy through a 200 Hz high
// pass. Prints one line per file and the spread of each class; exits 1 when any file is off.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "classes.h"
#include "loudness.h"

namespace {

struct Wav {
    int rate = 0, channels = 0, bits = 0, format = 0;
    std::vector<float> samples;  // first channel
};

// Builds an unsigned value from n little-endian bytes, starting at the last byte. For example,
// bytes 0x44 0xAC give 0xAC44 = 44100. n may be at most 4.
std::uint32_t le(const unsigned char* p, int n) {
    std::uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

// Reads a RIFF WAVE file of 16-bit PCM; false when it is not one.
bool readWav(const std::filesystem::path& path, Wav& w, std::string& why) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (d.size() < 12 || std::string(d.begin(), d.begin() + 4) != "RIFF" ||
        std::string(d.begin() + 8, d.begin() + 12) != "WAVE") {
        why = "not a WAVE file";
        return false;
    }
    std::size_t at = 12;
    bool haveFormat = false;
    // Walks the chunks in file order. A "data" chunk counts only after "fmt " has been read; an
    // earlier one is stepped over. A chunk that would run past the end stops the walk, which ends
    // in "no format or no data".
    while (at + 8 <= d.size()) {
        const std::string id(d.begin() + static_cast<std::ptrdiff_t>(at),
                             d.begin() + static_cast<std::ptrdiff_t>(at) + 4);
        const std::size_t len = le(&d[at + 4], 4);
        const std::size_t body = at + 8;
        if (body + len > d.size()) break;
        if (id == "fmt " && len >= 16) {
            w.format = static_cast<int>(le(&d[body], 2));
            w.channels = static_cast<int>(le(&d[body + 2], 2));
            w.rate = static_cast<int>(le(&d[body + 4], 4));
            w.bits = static_cast<int>(le(&d[body + 14], 2));
            haveFormat = true;
        } else if (id == "data" && haveFormat) {
            if (w.format != 1 || w.bits != 16 || w.channels < 1) {
                why = "not 16-bit PCM";
                return false;
            }
            // A frame is 2 bytes per channel. Stepping a whole frame keeps only the first channel,
            // so in stereo (frame 4) the samples are read at body, body+4 and so on. A trailing
            // partial frame is dropped.
            const std::size_t frame = 2u * static_cast<std::size_t>(w.channels);
            for (std::size_t i = body; i + frame <= body + len; i += frame)
                w.samples.push_back(static_cast<float>(static_cast<std::int16_t>(le(&d[i], 2))) / 32768.0f);
            return true;
        }
        // Odd-length chunk bodies carry one pad byte, so a 5-byte chunk moves on by 8 + 5 + 1 =
        // 14.
        at = body + len + (len & 1);
    }
    why = "no format or no data";
    return false;
}

// Loudest 400 ms as heard through a small speaker: a 200 Hz high pass (second order) first.
double smallSpeakerLoudness(const std::vector<float>& in, int rate) {
    // w is the 200 Hz corner in radians per sample, about 0.0262 at 48000 Hz. A Q of 0.7071 gives
    // a flat second-order response with no peak at the corner.
    const double w = 2.0 * 3.14159265358979 * 200.0 / rate, cw = std::cos(w), alpha = std::sin(w) / (2.0 * 0.7071);
    const double a0 = 1 + alpha, b0 = (1 + cw) / 2 / a0, b1 = -(1 + cw) / a0, b2 = b0, a1 = -2 * cw / a0,
                 a2 = (1 - alpha) / a0;
    std::vector<float> out(in.size());
    // These hold the last two inputs and outputs. Starting them at zero treats the time before the
    // file as silence.
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (std::size_t i = 0; i < in.size(); ++i) {
        const double y = b0 * in[i] + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = in[i];
        y2 = y1;
        y1 = y;
        out[i] = static_cast<float>(y);
    }
    return snd::measureLoudness(out.data(), out.size(), rate).momentaryMax;
}

// v is a copy, so sorting leaves the caller's vector alone. With an even count this takes the
// upper middle, so {1,2,3,4} gives 3. An empty vector gives 0.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s SOUNDS_DIR\n", argc > 0 ? argv[0] : "kavrek_soundcheck");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::ifstream manifest(dir / "manifest.txt");
    if (!manifest) {
        std::fprintf(stderr, "no manifest in %s\n", dir.string().c_str());
        return 1;
    }
    // bad counts unclassified and unreadable files as well as failed verdicts. The map keeps the
    // class names in alphabetical order for the summary.
    int bad = 0, files = 0;
    std::map<std::string, std::vector<double>> byClass;
    std::printf("%-8s %-18s %-9s %7s %7s %7s %6s %6s %6s\n", "verdict", "file", "class", "LUFS", "target", "dBTP",
                "lead", "sec", "hp200");
    for (std::string f; std::getline(manifest, f);) {
        if (f.empty()) continue;
        ++files;
        const auto cls = snd::classOf(f);
        if (!cls) {
            std::printf("NOCLASS  %s\n", f.c_str());
            ++bad;
            continue;
        }
        const snd::ClassTarget& t = snd::target(*cls);
        Wav w;
        std::string why;
        if (!readWav(dir / f, w, why)) {
            std::printf("BADFILE  %-18s %s\n", f.c_str(), why.c_str());
            ++bad;
            continue;
        }
        const snd::Loudness m = snd::measureLoudness(w.samples.data(), w.samples.size(), w.rate);
        // The class's integrated flag picks the measure. Music uses the whole-file loudness; every
        // other class uses its loudest momentary value.
        const double lufs = t.integrated ? m.integrated : m.momentaryMax;
        float peak = 0.0f;
        for (float v : w.samples) peak = std::max(peak, std::fabs(v));
        // The threshold is the peak lowered by kLeadInBelowPeakDb. At 40 dB the factor is 0.01, so
        // a peak of 0.5 gives 0.005. The first sample at or above it sets the lead-in.
        const float audible = peak * static_cast<float>(std::pow(10.0, -snd::kLeadInBelowPeakDb / 20.0));
        std::size_t first = 0;
        while (first < w.samples.size() && std::fabs(w.samples[first]) < audible) ++first;
        // With a rate of 0, lead and sec both become 0. Such a file fails FORMAT first anyway.
        const double lead = w.rate > 0 ? static_cast<double>(first) / w.rate : 0.0;
        const double sec = w.rate > 0 ? static_cast<double>(w.samples.size()) / w.rate : 0.0;
        // This is the drop in loudest-400 ms loudness caused by the high pass. A drop of 4.5
        // against a limit of 4 marks a heavy file THIN.
        const double smallLoss = m.momentaryMax - smallSpeakerLoudness(w.samples, w.rate);

        // The checks run in this order, and only the first one that fails names the verdict. A
        // file both off in loudness and too long reports LOUDNESS.
        std::string verdict = "ok";
        if (w.channels != 1 || w.rate != snd::kFileRate)
            verdict = "FORMAT";
        else if (!m.ok || !std::isfinite(lufs))
            verdict = "SILENT";
        else if (std::fabs(lufs - t.lufs) > t.tolerance)
            verdict = "LOUDNESS";
        else if (m.truePeakDb > snd::kTruePeakCeilingDb)
            verdict = "PEAK";
        else if (lead > snd::kLeadInLimitSec)
            verdict = "LEAD-IN";
        else if (sec <= 0.0 || sec > snd::longestSeconds(f))
            verdict = "LENGTH";
        else if (snd::keepsWeightOnSmallSpeakers(f) && smallLoss > snd::kSmallSpeakerLossLimit)
            verdict = "THIN";
        if (verdict != "ok") ++bad;
        // Failed files are recorded too, so the per-class spread shows outliers.
        byClass[t.name].push_back(lufs);
        std::printf("%-8s %-18s %-9s %7.1f %7.1f %7.2f %5.0fms %6.2f %6.1f\n", verdict.c_str(), f.c_str(), t.name, lufs,
                    t.lufs, m.truePeakDb, lead * 1000.0, sec, smallLoss);
    }
    std::printf("\n%-10s %5s %7s %7s %7s  (%s)\n", "class", "files", "min", "median", "max",
                "LUFS: music integrated, others loudest 400 ms");
    for (auto& [name, v] : byClass)
        std::printf("%-10s %5zu %7.1f %7.1f %7.1f\n", name.c_str(), v.size(), *std::min_element(v.begin(), v.end()),
                    median(v), *std::max_element(v.begin(), v.end()));
    // Blank manifest lines are not counted. A manifest of only blank lines exits 1 even though no
    // file failed.
    if (files == 0) {
        std::printf("the manifest names no file\n");
        return 1;
    }
    std::printf("%d of %d files off their class\n", bad, files);
    // A usage error returns 2, which sets it apart from a failed check.
    return bad ? 1 : 0;
}
