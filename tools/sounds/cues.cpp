#include "cues.h"

#include "loudness.h"

namespace snd {

void level(Buffer& b, const ClassTarget& target) {
    // The limiter's sample ceiling sits under the true-peak ceiling, for the peaks between samples.
    const double sampleCeiling = std::pow(10.0, (kTruePeakCeilingDb - 0.6) / 20.0);
    for (int round = 0; round < 8; ++round) {
        Loudness m = measureLoudness(b.data(), b.size(), kRate);
        const double now = target.integrated ? m.integrated : m.momentaryMax;
        if (!m.ok || !std::isfinite(now)) return;  // silence stays silence
        scale(b, std::pow(10.0, (target.lufs - now) / 20.0));
        m = measureLoudness(b.data(), b.size(), kRate);
        if (m.truePeakDb <= kTruePeakCeilingDb - 0.2) return;
        // Too peaky for its loudness: take the peaks down, then measure and raise again.
        limit(b, sampleCeiling);
    }
    // Still over after the rounds: the ceiling wins over the loudness.
    const Loudness m = measureLoudness(b.data(), b.size(), kRate);
    if (m.truePeakDb > kTruePeakCeilingDb - 0.2)
        scale(b, std::pow(10.0, (kTruePeakCeilingDb - 0.2 - m.truePeakDb) / 20.0));
}

Buffer finish(const Cue& cue, const ClassTarget& target) {
    Buffer b = cue.make();
    removeDc(b);
    // Nothing above 13 kHz: the noise of hisses and crackles would only be harsh up there.
    lowPass(b, 13000.0);
    trimHead(b, kLeadInBelowPeakDb);
    trimTail(b);
    fadeEdges(b, 0.001);
    level(b, target);
    return b;
}

std::vector<Cue> allCues() {
    std::vector<Cue> out;
    addInterfaceCues(out);
    addEventCues(out);
    addRoomCues(out);
    addMusicCues(out);
    return out;
}

}  // namespace snd
