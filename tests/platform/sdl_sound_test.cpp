// SdlSoundOut on SDL's dummy audio driver: the mixer runs without hardware, so channel state is
// real. The test sounds last several seconds, so a sound started in a test is still playing when
// the test looks at it.
#include "platform/sdl_sound.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl_sound_limiter.h"
#include "support/tone_file.h"

namespace {

namespace fs = std::filesystem;

class SdlSoundTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { dir_ = writeToneFolder("kavrek_sdl_sound"); }
    static void TearDownTestSuite() { fs::remove_all(dir_); }

    SdlSoundOut::Options dummy() const { return SdlSoundOut::Options{"dummy", false}; }

    // SDL's disk driver writes what would be played into a file, a little faster than real time.
    static SdlSoundOut::Options disk(const fs::path& file) {
        ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
        ::setenv("SDL_DISKAUDIODELAY", "3", 1);  // ms per 512 frames (about 11 ms of sound)
        return SdlSoundOut::Options{"disk", false};
    }
    static std::vector<float> readStream(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::vector<float> v;
        for (float x; in.read(reinterpret_cast<char*>(&x), sizeof x);) v.push_back(x);
        return v;
    }
    static void waitUntilQuiet(const SdlSoundOut& out) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while ((out.playingChannels() > 0 || out.fadingTails() > 0) && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::this_thread::sleep_for(std::chrono::milliseconds(30));  // the limiter's delay and the last buffer
    }

    static fs::path dir_;
};
fs::path SdlSoundTest::dir_;

TEST_F(SdlSoundTest, OneShotCutsOffThePreviousOneAndAMissingFileStillCutsIt) {
    SdlSoundOut out(dir_, dummy());
    ASSERT_TRUE(out.available()) << out.failure();
    out.playOnce("79.wav");
    EXPECT_TRUE(out.oneShotPlaying());
    out.playOnce("74.wav");
    EXPECT_EQ(out.playingChannels(), 1);
    out.playOnce("nope.wav");
    EXPECT_FALSE(out.oneShotPlaying());
    EXPECT_EQ(out.playingChannels(), 0);
}

TEST_F(SdlSoundTest, FileNamesAsTheGameWritesThemAreFound) {
    SdlSoundOut out(dir_, dummy());
    ASSERT_TRUE(out.available()) << out.failure();
    for (const char* name : {"Sounds\\79.wav", "Sounds/74.wav", "fanfare.WAV"}) {
        out.playOnce(name);
        EXPECT_TRUE(out.oneShotPlaying()) << name;
    }
}

TEST_F(SdlSoundTest, AliasesPlayTogetherRestartInPlaceStopAndClose) {
    SdlSoundOut out(dir_, dummy());
    ASSERT_TRUE(out.available()) << out.failure();
    out.playOnce("FANFARE.wav");
    out.openAlias("79", "79.wav");
    out.openAlias("74", "74.wav");
    out.openAlias("74b", "74.wav");  // same file under two aliases: two voices
    out.playAlias("79");
    out.playAlias("74");
    out.playAlias("74b");
    EXPECT_EQ(out.playingChannels(), 4);

    out.playAlias("79");  // restart, not a second voice
    EXPECT_EQ(out.playingChannels(), 4);

    out.stopAlias("74");
    EXPECT_FALSE(out.aliasPlaying("74"));
    EXPECT_TRUE(out.aliasOpen("74"));
    EXPECT_TRUE(out.aliasPlaying("74b"));
    EXPECT_EQ(out.playingChannels(), 3);
    out.playAlias("74");  // a stopped alias plays again
    EXPECT_TRUE(out.aliasPlaying("74"));

    out.closeAlias("79");
    EXPECT_FALSE(out.aliasOpen("79"));
    out.playAlias("79");  // closed: nothing
    EXPECT_FALSE(out.aliasPlaying("79"));
    EXPECT_EQ(out.playingChannels(), 3);
    EXPECT_TRUE(out.oneShotPlaying());  // aliases never touch the one-shot
}

