#include "platform/sdl_sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cctype>

namespace {

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Callers name files as the game always has: "79.wav", sometimes "Sounds\79.wav". Both mean the
// same file inside our Sounds folder.
std::string normalName(const std::string& file) {
    std::string name = file;
    std::replace(name.begin(), name.end(), '\\', '/');
    if (lower(name.substr(0, 7)) == "sounds/") name.erase(0, 7);
    return name;
}

}  // namespace

SdlSoundOut::SdlSoundOut(std::filesystem::path soundsDir) : SdlSoundOut(std::move(soundsDir), Options{}) {}

SdlSoundOut::SdlSoundOut(std::filesystem::path soundsDir, Options options)
    : dir_(std::move(soundsDir)), owner_(kChannels) {
    if (options.silent) {
        failure_ = "sound switched off";
        return;
    }
    openDevice(options.driver);
}

void SdlSoundOut::openDevice(const std::string& driver) {
    // The audio subsystem pulls in SDL's event subsystem, which would otherwise take over SIGINT
    // and SIGTERM from the window toolkit.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A driver asked for by the program wins over SDL_AUDIODRIVER from the environment.
    if (!driver.empty()) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
    const int initResult = SDL_InitSubSystem(SDL_INIT_AUDIO);
    if (!driver.empty()) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (initResult != 0) {
        failure_ = SDL_GetError();
        return;
    }
    // The game's sounds are 22050 Hz mono; opening the device so spares the resampling at load
    // (about 7 ms per file at 44.1 kHz, felt as a hitch on a first hover) and keeps each sound
    // at its own size rather than doubled into two equal channels: the sound system gives both
    // speakers the one channel. 16 bit; 512 frames (23 ms) keep clicks prompt.
    if (Mix_OpenAudio(kDeviceRate, AUDIO_S16SYS, kDeviceChannels, 512) != 0) {
        failure_ = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // The mixer keeps its device's number to itself; it is the one device of ours that plays.
    for (SDL_AudioDeviceID id = 1; id < 16 && device_ == 0; ++id)
        if (SDL_GetAudioDeviceStatus(id) == SDL_AUDIO_PLAYING) device_ = id;
    Mix_AllocateChannels(kChannels);
    Mix_ReserveChannels(1);  // channel 0 belongs to the one-shot player
    open_ = true;
    applyVolume();
}

SdlSoundOut::~SdlSoundOut() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : cache_)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::filesystem::path SdlSoundOut::resolve(const std::string& file) const {
    const std::string name = normalName(file);
    if (name.empty()) return {};
    std::error_code ec;
    auto exact = dir_ / name;
    if (std::filesystem::is_regular_file(exact, ec)) return exact;
    // The names come from a case-blind file system; accept "fanfare.WAV" for "FANFARE.wav".
    const std::string want = lower(name);
    for (std::filesystem::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
        if (lower(it->path().filename().string()) == want && it->is_regular_file(ec)) return it->path();
    }
    return {};
}

Mix_Chunk* SdlSoundOut::chunkFor(const std::string& file) {
    const std::string key = lower(normalName(file));
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    Mix_Chunk* chunk = nullptr;
    if (auto path = resolve(file); !path.empty()) chunk = Mix_LoadWAV(path.string().c_str());
    // A missing file is remembered too, so hovering over rooms does not search the disk again.
    cache_.emplace(key, chunk);
    return chunk;
}

void SdlSoundOut::wake() {
    if (!resting_) return;
    // Nothing was mixed while it rested, so it starts from silence: no click, and the sound is
    // queued before the device asks for its next buffer.
    SDL_PauseAudioDevice(device_, 0);
    resting_ = false;
    silentSince_ = 0;
}

void SdlSoundOut::restWhenSilent() {
    if (!open_ || resting_ || device_ == 0) return;
    if (Mix_Playing(-1) != 0) {
        silentSince_ = 0;
        return;
    }
    // A quarter second of silence: the last buffers of a sound that just ended have been heard.
    constexpr unsigned kQuietMs = 250;
    const unsigned now = SDL_GetTicks() | 1u;
    if (silentSince_ == 0) {
        silentSince_ = now;
        return;
    }
    if (now - silentSince_ < kQuietMs) return;
    SDL_PauseAudioDevice(device_, 1);
    resting_ = true;
}

