#pragma once
// Sound output over SDL2_mixer. All sounds are mixed into one device stream: channel 0 is the
// one-shot player, channels 1..99 serve the aliases, so up to 99 aliased sounds and one one-shot
// play at the same time. Chunks are loaded once and kept.
//
// Without an audio device (no sound card, no server, a failing driver) the object stays
// unavailable and every call does nothing. Nothing here waits for a sound to finish.
//
// It lives in the sound module (kavrek31-sound.so) with SDL and its mixer; the program reaches it
// through the module's entry point (platform/modules.h) and a LoadedSound.
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/player_sound.h"

struct Mix_Chunk;

class SdlSoundOut : public PlayerSound {
public:
    struct Options {
        // SDL audio driver to use ("dummy" for tests and machines without sound, "disk", "alsa",
        // "pulseaudio"...). Empty: SDL's own choice, which honours SDL_AUDIODRIVER.
        std::string driver;
        // Skip the device entirely: a silent sound output (e.g. for --script runs).
        bool silent = false;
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

    // State, for diagnostics and tests.
    bool available() const override { return open_; }
    std::string failure() const override { return failure_; }  // why the device did not open
    int playingChannels() const;                               // one-shot and alias channels
    bool oneShotPlaying() const;
    bool aliasOpen(const std::string& alias) const;
    bool aliasPlaying(const std::string& alias) const;
    int volume() const { return volume_; }
    void setPlayerVolume(int percent) override;
    void setMuted(bool muted) override;
    int playerVolume() const { return playerVolume_; }
    bool muted() const { return muted_; }
    // The mixer's master volume now (0..128).
    int mixerVolume() const;
    // Pauses the device once the mixer has been silent for a while, so no sound's tail is cut.
    void restWhenSilent() override;
    bool deviceResting() const { return resting_; }
    // Files tried so far, including ones that turned out missing.
    std::size_t cachedFiles() const { return cache_.size(); }

    static constexpr int kChannels = 100;  // 0: one-shot, 1..99: aliases
    static constexpr int kOneShotChannel = 0;
    static constexpr int kDeviceRate = 22050;  // rate of the generated sounds
    static constexpr int kDeviceChannels = 1;  // they are mono

private:
    void openDevice(const std::string& driver);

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
};
