// SdlSoundOut on SDL's dummy audio driver: the mixer runs without hardware, so channel state is
// real. The test sounds last several seconds, so a sound started in a test is still playing when
// the test looks at it.
#include "platform/sdl_sound.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "support/tone_file.h"

namespace {

namespace fs = std::filesystem;

class SdlSoundTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { dir_ = writeToneFolder("kavrek_sdl_sound"); }
    static void TearDownTestSuite() { fs::remove_all(dir_); }

    SdlSoundOut::Options dummy() const { return SdlSoundOut::Options{"dummy", false}; }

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
