/*
 * Wraps a sound output that is built on a loader thread. The thread loads the module's entry
 * function and calls it to build the output into made_, or records madeFailure_, and then sets the
 * atomic done_. The owning thread takes that result into out_ in settle(), which every public call
 * except the const queries runs first. Until then, sound calls are queued as closures in waiting_,
 * and volume and mute changes are only stored. On settling, the stored volumes reach the output
 * before the queued calls replay in order.
 */
#include "platform/loaded_sound.h"

#include <algorithm>
#include <ostream>

#include "platform/modules.h"

LoadedSound::LoadedSound(std::filesystem::path soundsDir, Options options)
    : dir_(std::move(soundsDir)), options_(std::move(options)) {
    if (!options_.startLater) start();
}

void LoadedSound::start() {
    // A second start(), or one after settle(), does nothing: the thread is still joinable, or
    // loading_ is already false.
    if (loader_.joinable() || !loading_) return;
    loader_ = std::thread([this] {
        const ModuleEntry module = loadModuleEntry(options_.moduleFiles, kMakeSoundOut);
        if (module.entry) {
            // made_ takes ownership of what the entry function returns; a null result becomes the
            // failure text.
            made_.reset(reinterpret_cast<MakeSoundOut>(module.entry)(dir_.c_str(), options_.driver.c_str()));
            if (!made_) madeFailure_ = "the sound module made no output";
        } else {
            madeFailure_ = module.problem.toStdString();
            if (options_.tell) *options_.tell << madeFailure_ << "\nDas Spiel bleibt stumm." << std::endl;
        }
        // Set only after made_ and madeFailure_ are written; settle() reads them only once it sees
        // done_ true.
        done_ = true;
        if (options_.loaded) options_.loaded();
    });
}

LoadedSound::~LoadedSound() {
    // Joined so the thread, which uses this, never outlives the object.
    if (loader_.joinable()) loader_.join();
}

void LoadedSound::settle() {
    // Returns at once while the thread still works, so the join below only waits for a thread that
    // has already finished.
    if (!loading_ || !done_) return;
    loader_.join();
    loading_ = false;
    out_ = std::move(made_);
    failure_ = madeFailure_;
    // waiting_ is emptied before any queued call runs. With no output, the queued calls are simply
    // dropped.
    std::vector<std::function<void()>> waiting = std::move(waiting_);
    waiting_.clear();
    if (!out_) return;
    out_->setVolume(volume_);
    out_->setPlayerVolume(playerVolume_);
    out_->setMuted(muted_);
    for (int k = 0; k < kSoundKinds; ++k)
        out_->setKindVolume(static_cast<SoundKind>(k), kindVolume_[static_cast<std::size_t>(k)]);
    // loading_ is false now, so each replayed call goes straight to out_ instead of queuing again.
    for (auto& call : waiting) call();
}

bool LoadedSound::stillLoading() {
    settle();
    return loading_;
}

void LoadedSound::keep(std::function<void()> call) {
    // While loading, call number 513 and every later one is dropped.
    if (waiting_.size() < kMostWaiting) waiting_.push_back(std::move(call));
}

void LoadedSound::playOnce(const std::string& file) {
    if (stillLoading()) return keep([this, file] { playOnce(file); });
    if (out_) out_->playOnce(file);
}

void LoadedSound::openAlias(const std::string& alias, const std::string& file) {
    if (stillLoading()) return keep([this, alias, file] { openAlias(alias, file); });
    if (out_) out_->openAlias(alias, file);
}

void LoadedSound::playAlias(const std::string& alias) {
    if (stillLoading()) return keep([this, alias] { playAlias(alias); });
    if (out_) out_->playAlias(alias);
}

void LoadedSound::stopAlias(const std::string& alias) {
    if (stillLoading()) return keep([this, alias] { stopAlias(alias); });
    if (out_) out_->stopAlias(alias);
}

void LoadedSound::closeAlias(const std::string& alias) {
    if (stillLoading()) return keep([this, alias] { closeAlias(alias); });
    if (out_) out_->closeAlias(alias);
}

// The volumes are not kept waiting as calls: the last one asked for is applied once there is an
// output, before the sounds that waited for it.
void LoadedSound::setVolume(int percent) {
    // Clamped and stored even while loading, for example 150 becomes 100 and -5 becomes 0;
    // settle() applies the stored value later.
    volume_ = std::clamp(percent, 0, 100);
    settle();
    if (out_) out_->setVolume(volume_);
}

void LoadedSound::setPlayerVolume(int percent) {
    playerVolume_ = std::clamp(percent, 0, 100);
    settle();
    if (out_) out_->setPlayerVolume(playerVolume_);
}

void LoadedSound::setMuted(bool muted) {
    muted_ = muted;
    settle();
    if (out_) out_->setMuted(muted_);
}

void LoadedSound::setKindVolume(SoundKind kind, int percent) {
    const auto k = static_cast<std::size_t>(kind);
    // A kind outside the array is ignored.
    if (k >= kindVolume_.size()) return;
    kindVolume_[k] = std::clamp(percent, 0, 100);
    settle();
    if (out_) out_->setKindVolume(kind, kindVolume_[k]);
}

// Not queued: asked for while still loading, it has no effect.
void LoadedSound::restWhenSilent() {
    settle();
    if (out_) out_->restWhenSilent();
}

bool LoadedSound::available() const { return out_ && out_->available(); }

std::string LoadedSound::failure() const {
    // Empty until settled, so no failure is reported while loading.
    if (loading_) return {};
    return out_ ? out_->failure() : failure_;
}
