#pragma once
// Sound output over SDL2_mixer. All sounds are mixed into one device stream: channel 0 is the
// one-shot player, channels 1..99 serve the aliases, so up to 99 aliased sounds and one one-shot
// play at the same time. Chunks are loaded once and kept.
//
// Without an audio device (no sound card, no server, a failing driver) the object stays
// unavailable and every call does nothing. Nothing here waits for a sound to finish.
//
// The device may be opened on a thread of its own, so that the window need not wait for the sound
// system: what the game asks for meanwhile waits, in order, and happens once the device is open.
#include <atomic>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "record/platform_io.h"

struct Mix_Chunk;

class SdlSoundOut : public SoundOut {
public:
    struct Options {
        // SDL audio driver to use ("dummy" for tests and machines without sound, "disk", "alsa",
        // "pulseaudio"...). Empty: SDL's own choice, which honours SDL_AUDIODRIVER.
        std::string driver;
        // Skip the device entirely: a silent sound output (e.g. for --script runs).
        bool silent = false;
        // Open the device on a thread of its own; the constructor returns at once. `opened` is
        // then called on that thread when the device is open or has failed: the owner lets
        // settle() run on its own thread soon after.
        bool inBackground = false;
        std::function<void()> opened{};
    };

    // soundsDir: the folder holding the WAV files, normally findDataFolder("Sounds").
    explicit SdlSoundOut(std::filesystem::path soundsDir);
    SdlSoundOut(std::filesystem::path soundsDir, Options options);
    ~SdlSoundOut() override;
    SdlSoundOut(const SdlSoundOut&) = delete;
    SdlSoundOut& operator=(const SdlSoundOut&) = delete;

    void playOnce(const std::string& file) override;
    void openAlias(const std::string& alias, const std::string& file) override;
    void playAlias(const std::string& alias) override;
    void stopAlias(const std::string& alias) override;
    void closeAlias(const std::string& alias) override;
    void setVolume(int percent) override;

    // Takes over a device opened in the background and does what waited for it. Every other
    // call does this as well; a call on its own only makes waiting sounds start sooner.
    void settle();
    // The device is still being opened in the background.
    bool opening() const { return opening_; }

    // State, for diagnostics and tests.
    bool available() const { return open_; }
    const std::string& failure() const { return failure_; }  // why the device did not open
    int playingChannels() const;                             // one-shot and alias channels
    bool oneShotPlaying() const;
    bool aliasOpen(const std::string& alias) const;
    bool aliasPlaying(const std::string& alias) const;
    int volume() const { return volume_; }
    // The player's volume (0..100) and mute, over the game's own: what is heard is the game's
    // volume times the player's. What the game plays stays the same, heard or not.
    void setPlayerVolume(int percent);
    void setMuted(bool muted);
    int playerVolume() const { return playerVolume_; }
    bool muted() const { return muted_; }
    // The mixer's master volume now (0..128).
    int mixerVolume() const;
    // The device rests while nothing plays, so an idle game costs no audio work; it wakes before
    // the next sound starts. Called now and then (the window's timer); pauses once the mixer has
    // been silent for a while, so no sound's tail is cut.
    void restWhenSilent();
    bool deviceResting() const { return resting_; }
    // Files tried so far, including ones that turned out missing.
    std::size_t cachedFiles() const { return cache_.size(); }

    static constexpr int kChannels = 100;  // 0: one-shot, 1..99: aliases
    static constexpr int kOneShotChannel = 0;
    static constexpr int kDeviceRate = 22050;  // rate of the generated sounds
    static constexpr int kDeviceChannels = 1;  // they are mono

    // Calls that wait for a device being opened are kept up to this many; later ones are dropped.
    static constexpr std::size_t kMostWaiting = 512;

private:
    struct Opened {
        bool ok = false;
        std::string failure;
        unsigned device = 0;
    };
    static Opened openDevice(const std::string& driver);
    // True when the call must wait for the device being opened (it is then kept for later).
    bool waitFor(std::function<void()> call);

    struct Alias {
        Mix_Chunk* chunk = nullptr;
        int channel = -1;  // channel last used; valid only while owner_[channel] is this alias
    };

    Mix_Chunk* chunkFor(const std::string& file);
    std::filesystem::path resolve(const std::string& file) const;
    int claimChannel(const std::string& alias);
    int ownedChannel(const std::string& alias) const;
    void applyVolume();
    void wake();

    std::filesystem::path dir_;
    bool open_ = false;
    std::string failure_;
    int volume_ = 100;
    int playerVolume_ = 100;
    bool muted_ = false;
    bool resting_ = false;
    unsigned device_ = 0;       // the mixer's audio device; 0 when not found (it then never rests)
    unsigned silentSince_ = 0;  // SDL ticks when the mixer was last seen silent; 0 while playing
    std::unordered_map<std::string, Mix_Chunk*> cache_;  // nullptr: file missing or unreadable
    std::unordered_map<std::string, Alias> aliases_;
    std::vector<std::string> owner_;  // alias using each channel, "" when free
    // Opening in the background: the thread, its result once `openDone_`, and the calls waiting.
    bool opening_ = false;
    std::thread opener_;
    std::atomic<bool> openDone_{false};
    Opened opened_;
    std::vector<std::function<void()>> waiting_;
};