TEST_F(SdlSoundTest, NinetyNineAliasesAtOnceAndTheHundredthIsDroppedQuietly) {
    SdlSoundOut out(dir_, dummy());
    ASSERT_TRUE(out.available()) << out.failure();
    out.playOnce("FANFARE.wav");
    for (int i = 1; i <= 99; ++i) {
        out.openAlias("a" + std::to_string(i), i % 2 ? "79.wav" : "74.wav");
        out.playAlias("a" + std::to_string(i));
    }
    EXPECT_EQ(out.playingChannels(), 100);
    EXPECT_EQ(out.cachedFiles(), 3u);  // each file loaded once

    out.openAlias("a100", "79.wav");
    out.playAlias("a100");
    EXPECT_FALSE(out.aliasPlaying("a100"));
    EXPECT_TRUE(out.aliasPlaying("a1"));

    // Once one is stopped, the hundredth alias finds a channel.
    out.stopAlias("a50");
    out.playAlias("a100");
    EXPECT_TRUE(out.aliasPlaying("a100"));
    EXPECT_FALSE(out.aliasPlaying("a50"));
    EXPECT_EQ(out.playingChannels(), 100);
}

TEST_F(SdlSoundTest, MissingFileOrUnknownAliasIsSilent) {
    SdlSoundOut out(dir_, dummy());
    ASSERT_TRUE(out.available()) << out.failure();
    out.openAlias("13", "13.wav");
    EXPECT_FALSE(out.aliasOpen("13"));
    out.playAlias("13");
    out.stopAlias("never");
    out.closeAlias("never");
    EXPECT_EQ(out.playingChannels(), 0);

    // Re-opening an alias on a missing file closes what it held.
    out.openAlias("79", "79.wav");
    out.playAlias("79");
    out.openAlias("79", "gone.wav");
    EXPECT_FALSE(out.aliasOpen("79"));
    EXPECT_EQ(out.playingChannels(), 0);
}

TEST_F(SdlSoundTest, WithoutADeviceEveryCallIsANoOp) {
    for (const auto& options : {SdlSoundOut::Options{"no-such-driver", false}, SdlSoundOut::Options{"", true}}) {
        SdlSoundOut out(dir_, options);
        EXPECT_FALSE(out.available());
        EXPECT_FALSE(out.failure().empty());
        out.playOnce("79.wav");
        out.openAlias("79", "79.wav");
        out.playAlias("79");
        out.stopAlias("79");
        out.setVolume(92);
        EXPECT_EQ(out.playingChannels(), 0);
        EXPECT_FALSE(out.aliasOpen("79"));
        EXPECT_EQ(out.cachedFiles(), 0u);
    }
    // A failed open leaves SDL able to open the next device.
    SdlSoundOut out(dir_, dummy());
    EXPECT_TRUE(out.available()) << out.failure();
}

TEST_F(SdlSoundTest, VolumeIsClampedToPercent) {
    SdlSoundOut out(dir_, dummy());
    out.setVolume(92);
    EXPECT_EQ(out.volume(), 92);
    out.setVolume(150);
    EXPECT_EQ(out.volume(), 100);
    out.setVolume(-3);
    EXPECT_EQ(out.volume(), 0);
}

// The player's volume and mute scale the game's own volume in the mixer; what is played, and on
// which channel, stays the same.
TEST_F(SdlSoundTest, PlayerVolumeAndMuteScaleTheMasterVolume) {
    SdlSoundOut out(dir_, dummy());
    ASSERT_TRUE(out.available()) << out.failure();
    out.setVolume(92);  // the game's own
    EXPECT_EQ(Mix_MasterVolume(-1), (92 * MIX_MAX_VOLUME + 50) / 100);
    out.setPlayerVolume(50);
    EXPECT_EQ(Mix_MasterVolume(-1), (92 * 50 * MIX_MAX_VOLUME + 5000) / 10000);
    out.setMuted(true);
    EXPECT_EQ(Mix_MasterVolume(-1), 0);
    out.playOnce("79.wav");
    EXPECT_TRUE(out.oneShotPlaying()) << "muted sounds still play, unheard";
    out.setVolume(100);
    EXPECT_EQ(Mix_MasterVolume(-1), 0) << "the game's own volume does not unmute";
    out.setMuted(false);
    EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME / 2);
    out.setPlayerVolume(250);
    EXPECT_EQ(out.playerVolume(), 100);
}

