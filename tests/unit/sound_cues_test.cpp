/*
 * Checks how the game's sound cues become commands on a sound output. It covers named and numbered
 * cues, the 99 channel aliases that the counter rotates through, once-only plays held back after
 * the kill-fire sound, ambient cues per room slot, type cues and the wave volume. A recording fake
 * replaces the real output after programStart. Each check takes the log, so it sees only the
 * commands of the step just run. Channel cues show up in these tests as the four-command restart
 * of an alias named after the cue.
 */
#include "presentation/sound_cues.h"

#include <gtest/gtest.h>

#include "support/test_game.h"

namespace {

// Every command the sound output gets, in order, as one text each.
struct SoundLog : SoundOut {
    // Commands pile up here in call order until take() empties the list.
    std::vector<std::string> log;
    void playOnce(const std::string& f) override { log.push_back("once " + f); }
    void openAlias(const std::string& a, const std::string& f) override { log.push_back("open " + a + " " + f); }
    void playAlias(const std::string& a) override { log.push_back("play " + a); }
    void stopAlias(const std::string& a) override { log.push_back("stop " + a); }
    void closeAlias(const std::string& a) override { log.push_back("close " + a); }
    void setVolume(int p) override { log.push_back("volume " + std::to_string(p)); }
    // Returns everything logged so far and leaves the log empty, so consecutive checks never see
    // each other's commands.
    std::vector<std::string> take() { return std::exchange(log, {}); }
};

using Log = std::vector<std::string>;

// These are the commands expected for a channel cue. The alias carries the cue's own name and
// opens the file named after the cue plus ".wav". It is stopped and closed before being reopened,
// so replaying a running cue starts it from the beginning.
Log restart(const std::string& cue) {
    return {"stop " + cue, "close " + cue, "open " + cue + " " + cue + ".wav", "play " + cue};
}

struct SoundCues : ::testing::Test {
    TestGame t;
    SoundLog out;
    // The fake is attached only after programStart and its log is emptied, so every test begins
    // with no recorded commands.
    void SetUp() override {
        programStart(t.g());
        t.g().io.sound = &out;
        out.take();
    }
    GameState& s() { return t.s(); }
    // Plays a cue by name, checks that the name is remembered in soundCue, and hands back the
    // commands it caused.
    Log named(const std::string& cue) {
        playNamedCue(t.g(), cue);
        EXPECT_EQ(s().soundCue, cue) << "kept for the console and the save file";
        return out.take();
    }
};

TEST_F(SoundCues, SameCueRestartsItsAliasAndKeepsTheCounter) {
    // Starting at channel 5 makes both the cue's channel and the counter's advance visible.
    s().soundChannel = 5;
    playNumberedCue(t.g(), "79");
    EXPECT_EQ(out.take(), restart("79"));
    EXPECT_EQ(s().channelAlias[5], "79");
    EXPECT_EQ(s().soundChannel, 6);

    // The same cue is found again on channel 5 and restarted there. No new channel is taken, so
    // channel 6 stays empty and the counter stays at 6.
    playNumberedCue(t.g(), "79");
    EXPECT_EQ(out.take(), restart("79"));
    EXPECT_EQ(s().soundChannel, 6);
    EXPECT_EQ(s().channelAlias[6], "");

    // "NEWMAIL" reaches the same alias.
    EXPECT_EQ(named("NEWMAIL"), restart("79"));
    EXPECT_EQ(s().soundChannel, 6);
}

TEST_F(SoundCues, HundredthNewCueTakesChannelOneAndOldCuesStillRestart) {
    ASSERT_EQ(s().soundChannel, 1);
    // Cues c1..c99 fill channels 1..99, and after channel 99 the counter wraps back to 1.
    for (int k = 1; k <= 99; ++k) playNumberedCue(t.g(), "c" + std::to_string(k));
    EXPECT_EQ(s().soundChannel, 1);
    EXPECT_EQ(s().channelAlias[99], "c99");
    out.take();

    // The hundredth distinct cue overwrites c1 on channel 1, and the counter moves on to 2.
    playNumberedCue(t.g(), "c100");
    EXPECT_EQ(out.take(), restart("c100"));
    EXPECT_EQ(s().channelAlias[1], "c100");
    EXPECT_EQ(s().soundChannel, 2);

    // A cue still listed on its channel restarts there; the one pushed out counts as new again.
    playNumberedCue(t.g(), "c50");
    EXPECT_EQ(s().soundChannel, 2);
    // c1 lost channel 1 to c100, so it is new again and takes channel 2, moving the counter to 3.
    playNumberedCue(t.g(), "c1");
    EXPECT_EQ(s().channelAlias[2], "c1");
    EXPECT_EQ(s().soundChannel, 3);
}

TEST_F(SoundCues, MissingFileStillTakesTheChannel) {
    // The fake knows no files; the real output stays silent on a missing one (platform tests).
    s().soundChannel = 99;
    playNumberedCue(t.g(), "no_such_cue");
    EXPECT_EQ(out.take(), restart("no_such_cue"));
    EXPECT_EQ(s().channelAlias[99], "no_such_cue");
    EXPECT_EQ(s().soundChannel, 1);
}

TEST_F(SoundCues, StrayCounterOrEmptyCueDoesNoHarm) {
    s().soundChannel = 0;  // the array has a slot 0; the channels are 1..99
    s().channelCue[0] = "74";
    // The cue is read from slot 0, but its alias lands on channel 1 and the counter then reads 2,
    // as if it had been 1.
    playChannelCue(t.g());
    EXPECT_EQ(out.take(), restart("74"));
    EXPECT_EQ(s().channelAlias[1], "74");
    EXPECT_EQ(s().soundChannel, 2);

    // A counter far above 99 is treated the same way: the alias goes to channel 1.
    s().soundChannel = 5000;
    playNumberedCue(t.g(), "75");
    EXPECT_EQ(out.take(), restart("75"));
    EXPECT_EQ(s().channelAlias[1], "75");
    EXPECT_EQ(s().soundChannel, 2);

    // An empty cue at the current channel produces no command at all.
    s().channelCue[s().soundChannel] = "";
    playChannelCue(t.g());
    EXPECT_TRUE(out.take().empty());
}

TEST_F(SoundCues, NamedCueTable) {
    struct Case {
        const char* cue;
        const char* file;
    } onceCases[] = {
        {"CRACK", "Platine.wav"},        {"KAVREKFIRE", "76.wav"},
        {"INTRO", "Intro.wav"},          {"INTRO2", "Intro2.wav"},
        {"BUILD", "Build.wav"},          {"REPAIR", "Repair.wav"},
        {"RESEARCH", "12.wav"},          {"LIGHTON", "LightOn.wav"},
        {"STARTCPU", "Startup_1.wav"},   {"POWERDOWN", "power_down_1.wav"},
        {"BUTTON", "radar_bleep_2.wav"}, {"DENIED", "61.wav"},
        {"BUTTON1", "Button_1.wav"},     {"BUTTON2", "Button_2.wav"},
        {"BUTTON3", "Button_3.wav"},     {"BUTTON4", "74.wav"},
        {"FANFARE", "FANFARE.wav"},
    };
    // Each of these plays its file once, without an alias.
    for (const Case& c : onceCases) EXPECT_EQ(named(c.cue), Log{std::string("once ") + c.file}) << c.cue;

    Case channelCases[] = {{"BREAK", "72"}, {"ALARM", "77"}, {"NEWMAIL", "79"}, {"EXPLO", "60"}};
    // A named channel cue writes its number at the current channel and plays it there, so the
    // counter rises by one for each.
    for (const Case& c : channelCases) {
        const int before = s().soundChannel;
        EXPECT_EQ(named(c.cue), restart(c.file)) << c.cue;
        EXPECT_EQ(s().channelCue[before], c.file);
        EXPECT_EQ(s().soundChannel, before + 1);
    }

    // Matching is exact and case-sensitive: lower case, a leading blank, an unlisted name, the
    // empty name and a bare number all play nothing.
    for (const char* unknown : {"", "build", "BUTTON5", " BUILD", "79"}) EXPECT_TRUE(named(unknown).empty()) << unknown;
}

TEST_F(SoundCues, ClickAlsoReplaysTheCueAtTheCurrentChannel) {
    // CLICK plays its own file once and then replays whatever cue is written at the current
    // channel, here "75" at 7, moving the counter to 8.
    s().soundChannel = 7;
    s().channelCue[7] = "75";
    Log expected{"once 71.wav"};
    for (const auto& line : restart("75")) expected.push_back(line);
    EXPECT_EQ(named("CLICK"), expected);
    EXPECT_EQ(s().soundChannel, 8);

    EXPECT_EQ(named("CLICK"), Log{"once 71.wav"});  // nothing written at channel 8
}

TEST_F(SoundCues, AiMailToneByLevel) {
    struct Case {
        double level;
        const char* file;
    } cases[] = {
        {0, "KI_Message.wav"}, {0.9, "KI_Message.wav"}, {1.0, "KI_Message.wav"}, {1.89, "KI_Message.wav"},
        {1.9, "KImail2.wav"},  {2, "KImail2.wav"},      {7.5, "KImail2.wav"},
    };
    // Levels below 1.9 choose the first tone and 1.9 or more the second; 1.89 and 1.9 lie on each
    // side of that boundary.
    for (const Case& c : cases) {
        s().aiLevel = c.level;
        EXPECT_EQ(named("KIMAIL"), Log{std::string("once ") + c.file}) << c.level;
    }
}

TEST_F(SoundCues, KillFireIsNotCutOffForOneSecond) {
    // Clock values are seconds of the day. Half a second after KILLFIRE, a once-only cue goes
    // through the ONESHOT_HOLD alias instead. A full second later it plays once as usual, as does
    // a plain sound file.
    t.clock.t = 50000;
    EXPECT_EQ(named("KILLFIRE"), Log{"once Kill_Fire.wav"});
    t.clock.t = 50000.5;
    EXPECT_EQ(named("BUTTON3"),
              (Log{"stop ONESHOT_HOLD", "close ONESHOT_HOLD", "open ONESHOT_HOLD Button_3.wav", "play ONESHOT_HOLD"}));
    t.clock.t = 50001;
    EXPECT_EQ(named("BUTTON3"), Log{"once Button_3.wav"});
    t.clock.t = 50001.2;
    playSoundFile(t.g(), "50.wav");
    EXPECT_EQ(out.take(), Log{"once 50.wav"});

    // Across midnight.
    t.clock.t = 86399.6;
    // The clock wraps at 86400. From 86399.6 to 0.3 is 0.7 seconds, still inside the hold, while
    // 0.7 is 1.1 seconds later and plays normally.
    named("KILLFIRE");
    t.clock.t = 0.3;
    EXPECT_EQ(named("DENIED").back(), "play ONESHOT_HOLD");
    t.clock.t = 0.7;
    EXPECT_EQ(named("DENIED"), Log{"once 61.wav"});
}

TEST_F(SoundCues, AmbientCueOfTheHoveredSlot) {
    s().slotState[3] = SlotState::Empty;
    s().slotState[4] = SlotState::Awake;
    s().slotState[5] = SlotState::Sleep;
    s().slotState[6] = SlotState::Aktiv;
    s().slotType[6] = 6;
    s().slotState[7] = SlotState::Aktiv;
    s().slotType[7] = 6;
    s().slotState[8] = SlotState::Burned;
    s().slotState[9] = SlotState::Construct;
    s().slotState[10] = SlotState::Burning;
    struct Case {
        int slot;
        double roll;
        const char* played;
    } cases[] = {
        {3, 0.5, "0a"}, {3, 0.7, "0b"}, {3, 0.1, "0c"}, {3, 0.2, ""},  // "0c" again: not repeated
        {4, 0.0, "73"}, {5, 0.0, ""},                                  // awake and asleep sound alike
        {6, 0.0, "6"},  {7, 0.0, ""},                                  // rooms of one kind
        {8, 0.0, "89"}, {8, 0.0, "89"},                                // the ruin crackles every time
        {9, 0.0, ""},   {10, 0.0, ""},  {58, 0.0, ""},  {-1, 0.0, ""}, {6, 0.0, "6"},
    };
    // A cue equal to lastAmbientCue is not played again, except the burned slot's "89", which
    // plays every time. The slot under construction, the burning slot and slots 58 and -1 play
    // nothing. Slot 6 plays again at the end because "89" came last.
    for (const Case& c : cases) {
        // Each case feeds one roll to the visual random stream, which picks among the slot's
        // candidate cues.
        t.visual.queue(c.roll);
        playAmbientCue(t.g(), c.slot);
        Log log = out.take();
        if (*c.played == 0) {
            EXPECT_TRUE(log.empty()) << c.slot;
        } else {
            EXPECT_EQ(log, restart(c.played)) << c.slot;
            EXPECT_EQ(s().lastAmbientCue, c.played);
        }
    }
    EXPECT_EQ(s().lastAmbientCue, "6");
}

TEST_F(SoundCues, TypeCueAndVolume) {
    s().slotType[20] = 13;
    // The type cue is the slot's room type, 13, played as a channel cue; slot 20 is remembered in
    // cueSlot.
    playTypeCue(t.g(), 20);
    EXPECT_EQ(out.take(), restart("13"));
    EXPECT_EQ(s().cueSlot, 20);

    setWaveVolume(t.g());
    // 60000 * 100 / 65535 is about 91.55 and is reported as 92, so the percentage is rounded
    // rather than cut off.
    EXPECT_EQ(out.take(), Log{"volume 92"});  // 60000 of 65535
}

}  // namespace
