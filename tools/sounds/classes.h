#pragma once
// How loud each sound file sits, by class. One table, read by the generator (which sets every
// file's level from it) and by the check (which measures the written files against it), and
// written beside the sounds so the sound output can give each kind its own volume.
//
// Loudness in LUFS with a mono file counted on both speakers. Music is rated over its whole
// length; a one-shot by its loudest 400 ms (its highest momentary loudness), padded with half a
// second of silence, since a short cue is heard as loud as its loudest moment.
#include <optional>
#include <string>
#include <string_view>

namespace snd {

enum class SoundClass { Music, Alert, Message, Interface, Ambient };

struct ClassTarget {
    SoundClass cls;
    const char* name;  // also the kind the sound output and the settings know it by
    bool integrated;   // rated over the whole file (music), else by its loudest 400 ms
    double lufs;       // target
    double tolerance;  // the check accepts target ± tolerance
};

// Every file's ceiling and its start: true peak at most this, and audible from the first ms.
constexpr double kTruePeakCeilingDb = -1.0;
// The first sample within 40 dB of the file's peak comes at most this late.
constexpr double kLeadInLimitSec = 0.020;
constexpr double kLeadInBelowPeakDb = 40.0;
// Rate of every file.
constexpr int kFileRate = 48000;

// Heard on a laptop or phone speaker, which plays little below 200 Hz, these must not lose their
// weight: their loudest 400 ms after a 200 Hz high pass at most this much lower.
constexpr double kSmallSpeakerLossLimit = 4.0;
bool keepsWeightOnSmallSpeakers(std::string_view file);
// The longest a file may last: short for the cues heard most often, else 12 s.
double longestSeconds(std::string_view file);

const ClassTarget& target(SoundClass c);
// The class of a file by its name ("79.wav"); none for a name the table does not know.
std::optional<SoundClass> classOf(std::string_view file);

}  // namespace snd
