#include "platform/sdl_sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>

#include "platform/sdl_sound_limiter.h"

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
    : dir_(std::move(soundsDir)), owner_(kChannels), startedAt_(kChannels, 0), channelKind_(kChannels, -1) {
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
    // The game's sounds are 48 kHz mono; opening the device so spares the resampling at load
    // (felt as a hitch on a first hover) and keeps each sound at its own size rather than doubled
    // into two equal channels: the sound system gives both speakers the one channel. Mixed in
    // floating point, so a sum over full scale survives until the limiter takes it down; 512
    // frames (11 ms) keep clicks prompt.
    if (Mix_OpenAudio(kDeviceRate, AUDIO_F32SYS, kDeviceChannels, 512) != 0) {
        failure_ = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Uint16 format = 0;
    if (Mix_QuerySpec(&rate_, &format, &deviceChannels_) == 0 || format != AUDIO_F32SYS || deviceChannels_ < 1) {
        failure_ = "the mixer did not take floating-point samples";
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // The mixer keeps its device's number to itself; it is the one device of ours that plays.
    for (SDL_AudioDeviceID id = 1; id < 16 && device_ == 0; ++id)
        if (SDL_GetAudioDeviceStatus(id) == SDL_AUDIO_PLAYING) device_ = id;
    Mix_AllocateChannels(kChannels + kTailChannels);
    Mix_ReserveChannels(1);  // channel 0 belongs to the one-shot player
    for (int t = 0; t < kTailChannels; ++t) {
        tailSamples_.emplace_back();
        tailChunks_.push_back(std::make_unique<Mix_Chunk>(Mix_Chunk{0, nullptr, 0, MIX_MAX_VOLUME}));
    }
    limiter_ = std::make_unique<SoundLimiter>(rate_, kCeiling);
    Mix_SetPostMix(&SdlSoundOut::postMix, this);
    readKinds();
    open_ = true;
    applyVolume();
}

void SdlSoundOut::readKinds() {
    static constexpr const char* kNames[kSoundKinds] = {"music", "alerts", "messages", "interface", "rooms"};
    std::ifstream in(dir_ / "kinds.txt");
    std::string file, kind;
    while (in >> file >> kind)
        for (int k = 0; k < kSoundKinds; ++k)
            if (kind == kNames[k]) kindOf_[lower(normalName(file))] = k;
}

// On the audio thread, after every channel is mixed: limit the sum and count the frames, which
// tells a stop where each channel's sound has got to.
void SdlSoundOut::postMix(void* self, unsigned char* stream, int len) {
    auto* out = static_cast<SdlSoundOut*>(self);
    const auto samples = static_cast<std::size_t>(len) / sizeof(float);
    out->limiter_->process(reinterpret_cast<float*>(stream), samples);
    out->mixedFrames_ += samples / static_cast<std::size_t>(out->deviceChannels_);
}

SdlSoundOut::~SdlSoundOut() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_SetPostMix(nullptr, nullptr);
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
    const auto path = resolve(file);
    if (!path.empty()) chunk = Mix_LoadWAV(path.string().c_str());
    if (chunk) {
        auto kind = kindOf_.find(lower(path.filename().string()));
        chunkKind_[chunk] = kind == kindOf_.end() ? -1 : kind->second;
    }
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

namespace {

// Holds the mixer between two buffers, so what is stopped and started inside meets sample-exact.
class AudioHold {
public:
    explicit AudioHold(SDL_AudioDeviceID device) : device_(device) {
        if (device_) SDL_LockAudioDevice(device_);
    }
    ~AudioHold() {
        if (device_) SDL_UnlockAudioDevice(device_);
    }
    AudioHold(const AudioHold&) = delete;
    AudioHold& operator=(const AudioHold&) = delete;

private:
    SDL_AudioDeviceID device_;
};

}  // namespace

void SdlSoundOut::stop(int channel) {
    if (!Mix_Playing(channel)) return;
    const AudioHold hold(device_);
    Mix_Chunk* chunk = Mix_GetChunk(channel);
    const std::size_t frameBytes = sizeof(float) * static_cast<std::size_t>(deviceChannels_);
    const unsigned long long played = mixedFrames_ - startedAt_[static_cast<std::size_t>(channel)];
    const unsigned long long at = played * frameBytes;
    const std::size_t left = chunk && device_ != 0 && at < chunk->alen ? (chunk->alen - at) / frameBytes : 0;
    const std::size_t frames = std::min<std::size_t>(left, static_cast<std::size_t>(rate_ * kFadeMs / 1000));
    int tail = -1;
    for (int t = 0; t < kTailChannels && tail < 0 && frames > 0; ++t)
        if (!Mix_Playing(kChannels + t)) tail = t;
    const int volume = Mix_Volume(channel, -1);
    Mix_HaltChannel(channel);
    channelKind_[static_cast<std::size_t>(channel)] = -1;
    if (tail < 0) return;  // nothing left to fade, or a hundred fades at once: cut
    // The next frames of the sound as they would have played, eased to silence.
    auto& samples = tailSamples_[static_cast<std::size_t>(tail)];
    const auto* from = reinterpret_cast<const float*>(chunk->abuf + at);
    const auto ch = static_cast<std::size_t>(deviceChannels_);
    samples.assign(from, from + frames * ch);
    for (std::size_t f = 0; f < frames; ++f) {
        const float g =
            0.5f + 0.5f * std::cos(3.14159265f * static_cast<float>(f + 1) / static_cast<float>(frames + 1));
        for (std::size_t c = 0; c < ch; ++c) samples[f * ch + c] *= g;
    }
    Mix_Chunk* tailChunk = tailChunks_[static_cast<std::size_t>(tail)].get();
    tailChunk->abuf = reinterpret_cast<Uint8*>(samples.data());
    tailChunk->alen = static_cast<Uint32>(samples.size() * sizeof(float));
    Mix_Volume(kChannels + tail, volume);
    Mix_PlayChannel(kChannels + tail, tailChunk, 0);
}

void SdlSoundOut::start(int channel, Mix_Chunk* chunk) {
    const AudioHold hold(device_);
    stop(channel);
    auto kind = chunkKind_.find(chunk);
    const int k = kind == chunkKind_.end() ? -1 : kind->second;
    channelKind_[static_cast<std::size_t>(channel)] = k;
    Mix_Volume(channel,
               k < 0 ? MIX_MAX_VOLUME : (kindVolume_[static_cast<std::size_t>(k)] * MIX_MAX_VOLUME + 50) / 100);
    startedAt_[static_cast<std::size_t>(channel)] = mixedFrames_;
    Mix_PlayChannel(channel, chunk, 0);
}

int SdlSoundOut::channelVolume(int channel) const { return open_ ? Mix_Volume(channel, -1) : 0; }

void SdlSoundOut::playOnce(const std::string& file) {
    if (!open_) return;
    wake();
    // A new one-shot always ends the previous one, even when the new file is missing.
    Mix_Chunk* chunk = chunkFor(file);
    if (chunk)
        start(kOneShotChannel, chunk);
    else
        stop(kOneShotChannel);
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
    start(ch, it->second.chunk);
}

void SdlSoundOut::stopAlias(const std::string& alias) {
    if (!open_) return;
    if (int ch = ownedChannel(alias); ch >= 0) stop(ch);
}

void SdlSoundOut::closeAlias(const std::string& alias) {
    if (!open_) return;
    if (int ch = ownedChannel(alias); ch >= 0) {
        stop(ch);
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

void SdlSoundOut::setKindVolume(SoundKind kind, int percent) {
    const auto k = static_cast<std::size_t>(kind);
    if (k >= kindVolume_.size()) return;
    kindVolume_[k] = std::clamp(percent, 0, 100);
    if (!open_) return;
    for (int ch = 0; ch < kChannels; ++ch)
        if (channelKind_[static_cast<std::size_t>(ch)] == static_cast<int>(k))
            Mix_Volume(ch, (kindVolume_[k] * MIX_MAX_VOLUME + 50) / 100);
}

int SdlSoundOut::mixerVolume() const {
    if (muted_) return 0;
    return (volume_ * playerVolume_ * MIX_MAX_VOLUME + 5000) / 10000;
}

void SdlSoundOut::applyVolume() {
    if (open_) Mix_MasterVolume(mixerVolume());
}

int SdlSoundOut::playingChannels() const {
    int n = 0;
    for (int ch = 0; open_ && ch < kChannels; ++ch) n += Mix_Playing(ch) != 0 ? 1 : 0;
    return n;
}

int SdlSoundOut::fadingTails() const {
    int n = 0;
    for (int t = 0; open_ && t < kTailChannels; ++t) n += Mix_Playing(kChannels + t) != 0 ? 1 : 0;
    return n;
}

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
