#include "presentation/sound_cues.h"

#include "record/convert.h"
#include "record/game_data.h"
#include "window/game.h"

namespace {

constexpr int kFirstChannel = 1;
constexpr int kLastChannel = 99;
constexpr double kSecondsPerDay = 86400;

// After the extinguisher's hiss the game used to freeze for a second so that nothing cut it off.
// Now nothing freezes: for that second, one-shots sound beside it on an alias of their own.
constexpr double kKillFireHold = 1.0;
const std::string kHoldAlias = "ONESHOT_HOLD";

enum class Act { Once, Channel, Click, AiMail, KillFire };

struct NamedCue {
    const char* name;
    Act act;
    const char* what;  // file for the one-shot player, or the numbered cue
};

constexpr NamedCue kNamedCues[] = {
    {"CLICK", Act::Click, "71.wav"},
    {"CRACK", Act::Once, "Platine.wav"},
    {"BREAK", Act::Channel, "72"},
    {"ALARM", Act::Channel, "77"},
    {"KAVREKFIRE", Act::Once, "76.wav"},
    {"INTRO", Act::Once, "Intro.wav"},
    {"INTRO2", Act::Once, "Intro2.wav"},
    {"BUILD", Act::Once, "Build.wav"},
    {"REPAIR", Act::Once, "Repair.wav"},
    {"KIMAIL", Act::AiMail, nullptr},
    {"RESEARCH", Act::Once, "12.wav"},
    {"LIGHTON", Act::Once, "LightOn.wav"},
    {"NEWMAIL", Act::Channel, "79"},
    {"EXPLO", Act::Channel, "60"},
    {"KILLFIRE", Act::KillFire, "Kill_Fire.wav"},
    {"STARTCPU", Act::Once, "Startup_1.wav"},
    {"POWERDOWN", Act::Once, "power_down_1.wav"},
    {"BUTTON", Act::Once, "radar_bleep_2.wav"},
    {"DENIED", Act::Once, "61.wav"},
    {"BUTTON1", Act::Once, "Button_1.wav"},
    {"BUTTON2", Act::Once, "Button_2.wav"},
    {"BUTTON3", Act::Once, "Button_3.wav"},
    {"BUTTON4", Act::Once, "74.wav"},
    {"FANFARE", Act::Once, "FANFARE.wav"},
};

// The AI's mail chime: the young AI's message tone, the grown AI's own.
const char* const kAiMailYoung = "KI_Message.wav";
const char* const kAiMailGrown = "KImail2.wav";

double secondsSince(double t0, double now) {
    double d = now - t0;
    return d < 0 ? d + kSecondsPerDay : d;  // across midnight
}

// Opens the file under the alias afresh and plays it from the start.
void restartAlias(SoundOut& out, const std::string& alias, const std::string& file) {
    out.stopAlias(alias);
    out.closeAlias(alias);
    out.openAlias(alias, file);
    out.playAlias(alias);
}

bool validChannel(int ch) { return ch >= kFirstChannel && ch <= kLastChannel; }

// A stray counter (set by hand, an old save) must not index past the arrays.
void keepChannelInRange(GameState& s) {
    if (s.soundChannel < 0 || s.soundChannel > kLastChannel + 1) s.soundChannel = kFirstChannel;
}

}  // namespace

void playSoundFile(Game& g, const std::string& file) {
    GameState& s = g.s;
    if (s.killFireSoundAt >= 0) {
        if (secondsSince(s.killFireSoundAt, g.io.clock->timeOfDay()) < kKillFireHold) {
            restartAlias(*g.io.sound, kHoldAlias, file);
            return;
        }
        s.killFireSoundAt = -1;
    }
    g.io.sound->playOnce(file);
}

void playChannelCue(Game& g) {
    GameState& s = g.s;
    keepChannelInRange(s);
    const std::string cue = s.channelCue[s.soundChannel];
    if (cue.empty()) return;  // nothing written there: no file to open
    const std::string file = cue + ".wav";
    for (int ch = kFirstChannel; ch <= kLastChannel; ++ch) {
        if (s.channelAlias[ch] == cue) {
            // Already open: start it again rather than taking a second channel.
            restartAlias(*g.io.sound, cue, file);
            return;
        }
    }
    const int ch = validChannel(s.soundChannel) ? s.soundChannel : kFirstChannel;
    s.channelAlias[ch] = cue;
    restartAlias(*g.io.sound, cue, file);
    // A missing file is silent on the sound side; the channel is taken all the same.
    s.soundChannel = ch >= kLastChannel ? kFirstChannel : ch + 1;
}

