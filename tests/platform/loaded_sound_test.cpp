// LoadedSound with the sound module from the build folder on SDL's dummy audio driver: the module
// is loaded and the device opened on a thread of its own; what the game asked for meanwhile
// happens in order once it is there. The mixer is the same library here as in the module, so the
// tests look at its channels directly.
#include "platform/loaded_sound.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <future>
#include <sstream>
#include <string>

#include "platform/modules.h"
#include "platform/sdl_sound.h"
#include "support/tone_file.h"

namespace {

// The game's channels that play; a stopped sound's 15 ms fade on a channel after them is not one.
int gameChannelsPlaying() {
    int n = 0;
    for (int ch = 0; ch < SdlSoundOut::kChannels; ++ch) n += Mix_Playing(ch) != 0 ? 1 : 0;
    return n;
}

namespace fs = std::filesystem;

const QString kModule = QStringLiteral(KAVREK_MODULE_DIR "/kavrek31-sound.so");

class LoadedSoundTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { dir_ = writeToneFolder("kavrek_loaded_sound"); }
    static void TearDownTestSuite() { fs::remove_all(dir_); }

    // Options that tell when the thread is done and what it had to say.
    LoadedSound::Options options(QStringList files, std::string driver = "dummy") {
        LoadedSound::Options o;
        o.moduleFiles = std::move(files);
        o.driver = std::move(driver);
        o.loaded = [this] { loaded_.set_value(); };
        o.tell = &told_;
        return o;
    }
    void waitUntilLoaded(LoadedSound& out) {
        ASSERT_EQ(loaded_.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
        out.settle();
        EXPECT_FALSE(out.loading());
    }

    static fs::path dir_;
    std::promise<void> loaded_;
    std::ostringstream told_;
};
fs::path LoadedSoundTest::dir_;

TEST_F(LoadedSoundTest, DoesWhatWaitedForTheModuleInOrder) {
    LoadedSound out(dir_, options({kModule}));
    EXPECT_TRUE(out.loading());
    out.setVolume(50);
    out.setPlayerVolume(150);  // clamped while waiting too
    out.playOnce("79.wav");
    out.playOnce("74.wav");  // ends 79 as it would have at once
    out.openAlias("fan", "FANFARE.wav");
    out.openAlias("gone", "click.wav");
    out.playAlias("fan");
    out.playAlias("gone");
    out.closeAlias("gone");
    EXPECT_EQ(out.playerVolume(), 100);
    waitUntilLoaded(out);
    ASSERT_TRUE(out.available()) << out.failure();
    EXPECT_TRUE(told_.str().empty()) << told_.str();
    EXPECT_EQ(gameChannelsPlaying(), 2) << "the one-shot and the fanfare";
    EXPECT_NE(Mix_Playing(0), 0);
    EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME / 2);

    // Once there, calls go straight through.
    out.setMuted(true);
    EXPECT_EQ(Mix_MasterVolume(-1), 0);
    out.stopAlias("fan");
    EXPECT_EQ(gameChannelsPlaying(), 1);
}

// No module, a file that is no module, a module without the entry point, a driver that fails: a
// silent output that takes every call, and for the module's troubles one German message.
TEST_F(LoadedSoundTest, WithoutModuleOrDeviceTheGameIsSilent) {
    const fs::path notAModule = dir_ / "kavrek31-sound.so";
    std::ofstream(notAModule) << "no module\n";
    const struct {
        QStringList files;
        std::string driver;
        const char* told;  // empty: nothing to tell
    } cases[] = {
        {{}, "dummy", "findet sein Modul"},
        {{QStringLiteral("/nonexistent/kavrek31-sound.so")}, "dummy", "findet sein Modul \"kavrek31-sound.so\" nicht"},
        {{QString::fromStdString(notAModule.string())}, "dummy", "kann sein Modul"},
        {{QStringLiteral(KAVREK_MODULE_DIR "/kavrek31-charts.so")}, "dummy", "kavrek31_make_sound_out"},
        {{kModule}, "no-such-driver", ""},
    };
    for (const auto& c : cases) {
        loaded_ = {};
        told_.str({});
        LoadedSound out(dir_, options(c.files, c.driver));
        out.openAlias("79", "79.wav");
        out.playAlias("79");
        waitUntilLoaded(out);
        EXPECT_FALSE(out.available()) << c.told;
        EXPECT_FALSE(out.failure().empty()) << c.told;
        out.playOnce("74.wav");
        out.setVolume(30);
        out.restWhenSilent();
        EXPECT_EQ(out.volume(), 30);
        if (*c.told) {
            EXPECT_NE(told_.str().find(c.told), std::string::npos) << told_.str();
            EXPECT_NE(told_.str().find("Das Spiel bleibt stumm."), std::string::npos) << told_.str();
        } else {
            EXPECT_TRUE(told_.str().empty()) << told_.str();
        }
    }
    // A failed device leaves SDL able to open the next one.
    loaded_ = {};
    LoadedSound out(dir_, options({kModule}));
    waitUntilLoaded(out);
    EXPECT_TRUE(out.available()) << out.failure();
}

// Started later, the calls wait until then; left before it was started or while it loads, it
// goes without waiting for anything or joins the thread.
TEST_F(LoadedSoundTest, StartedLaterOrLeftEarly) {
    {
        LoadedSound::Options o = options({kModule});
        o.startLater = true;
        LoadedSound out(dir_, o);
        out.playOnce("79.wav");
        EXPECT_EQ(loaded_.get_future().wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
        EXPECT_TRUE(out.loading());
        loaded_ = {};
        out.start();
        out.start();  // once is enough
        waitUntilLoaded(out);
        ASSERT_TRUE(out.available()) << out.failure();
        EXPECT_NE(Mix_Playing(0), 0) << "the sound asked for before the start";
    }
    LoadedSound::Options never = options({kModule});
    never.startLater = true;
    LoadedSound{dir_, never}.playOnce("79.wav");
    for (int i = 0; i < 3; ++i) {
        LoadedSound::Options o;
        o.moduleFiles = {kModule};
        o.driver = "dummy";
        LoadedSound out(dir_, o);
        out.playOnce("79.wav");
    }
    loaded_ = {};
    LoadedSound out(dir_, options({kModule}));
    out.playOnce("click.wav");
    waitUntilLoaded(out);
    EXPECT_TRUE(out.available()) << out.failure();
}

}  // namespace
