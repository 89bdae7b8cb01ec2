#pragma once
// The program's sound output. The sound module (SDL's mixer and the libraries behind it) is loaded
// and its device opened on a thread of its own, so the window never waits for the sound system.
// What the game asks for meanwhile waits, in order, and happens once the output is there; the
// volumes asked for meanwhile are kept and applied first. A module that is missing or cannot be
// loaded, or a device that does not open, leaves a silent game.
#include <QStringList>
#include <array>
#include <atomic>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <thread>
#include <vector>

#include "platform/player_sound.h"

class LoadedSound : public PlayerSound {
public:
    struct Options {
        // The module's files to try, normally moduleCandidates(kSoundModule).
        QStringList moduleFiles;
        // The SDL audio driver ("dummy" for tests); empty: SDL's own choice.
        std::string driver;
        // Called on the loading thread once the output is there or has failed: the owner lets
        // settle() run on its own thread soon after.
        std::function<void()> loaded{};
        // A module that cannot be loaded is told here, once, in German.
        std::ostream* tell = nullptr;
        // The thread starts with start() rather than at once: the program lets the window paint
        // its first frame before the sound libraries compete with it for the processor.
        bool startLater = false;
    };

    // soundsDir: the folder holding the WAV files, normally findDataFolder("Sounds").
    LoadedSound(std::filesystem::path soundsDir, Options options);
    // Waits for the loading thread when it is still at work.
    ~LoadedSound() override;
    // Starts loading, when the options asked to wait for it; later calls do nothing.
    void start();
    LoadedSound(const LoadedSound&) = delete;
    LoadedSound& operator=(const LoadedSound&) = delete;

    void playOnce(const std::string& file) override;
    void openAlias(const std::string& alias, const std::string& file) override;
    void playAlias(const std::string& alias) override;
    void stopAlias(const std::string& alias) override;
    void closeAlias(const std::string& alias) override;
    void setVolume(int percent) override;
    void setPlayerVolume(int percent) override;
    void setMuted(bool muted) override;
    void setKindVolume(SoundKind kind, int percent) override;
    void restWhenSilent() override;
    bool available() const override;
    std::string failure() const override;

    // Takes over what the loading thread made and does what waited for it. Every other call does
    // this as well; a call on its own only makes waiting sounds start sooner.
    void settle();
    // The module is still being loaded or its device opened.
    bool loading() const { return loading_; }
    // The volumes as last asked for, whether or not there is an output to apply them to.
    int volume() const { return volume_; }
    int playerVolume() const { return playerVolume_; }
    bool muted() const { return muted_; }
    int kindVolume(SoundKind kind) const { return kindVolume_[static_cast<std::size_t>(kind)]; }

    // Calls that wait for the output are kept up to this many; later ones are dropped.
    static constexpr std::size_t kMostWaiting = 512;

private:
    // True while the output is still being loaded. Asked before a call is kept, so that once the
    // output is there a sound costs no copy of its names.
    bool stillLoading();
    // A call that waits for the output, kept up to kMostWaiting.
    void keep(std::function<void()> call);

    std::unique_ptr<PlayerSound> out_;  // once settled; null when the module failed
    std::string failure_;               // why there is no output
    int volume_ = 100;
    int playerVolume_ = 100;
    bool muted_ = false;
    std::array<int, kSoundKinds> kindVolume_{100, 100, 100, 100, 100};
    // Loading: what to load, the thread, what it made once `done_`, and the calls waiting.
    std::filesystem::path dir_;
    Options options_;
    bool loading_ = true;
    std::thread loader_;
    std::atomic<bool> done_{false};
    std::unique_ptr<PlayerSound> made_;
    std::string madeFailure_;
    std::vector<std::function<void()>> waiting_;
};
