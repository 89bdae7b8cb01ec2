// Musical cues: the title theme, the game-over theme, the fanfare, the new-year jingles and the
// opening of the command room.
#include "cues.h"
#include "textures.h"

namespace snd {

namespace {

// One note of a line: start and length in seconds, pitch as the midi value passed to noteHz.
struct Note {
    double at;    // seconds
    double midi;  // pitch
    double len;   // seconds
};

// gain is divided by the note count, so a chord's total stays near gain whatever its size: four
// notes at 0.5 give 0.125 each.
void chord(Buffer& b, const std::vector<double>& notes, double at, double len, double gain, double cutoff = 1200.0) {
    for (double n : notes) mixInto(b, pad(noteHz(n), len, cutoff), at, gain / static_cast<double>(notes.size()));
}

// Each pluck rings 0.4 s past its written length, and seed + i gives each note its own seed.
void bassLine(Buffer& b, const std::vector<Note>& notes, double gain, std::uint64_t seed) {
    for (std::size_t i = 0; i < notes.size(); ++i)
        mixInto(b, pluck(noteHz(notes[i].midi), notes[i].len + 0.4, seed + i, 0.997), notes[i].at, gain);
}

// Bells ring 0.8 s past the note. The decay argument grows with length as 0.35 × tauScale + 0.25 ×
// len, so an 0.8 s note at scale 1 gets 0.55.
void bellLine(Buffer& b, const std::vector<Note>& notes, double gain, double tauScale = 1.0) {
    for (const auto& n : notes)
        mixInto(b, bell(noteHz(n.midi), n.len + 0.8, 3.5, 1.3, 0.35 * tauScale + 0.25 * n.len), n.at, gain);
}

void brassLine(Buffer& b, const std::vector<Note>& notes, double gain, double brightness = 1.0) {
    for (const auto& n : notes) mixInto(b, brass(noteHz(n.midi), n.len, brightness), n.at, gain);
}

// The noise tick's seed is hz truncated, so timpani(73.4) uses 73.
Buffer timpani(double hz) {
    Buffer b = thump(hz, 0.9, 0.3);
    mixInto(b, noiseTick(300.0, 0.8, 0.02, static_cast<std::uint64_t>(hz), 0.1), 0.0, 0.4);
    return b;
}

Buffer intro() {
    // Chords change every 1.6 s and last 1.7 s, overlapping by 0.1 s. The last starts at 6.4 s and
    // lasts 1.6 s, ending exactly at the buffer's 8 s.
    Buffer b = silence(8.0);
    // D minor, B flat, F, C, then home to D minor.
    chord(b, {50, 57, 62, 65}, 0.0, 1.7, 0.5);
    chord(b, {46, 53, 58, 62}, 1.6, 1.7, 0.5);
    chord(b, {48, 53, 57, 60}, 3.2, 1.7, 0.5);
    chord(b, {48, 55, 60, 64}, 4.8, 1.7, 0.5);
    chord(b, {50, 57, 62, 65, 69}, 6.4, 1.6, 0.55);
    bassLine(b,
             {{0.0, 38, 0.7},
              {0.8, 38, 0.7},
              {1.6, 34, 0.7},
              {2.4, 34, 0.7},
              {3.2, 41, 0.7},
              {4.0, 41, 0.7},
              {4.8, 36, 0.7},
              {5.6, 36, 0.7},
              {6.4, 38, 1.4}},
             0.5, 1000);
    bellLine(b,
             {{0.0, 74, 0.8},
              {0.8, 77, 0.4},
              {1.2, 81, 0.4},
              {1.6, 79, 0.8},
              {2.4, 77, 0.4},
              {2.8, 74, 0.4},
              {3.2, 72, 0.8},
              {4.0, 74, 0.4},
              {4.4, 77, 0.4},
              {4.8, 76, 1.4},
              {6.4, 74, 1.5}},
             0.35);
    brassLine(b, {{4.8, 64, 1.4}, {6.4, 62, 1.5}}, 0.2, 0.6);
    // The timpani marks the return at 6.4 s, together with the final chord, bass and bell.
    mixInto(b, timpani(73.4), 6.4, 0.6);
    room(b, 2.0, 0.25);
    return b;
}

Buffer gameOver() {
    Buffer b = silence(6.5);
    chord(b, {57, 60, 64}, 0.0, 1.7, 0.5, 900.0);
    chord(b, {53, 57, 60}, 1.6, 1.7, 0.5, 900.0);
    chord(b, {52, 56, 59}, 3.2, 1.4, 0.5, 900.0);
    // The cutoffs of 900 Hz and then 700 Hz keep these pads darker than the default 1200 Hz used
    // by the intro.
    chord(b, {45, 52, 57}, 4.5, 2.0, 0.6, 700.0);
    bellLine(b, {{0.0, 76, 0.8}, {0.8, 74, 0.8}, {1.6, 72, 0.8}, {2.4, 71, 0.8}, {3.2, 68, 1.2}, {4.5, 69, 1.8}}, 0.3,
             1.5);
    bassLine(b, {{0.0, 33, 1.5}, {1.6, 29, 1.5}, {3.2, 28, 1.2}, {4.5, 33, 1.8}}, 0.5, 2000);
    // A faint 55 Hz hum at gain 0.08 runs under all 6.5 s.
    mixInto(b, hum(55.0, 4, 6.5, 0.004), 0.0, 0.08);
    room(b, 2.5, 0.3);
    return b;
}

Buffer fanfare() {
    Buffer b = silence(2.6);
    // Three short notes 0.14 s apart lead to a held note at 0.42 s, marked by a timpani. The line
    // and three lower brass voices meet on one chord at 1.17 s with the second timpani.
    brassLine(b,
              {{0.0, 67, 0.12}, {0.14, 67, 0.12}, {0.28, 67, 0.12}, {0.42, 72, 0.48}, {0.95, 67, 0.2}, {1.17, 72, 1.0}},
              0.5);
    brassLine(b, {{1.17, 64, 1.0}, {1.17, 60, 1.0}, {1.17, 55, 1.0}}, 0.3, 0.7);
    mixInto(b, timpani(65.4), 0.42, 0.7);
    mixInto(b, timpani(49.0), 1.17, 0.9);
    room(b, 1.8, 0.2);
    return b;
}

}  // namespace

void addMusicCues(std::vector<Cue>& out) {
    // intro, gameOver and fanfare are passed as functions, not called, so each renders only when
    // the cue's make is invoked.
    out.push_back({"Intro.wav", intro});
    out.push_back({"Intro2.wav", gameOver});
    out.push_back({"FANFARE.wav", fanfare});
    // A good year: a bright arpeggio.
    out.push_back({"78.wav", [] {
                       Buffer b = silence(1.4);
                       bellLine(b, {{0.0, 84, 0.15}, {0.12, 88, 0.15}, {0.24, 91, 0.15}, {0.36, 96, 0.5}}, 0.45, 0.8);
                       bassLine(b, {{0.0, 48, 0.8}, {0.36, 55, 0.8}}, 0.5, 780);
                       return b;
                   }});
    // A poor year: slower, minor, falling.
    out.push_back({"78b.wav", [] {
                       Buffer b = silence(1.6);
                       bellLine(b, {{0.0, 81, 0.25}, {0.25, 76, 0.25}, {0.5, 72, 0.25}, {0.75, 69, 0.6}}, 0.4, 0.8);
                       bassLine(b, {{0.0, 45, 1.2}}, 0.4, 781);
                       return b;
                   }});
    // The command room opens: the door, then a swelling chord.
    out.push_back({"90.wav", [] {
                       Buffer b = thump(50.0, 0.8, 0.2);
                       mixInto(b, metalHit(140.0, 0.6, 900, 0.15), 0.0, 0.5);
                       chord(b, {48, 55, 60, 64, 67}, 0.3, 2.2, 0.7, 1500.0);
                       brassLine(b, {{0.6, 60, 1.6}, {0.6, 67, 1.6}}, 0.2, 0.8);
                       room(b, 2.2, 0.3);
                       return b;
                   }});
}

}  // namespace snd
