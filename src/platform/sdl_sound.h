#pragma once
// Sound output over SDL2_mixer. All sounds are mixed into one device stream: channel 0 is the
// one-shot player, channels 1..99 serve the aliases, so up to 99 aliased sounds and one one-shot
// play at the same time. Chunks are loaded once and kept.
//
// The stream is mixed in floating point and a limiter keeps its sum under -1 dBFS, so sounds that
// start together never clip. A sound that is stopped or replaced while it plays is not cut: its
// next 15 ms go on, faded out, on a channel of their own (channels 100..199), so the game's
// channel is free at once as before. Each file's kind (the sound set's kinds.txt) picks which of
// the player's volumes applies to it.
//
// Without an audio device (no sound card, no server, a failing driver) the object stays
// unavailable and every call does nothing. Nothing here waits for a sound to finish.
//
// It lives in the sound module (kavrek31-sound.so) with SDL and its mixer; the program reaches it
// through the module's entry point (platform/modules.h) and a LoadedSound.
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/player_sound.h"

struct Mix_Chunk;
class SoundLimiter;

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
    int fadingTails() const;                                   // stopped sounds still fading out
    bool oneShotPlaying() const;
    bool aliasOpen(const std::string& alias) const;
    bool aliasPlaying(const std::string& alias) const;
    int volume() const { return volume_; }
    void setPlayerVolume(int percent) override;
    void setMuted(bool muted) override;
    void setKindVolume(SoundKind kind, int percent) override;
    int kindVolume(SoundKind kind) const { return kindVolume_[static_cast<std::size_t>(kind)]; }
    // The mixer's volume (0..128) of a game channel now, from the kind of what it plays.
    int channelVolume(int channel) const;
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
    static constexpr int kTailChannels = 100;  // after the game's: stopped sounds fading out
    static constexpr int kDeviceRate = 48000;  // rate of the generated sounds
    static constexpr int kDeviceChannels = 1;  // they are mono
    static constexpr int kFadeMs = 15;
    static constexpr double kCeiling = 0.891;  // -1 dBFS

private:
    void openDevice(const std::string& driver);

    struct Alias {
        Mix_Chunk* chunk = nullptr;
        int channel = -1;  // channel last used; valid only while owner_[channel] is this alias
    };

    Mix_Chunk* chunkFor(const std::string& file);
    void readKinds();
    // Starts a chunk on a game channel (the sound there fading out first), at its kind's volume.
    void start(int channel, Mix_Chunk* chunk);
    // Stops a game channel; what it was playing fades out on a tail channel.
    void stop(int channel);
    static void postMix(void* self, unsigned char* stream, int len);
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
    // Fading: the frames mixed so far (counted by the post-mix stage) and the frame each game
    // channel started at, so a stop knows where its sound is; one buffer per tail channel.
    int rate_ = kDeviceRate;  // as the device opened
    int deviceChannels_ = kDeviceChannels;
    unsigned long long mixedFrames_ = 0;
    std::vector<unsigned long long> startedAt_;
    std::vector<std::vector<float>> tailSamples_;
    std::vector<std::unique_ptr<Mix_Chunk>> tailChunks_;
    // Kinds: of each file (lower-case name), of what each game channel plays (-1: none known).
    std::unordered_map<std::string, int> kindOf_;
    std::unordered_map<const Mix_Chunk*, int> chunkKind_;
    std::vector<int> channelKind_;
    std::array<int, kSoundKinds> kindVolume_{100, 100, 100, 100, 100};
    std::unique_ptr<SoundLimiter> limiter_;
};
