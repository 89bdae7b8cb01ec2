#pragma once
// Sounds shown: the cues that carry meaning (alarms, mails, refusals, building, repairs,
// research) told in a short line the window draws for a few seconds. It sits between the game and
// its sound output and passes every call on unchanged, so what is heard stays the same.
#include <map>
#include <string>

#include "record/platform_io.h"

struct Game;

// The line for a sound file the game just started ("♪ Alarm: Feuer in Raum 12"), "" for a sound
// that says nothing worth reading. `once`: started on the one-shot player, not a channel.
std::string soundCaption(const Game& g, const std::string& file, bool once);

class CaptionedSound : public SoundOut {
public:
    // Puts itself between the game and its sound output, and takes itself out again.
    void attach(Game& g);
    void detach();

    void playOnce(const std::string& file) override;
    void openAlias(const std::string& alias, const std::string& file) override;
    void playAlias(const std::string& alias) override;
    void stopAlias(const std::string& alias) override;
    void closeAlias(const std::string& alias) override;
    void setVolume(int percent) override;

    // The latest line and how many lines came so far (the window shows a line anew when it rises).
    const std::string& latest() const { return latest_; }
    unsigned count() const { return count_; }

private:
    void heard(const std::string& file, bool once);
    Game* game_ = nullptr;
    SoundOut* inner_ = nullptr;
    std::map<std::string, std::string> aliases_;
    std::string latest_;
    unsigned count_ = 0;
};