void SdlSoundOut::playOnce(const std::string& file) {
    if (!open_) return;
    wake();
    // A new one-shot always ends the previous one, even when the new file is missing.
    Mix_HaltChannel(kOneShotChannel);
    if (Mix_Chunk* chunk = chunkFor(file)) Mix_PlayChannel(kOneShotChannel, chunk, 0);
}

void SdlSoundOut::openAlias(const std::string& alias, const std::string& file) {
    if (!open_) return;
    closeAlias(alias);
    // Like a media device that cannot be opened: no alias, and later plays stay silent.
    if (Mix_Chunk* chunk = chunkFor(file)) aliases_[alias] = Alias{chunk, -1};
}

int SdlSoundOut::ownedChannel(const std::string& alias) const {
    auto it = aliases_.find(alias);
    if (it == aliases_.end()) return -1;
    const int ch = it->second.channel;
    return ch > kOneShotChannel && ch < kChannels && owner_[static_cast<std::size_t>(ch)] == alias ? ch : -1;
}

int SdlSoundOut::claimChannel(const std::string& alias) {
    for (int ch = 1; ch < kChannels; ++ch) {
        if (owner_[static_cast<std::size_t>(ch)].empty()) {
            owner_[static_cast<std::size_t>(ch)] = alias;
            return ch;
        }
    }
    // More aliases open than channels: take a channel whose alias is silent at the moment; that
    // alias gets a channel again when it next plays.
    for (int ch = 1; ch < kChannels; ++ch) {
        if (!Mix_Playing(ch)) {
            owner_[static_cast<std::size_t>(ch)] = alias;
            return ch;
        }
    }
    return -1;  // 99 sounds are playing; this one is dropped
}

void SdlSoundOut::playAlias(const std::string& alias) {
    if (!open_) return;
    auto it = aliases_.find(alias);
    if (it == aliases_.end()) return;
    int ch = ownedChannel(alias);
    if (ch < 0) ch = claimChannel(alias);
    if (ch < 0) return;
    wake();
    it->second.channel = ch;
    // Playing on a busy channel replaces its sound, so a running alias starts again from 0.
    Mix_PlayChannel(ch, it->second.chunk, 0);
}

void SdlSoundOut::stopAlias(const std::string& alias) {
    if (!open_) return;
    if (int ch = ownedChannel(alias); ch >= 0) Mix_HaltChannel(ch);
}

void SdlSoundOut::closeAlias(const std::string& alias) {
    if (!open_) return;
    if (int ch = ownedChannel(alias); ch >= 0) {
        Mix_HaltChannel(ch);
        owner_[static_cast<std::size_t>(ch)].clear();
    }
    aliases_.erase(alias);
}

void SdlSoundOut::setVolume(int percent) {
    volume_ = std::clamp(percent, 0, 100);
    applyVolume();
}

void SdlSoundOut::setPlayerVolume(int percent) {
    playerVolume_ = std::clamp(percent, 0, 100);
    applyVolume();
}

void SdlSoundOut::setMuted(bool muted) {
    muted_ = muted;
    applyVolume();
}

int SdlSoundOut::mixerVolume() const {
    if (muted_) return 0;
    return (volume_ * playerVolume_ * MIX_MAX_VOLUME + 5000) / 10000;
}

void SdlSoundOut::applyVolume() {
    if (open_) Mix_MasterVolume(mixerVolume());
}

int SdlSoundOut::playingChannels() const { return open_ ? Mix_Playing(-1) : 0; }

bool SdlSoundOut::oneShotPlaying() const { return open_ && Mix_Playing(kOneShotChannel) != 0; }

bool SdlSoundOut::aliasOpen(const std::string& alias) const { return aliases_.count(alias) != 0; }

bool SdlSoundOut::aliasPlaying(const std::string& alias) const {
    if (!open_) return false;
    const int ch = ownedChannel(alias);
    return ch >= 0 && Mix_Playing(ch) != 0;
}

// The module's entry point (platform/modules.h): the one symbol the program looks up in it.
extern "C" __attribute__((visibility("default"))) PlayerSound* kavrek31_make_sound_out(const char* soundsDir,
                                                                                       const char* driver) {
    try {
        return new SdlSoundOut(soundsDir, SdlSoundOut::Options{driver, false});
    } catch (...) {
        return nullptr;
    }
}
