/*
 * Turns sounds the game starts into short readable lines. CaptionedSound is installed in
 * g.io.sound in front of the previous output and passes each call on to it when there is one.
 * After a one-shot play or an alias play, it asks soundCaption for a line. Aliases are mapped to
 * their files when opened, so a later play by alias can be captioned by file. A non-empty line
 * replaces latest_ and raises count_. heard does nothing until attach has set the game.
 */
#include "platform/sound_captions.h"

#include "record/game_data.h"
#include "record/identities.h"
#include "window/game.h"

namespace {
// Collects the 1-based numbers of the slots in the given state, comma-separated. Slot indices 0
// and 11 give "1, 12"; no match gives an empty string.
std::string roomNumbers(const Game& g, SlotState state) {
    std::string rooms;
    for (int k = 0; k <= kLastSlot; ++k)
        if (g.s.slotState[k] == state) rooms += (rooms.empty() ? "" : ", ") + std::to_string(k + 1);
    return rooms;
}
}  // namespace

std::string soundCaption(const Game& g, const std::string& file, bool once) {
    const std::string note = "♪ ";
    // 77.wav gives the fire text with the burning rooms when any slot burns, and the general alarm
    // text otherwise.
    if (file == "77.wav") {
        const std::string rooms = roomNumbers(g, SlotState::Burning);
        return note +
               (rooms.empty() ? gameText("access.caption.alarm") : gameText("access.caption.fire", {{"rooms", rooms}}));
    }
    if (file == "72.wav") return note + gameText("access.caption.failure");
    if (file == "KI_Message.wav" || file == "KImail2.wav" || file == "79.wav")
        return note + gameText("access.caption.mail");
    if (file == "61.wav") return note + gameText("access.caption.denied");
    if (file == "Build.wav") return note + gameText("access.caption.build");
    if (file == "Repair.wav") return note + gameText("access.caption.repair");
    if (file == "Kill_Fire.wav") return note + gameText("access.caption.fire_out");
    if (file == "power_down_1.wav") return note + gameText("access.caption.power_down");
    if (file == "FANFARE.wav") return note + gameText("access.caption.consent");
    // The laboratory's own hum shares its file with the start of research on the one-shot player.
    if (file == "12.wav" && once) return note + gameText("access.caption.research");
    return "";
}

void CaptionedSound::attach(Game& g) {
    game_ = &g;
    inner_ = g.io.sound;
    g.io.sound = this;
}

void CaptionedSound::detach() {
    // Restores the previous output only while this object is still the installed one, so an output
    // attached later on top of it stays in place.
    if (game_ && game_->io.sound == this) game_->io.sound = inner_;
    game_ = nullptr;
}

void CaptionedSound::heard(const std::string& file, bool once) {
    if (!game_) return;
    const std::string line = soundCaption(*game_, file, once);
    if (line.empty()) return;
    latest_ = line;
    ++count_;
}

void CaptionedSound::playOnce(const std::string& file) {
    // The inner output plays first; the caption still follows when there is none.
    if (inner_) inner_->playOnce(file);
    heard(file, true);
}

void CaptionedSound::openAlias(const std::string& alias, const std::string& file) {
    aliases_[alias] = file;
    if (inner_) inner_->openAlias(alias, file);
}

void CaptionedSound::playAlias(const std::string& alias) {
    if (inner_) inner_->playAlias(alias);
    // Only aliases opened through this object have a file to caption. They pass once as false, so
    // 12.wav played by alias gets no research line.
    if (auto it = aliases_.find(alias); it != aliases_.end()) heard(it->second, false);
}

void CaptionedSound::stopAlias(const std::string& alias) {
    if (inner_) inner_->stopAlias(alias);
}

void CaptionedSound::closeAlias(const std::string& alias) {
    aliases_.erase(alias);
    if (inner_) inner_->closeAlias(alias);
}

void CaptionedSound::setVolume(int percent) {
    if (inner_) inner_->setVolume(percent);
}