// While nothing plays the device rests, after a short quiet so no tail is cut; the next sound
// wakes it before it is mixed.
TEST_F(SdlSoundTest, DeviceRestsWhileSilentAndWakesForTheNextSound) {
    SdlSoundOut out(dir_, dummy());
    ASSERT_TRUE(out.available()) << out.failure();
    out.playOnce("click.wav");
    out.restWhenSilent();
    EXPECT_FALSE(out.deviceResting()) << "a sound is playing";
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (out.playingChannels() > 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(out.playingChannels(), 0);
    out.restWhenSilent();
    EXPECT_FALSE(out.deviceResting()) << "not at the first silent look";
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    out.restWhenSilent();
    ASSERT_TRUE(out.deviceResting());

    out.playAlias("unknown");  // nothing to play: it keeps resting
    EXPECT_TRUE(out.deviceResting());
    out.playOnce("click.wav");
    EXPECT_FALSE(out.deviceResting());
    // A resting device would never get to the end of it.
    const auto again = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (out.oneShotPlaying() && std::chrono::steady_clock::now() < again)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(out.oneShotPlaying()) << "the woken device played it to the end";
}

}  // namespace

namespace {

// Sounds that start together are summed, and the limiter keeps the sum under -1 dBFS; what is
// under it already passes untouched, only delayed by the look-ahead.
TEST(SoundLimiterTest, KeepsEverySampleUnderTheCeilingAndLeavesQuietSoundsAlone) {
    struct Case {
        const char* what;
        double amplitude;  // of each of four tones
        bool limited;
    };
    for (const Case& c : {Case{"quiet", 0.2, false}, Case{"four loud tones", 0.9, true}, Case{"far over", 3.0, true}}) {
        SoundLimiter lim(48000, 0.891, 64);
        std::vector<float> in(48000), out;
        for (std::size_t i = 0; i < in.size(); ++i) {
            double v = 0.0;
            for (double hz : {110.0, 440.0, 1230.0, 3300.0}) v += std::sin(6.283185307 * hz * i / 48000.0);
            in[i] = static_cast<float>(c.amplitude * v * (i < 24000 ? 1.0 : 0.0));  // then silence
        }
        out = in;
        for (std::size_t at = 0; at < out.size(); at += 512)
            lim.process(out.data() + at, std::min<std::size_t>(512, out.size() - at));
        float peak = 0.0f, diff = 0.0f;
        for (std::size_t i = 0; i < out.size(); ++i) {
            peak = std::max(peak, std::fabs(out[i]));
            if (i >= 64) diff = std::max(diff, std::fabs(out[i] - in[i - 64]));
        }
        EXPECT_LE(peak, 0.891f + 1e-6f) << c.what;
        if (c.limited)
            EXPECT_GT(diff, 0.01f) << c.what;
        else
            EXPECT_LT(diff, 1e-6f) << c.what << ": a sum under the ceiling is not touched";
        EXPECT_GT(lim.gain(), 0.99f) << c.what << ": the gain is back after half a second of silence";
    }
}

// Stopping, restarting or replacing a playing sound fades it out instead of cutting it: the
// stream written by the disk driver never jumps by more than the tone's own steepest step.
TEST_F(SdlSoundTest, StopsRestartsAndReplacementsFadeInsteadOfClicking) {
    const fs::path file = dir_ / "fades.raw";
    {
        SdlSoundOut out(dir_, disk(file));
        ASSERT_TRUE(out.available()) << out.failure();
        const auto pause = [] { std::this_thread::sleep_for(std::chrono::milliseconds(37)); };
        out.openAlias("79", "79.wav");
        out.playAlias("79");
        pause();
        out.stopAlias("79");
        EXPECT_FALSE(out.aliasPlaying("79")) << "the channel is free at once";
        EXPECT_EQ(out.fadingTails(), 1);
        pause();
        out.playAlias("79");
        pause();
        out.playAlias("79");  // restart while playing
        pause();
        out.closeAlias("79");
        out.playOnce("FANFARE.wav");
        pause();
        out.playOnce("74.wav");  // replaces the one-shot
        pause();
        out.playOnce("nope.wav");  // a missing file still ends it
        waitUntilQuiet(out);
    }
    const std::vector<float> stream = readStream(file);
    ASSERT_GT(stream.size(), 48000u / 10) << "the disk driver wrote nothing";
    float peak = 0.0f, jump = 0.0f;
    for (std::size_t i = 1; i < stream.size(); ++i) {
        peak = std::max(peak, std::fabs(stream[i]));
        jump = std::max(jump, std::fabs(stream[i] - stream[i - 1]));
    }
    // The tones are 0.24 of full scale; 880 Hz at 48 kHz moves at most 0.028 a sample, twice that
    // while a restarted tone fades under its new start. A cut mid-wave jumps by up to 0.24.
    EXPECT_GT(peak, 0.2f) << "the tones were heard";
    EXPECT_LT(jump, 0.08f) << "a sound was cut mid-wave";
}

// The loudest sets the game starts in the same moment, at full volume through the real output:
// no sample reaches full scale, none passes the limiter's ceiling.
TEST_F(SdlSoundTest, TheLoudestSetsPlayedTogetherNeverClip) {
    const fs::path sounds = KAVREK_SOUNDS_DIR;
    ASSERT_TRUE(fs::is_regular_file(sounds / "manifest.txt")) << "no generated sounds in " << sounds;
    const std::vector<std::vector<std::string>> sets = {
        {"60", "76", "77", "74"},                                    // a chain explosion
        {"60", "76", "77", "74", "86", "72", "85"},                  // ... with the other alarms
        {"79", "83", "84", "Button_3"},                              // a mail while rooms stop and start
        {"52", "Build", "74", "Button_1", "71r", "84", "12", "23"},  // a build order
        {"78", "78b", "FANFARE", "79", "Intro2"},                    // the jingles over the music
    };
    const fs::path file = dir_ / "sets.raw";
    {
        SdlSoundOut out(sounds, disk(file));
        ASSERT_TRUE(out.available()) << out.failure();
        for (const auto& set : sets) {
            for (const auto& cue : set) {
                out.openAlias(cue, cue + ".wav");  // loaded before, so the set starts together
                ASSERT_TRUE(out.aliasOpen(cue)) << cue;
            }
            for (const auto& cue : set) out.playAlias(cue);
            waitUntilQuiet(out);
        }
    }
    const std::vector<float> stream = readStream(file);
    ASSERT_GT(stream.size(), 48000u) << "the disk driver wrote too little";
    float peak = 0.0f;
    std::size_t over = 0;
    for (float v : stream) {
        peak = std::max(peak, std::fabs(v));
        if (std::fabs(v) > static_cast<float>(SdlSoundOut::kCeiling) + 1e-5f) ++over;
    }
    EXPECT_GT(peak, 0.3f) << "the sets were heard";
    EXPECT_EQ(over, 0u) << "samples over -1 dBFS; the loudest " << peak;
}

// Each file's kind chooses the player's volume for it; files of no kind play at full volume.
TEST_F(SdlSoundTest, EachKindHasItsOwnVolumeAndPlayingSoundsFollowIt) {
    SdlSoundOut out(dir_, dummy());
    ASSERT_TRUE(out.available()) << out.failure();
    out.setKindVolume(SoundKind::Rooms, 25);
    out.playOnce("79.wav");  // alerts
    EXPECT_EQ(out.channelVolume(SdlSoundOut::kOneShotChannel), MIX_MAX_VOLUME);
    out.setKindVolume(SoundKind::Alerts, 50);
    EXPECT_EQ(out.channelVolume(SdlSoundOut::kOneShotChannel), MIX_MAX_VOLUME / 2) << "the playing sound follows";
    out.playOnce("74.wav");  // rooms
    EXPECT_EQ(out.channelVolume(SdlSoundOut::kOneShotChannel), MIX_MAX_VOLUME / 4);
    out.setKindVolume(SoundKind::Alerts, 0);
    EXPECT_EQ(out.channelVolume(SdlSoundOut::kOneShotChannel), MIX_MAX_VOLUME / 4) << "another kind's volume";
    out.playOnce("FANFARE.wav");  // no kind
    EXPECT_EQ(out.channelVolume(SdlSoundOut::kOneShotChannel), MIX_MAX_VOLUME);
    out.setKindVolume(SoundKind::Music, 300);
    EXPECT_EQ(out.kindVolume(SoundKind::Music), 100);
    EXPECT_TRUE(out.oneShotPlaying()) << "volumes change what is heard, not what plays";
}

}  // namespace