void playNumberedCue(Game& g, const std::string& cue) {
    GameState& s = g.s;
    keepChannelInRange(s);
    s.channelCue[s.soundChannel] = cue;
    playChannelCue(g);
}

void playNamedCue(Game& g, const std::string& cue) {
    GameState& s = g.s;
    s.soundCue = cue;
    for (const NamedCue& row : kNamedCues) {
        if (s.soundCue != row.name) continue;
        switch (row.act) {
            case Act::Once:
                playSoundFile(g, row.what);
                break;
            case Act::Channel:
                playNumberedCue(g, row.what);
                break;
            case Act::Click:
                playSoundFile(g, row.what);
                playChannelCue(g);  // whatever cue waits at the current channel
                break;
            case Act::AiMail:
                // Between the two levels both tones would start and the second would cut off the
                // first at once, so only the one that is heard is started.
                if (s.aiLevel < 1.9)
                    playSoundFile(g, kAiMailYoung);
                else if (s.aiLevel > 0.9)
                    playSoundFile(g, kAiMailGrown);
                break;
            case Act::KillFire:
                playSoundFile(g, row.what);
                s.killFireSoundAt = g.io.clock->timeOfDay();
                break;
        }
        return;  // names are unique in the table
    }
}

void playTypeCue(Game& g, int slot) {
    GameState& s = g.s;
    s.cueSlot = slot;
    if (s.cueSlot < 0 || s.cueSlot > kLastSlot) return;
    const int type = s.slotType[s.cueSlot];
    playNumberedCue(g, gameData().rooms[validType(type) ? type : kLeer].sound);
}

void playAmbientCue(Game& g, int slot) {
    GameState& s = g.s;
    if (slot < 0 || slot > kLastSlot) return;
    const int r = static_cast<int>(intPart(3 * g.visualRandom()));
    std::string cue;
    switch (s.slotState[slot]) {
        case SlotState::Empty:
            cue = r == 1 ? "0a" : r == 2 ? "0b" : "0c";
            break;
        case SlotState::Burned:
            // The ruin crackles every time the mouse rests on it.
            cue = "89";
            s.lastAmbientCue = cue;
            playNumberedCue(g, cue);
            return;
        case SlotState::Awake:
        case SlotState::Sleep:
            cue = "73";
            break;
        case SlotState::Aktiv:
            cue = validType(s.slotType[slot]) ? gameData().rooms[s.slotType[slot]].sound
                                              : std::to_string(s.slotType[slot]);
            break;
        default:
            return;
    }
    if (cue == s.lastAmbientCue) return;
    s.lastAmbientCue = cue;
    playNumberedCue(g, cue);
}

void setWaveVolume(Game& g) {
    // 60000 of 65535 on both channels.
    g.io.sound->setVolume(roundToInt(60000 * 100.0 / 65535));
}

std::vector<std::string> namedCueFiles() {
    std::vector<std::string> files{kAiMailYoung, kAiMailGrown};
    for (const NamedCue& row : kNamedCues) {
        if (!row.what) continue;
        files.push_back(row.act == Act::Channel ? std::string(row.what) + ".wav" : row.what);
    }
    return files;
}

void registerSoundCues(Dispatch& d) {
    // The console names the cue in soundCue, the slot in cueSlot.
    d.routine0("playNamedCue", [](Game& g) { playNamedCue(g, g.s.soundCue); });
    d.routine0("playChannelCue", playChannelCue);
    d.routine0("playTypeCue", [](Game& g) { playTypeCue(g, g.s.cueSlot); });
    d.routine0("setWaveVolume", setWaveVolume);
    d.routine(
        "playNumberedCue", [](Game& g, const Args& a) { playNumberedCue(g, a[0]); }, 1);
    d.routine(
        "playSoundFile", [](Game& g, const Args& a) { playSoundFile(g, a[0]); }, 1);
    d.routine(
        "playAmbientCue", [](Game& g, const Args& a) { playAmbientCue(g, roundToInt(readNumber(a[0]))); }, 1);
}
