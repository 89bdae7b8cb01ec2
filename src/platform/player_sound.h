#pragma once
// The window's sound output: the game's own calls, and beside them the player's volume and mute and
// a rest for the device while nothing plays. The sound module's SdlSoundOut is one; the program
// holds a LoadedSound, which loads that module on a thread of its own and hands the calls on.
#include <string>

#include "record/platform_io.h"

// The kinds of sound the player can set a volume for, as the sound set's kinds.txt names them.
enum class SoundKind { Music, Alerts, Messages, Interface, Rooms };
constexpr int kSoundKinds = 5;

class PlayerSound : public SoundOut {
public:
    // The player's volume (0..100) and mute, over the game's own: what is heard is the game's
    // volume times the player's. What the game plays stays the same, heard or not.
    virtual void setPlayerVolume(int percent) = 0;
    virtual void setMuted(bool muted) = 0;
    // The player's volume (0..100) for one kind of sound, under the volume above: music, alerts,
    // messages, interface clicks, rooms and ambience. Sounds that are playing follow at once.
    virtual void setKindVolume(SoundKind kind, int percent) = 0;
    // Called now and then (the window's timer): the device rests once nothing has played for a
    // while, so an idle game costs no audio work, and wakes before the next sound.
    virtual void restWhenSilent() = 0;
    // False without a device (no sound card, no server, a failing driver, no sound module): every
    // call then does nothing, and failure() tells why.
    virtual bool available() const = 0;
    virtual std::string failure() const = 0;
};
