/*
 * Keeps every control in an owned list in the order added, with a key-to-id map for lookups by
 * name, and resolves the often used control arrays into direct pointers as each control arrives. A
 * picture box gets a canvas when it is added, wired to the text painter, pixel setting and picture
 * store current at that moment. Later calls to setPictureStore, setTextPainter or setPixels push
 * the new value into every existing canvas and clear the painted marks so the next paint goes in
 * full. Timers are a fixed table filled in the constructor and addressed by TimerId; their starts
 * counter rises whenever a running interval begins again.
 */
#include "window/window_model.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>

std::string Control::pictureText() const {
    // A holder name with kind None still reads as no picture, the same as an empty holder.
    if (pictureHolder.empty() || pictureKind == PicKind::None) return "";
    return pictureHolder + ":" + picKindName(pictureKind);
}

WindowModel::WindowModel() {
    // The three tables are parallel and follow TimerId's order, so timers_[i] matches TimerId i;
    // for example the Ticker entry gets 8 ms and starts enabled, while Timer_Count gets 1000 ms
    // and starts disabled.
    const char* names[kTimerCount] = {"Timer_Count", "KI",     "AnimationFast", "AnimationRandom", "ShowAnzeigen",
                                      "Ticker",      "KIAuge", "Mover",         "BIMover",         "Typewriter"};
    const int intervals[kTimerCount] = {1000, 500, 100, 200, 100, 8, 100, 10, 10, 100};
    const bool enabled[kTimerCount] = {false, false, true, true, true, true, true, false, false, false};
    for (int i = 0; i < kTimerCount; ++i) timers_[i] = TimerCtl{names[i], intervals[i], enabled[i], 0};
}

int WindowModel::add(Control c) {
    std::string key = c.key();
    // Only picture boxes with a positive width and height get a canvas; for any other control,
    // setPicture and clearPicture only change the fields.
    if (c.kind == ControlKind::PictureBox && c.width > 0 && c.height > 0) {
        c.canvas = std::make_unique<Canvas>(c.width, c.height);
        c.canvas->setFont(c.font);
        c.canvas->setTextPainter(textPainter_);
        c.canvas->setPixels(pixels_);
        c.canvas->setBackground(pictures_, c.pictureHolder, c.pictureKind, c.backColor);
    }
    // The id is the control's position in controls_, which only grows, so an id stays valid. A
    // later control with the same key replaces the map entry, so find returns the newest while the
    // older one stays reachable by id.
    int id = static_cast<int>(controls_.size());
    controls_.push_back(std::make_unique<Control>(std::move(c)));
    byKey_[key] = id;
    Control& ref = *controls_.back();
    // These pointers stay valid when controls_ grows, because the vector moves the unique_ptr and
    // not the Control it owns.
    if (ref.name == "Kavrek" && ref.index >= 0 && ref.index < kSlotCount) kavrek[ref.index] = &ref;
    if (ref.name == "LButton" && ref.index >= 0 && ref.index <= kNoTypeButton) lbutton[ref.index] = &ref;
    if (ref.name == "Display" && ref.index >= 0 && ref.index < int(display.size())) display[ref.index] = &ref;
    if (ref.name == "KIButton" && ref.index >= 0 && ref.index < int(kiButton.size())) kiButton[ref.index] = &ref;
    if (ref.index < 0) {
        if (ref.name == "Scroller")
            scroller = &ref;
        else if (ref.name == "THE_KAVREK")
            background = &ref;
        else if (ref.name == "OperationCenter")
            operationCenter = &ref;
    }
    return id;
}

Control* WindowModel::find(std::string_view key) {
    auto it = byKey_.find(key);
    return it == byKey_.end() ? nullptr : controls_[it->second].get();
}

Control* WindowModel::find(std::string_view name, int index) {
    // A negative index means a single control, stored under its bare name.
    if (index < 0) return find(name);
    // "Name(3)" put together on the stack: the panels look up their controls ten times a second.
    char key[96];
    // Index is non-negative here, so it takes at most 10 digits plus the two brackets; 14 leaves
    // room. Longer names fall back to building a std::string. For "Kavrek" and 3 the buffer holds
    // "Kavrek(3)".
    if (name.size() + 14 > sizeof key) return find(std::string(name) + "(" + std::to_string(index) + ")");
    char* end = std::copy(name.begin(), name.end(), key);
    *end++ = '(';
    end = std::to_chars(end, key + sizeof key, index).ptr;
    *end++ = ')';
    return find(std::string_view(key, static_cast<std::size_t>(end - key)));
}

Control& WindowModel::get(std::string_view key) {
    Control* c = find(key);
    // For lookups that must succeed: an unknown key ends the program instead of returning null.
    if (!c) {
        std::fprintf(stderr, "internal error: no control '%.*s'\n", int(key.size()), key.data());
        std::abort();
    }
    return *c;
}

Control& WindowModel::at(std::string_view name, int index) {
    Control* c = find(name, index);
    if (!c) {
        std::fprintf(stderr, "internal error: no control '%.*s(%d)'\n", int(name.size()), name.data(), index);
        std::abort();
    }
    return *c;
}

void WindowModel::setPicture(Control& c, const std::string& holder, PicKind kind) {
    c.pictureHolder = holder;
    c.pictureKind = kind;
    // The canvas takes the new holder's picture as its background, with the back colour
    // underneath.
    if (c.canvas) c.canvas->setBackground(pictures_, holder, kind, c.backColor);
}

void WindowModel::copyPicture(Control& to, const Control& from) {
    setPicture(to, from.pictureHolder, from.pictureKind);
}

void WindowModel::clearPicture(Control& c) {
    c.pictureHolder.clear();
    c.pictureKind = PicKind::None;
    // The canvas then shows its back colour alone.
    if (c.canvas) c.canvas->setBackground(nullptr, c.backColor);
}

TimerCtl* WindowModel::findTimer(std::string_view name, TimerId* id) {
    // A linear search by name over the fixed timer table; id is only written when the caller
    // passes one.
    for (int i = 0; i < kTimerCount; ++i)
        if (timers_[i].name == name) {
            if (id) *id = static_cast<TimerId>(i);
            return &timers_[i];
        }
    return nullptr;
}

void WindowModel::setTimer(TimerId t, bool enabled) {
    TimerCtl& tm = timer(t);
    tm.enabled = enabled;
    // Enabling an already enabled timer still raises starts, which counts as a restart; disabling
    // leaves starts alone.
    if (enabled) ++tm.starts;
}

void WindowModel::setInterval(TimerId t, int ms) {
    TimerCtl& tm = timer(t);
    // An unchanged interval returns early and causes no restart; a change while disabled only
    // stores the value.
    if (tm.interval == ms) return;
    tm.interval = ms;
    if (tm.enabled) ++tm.starts;
}

const Image* WindowModel::pictureOf(const Control& c) const {
    return pictures_ ? pictures_->picture(c.pictureHolder, c.pictureKind) : nullptr;
}

// What was painted with other glyphs, pictures or without pixels must be painted again, even where
// the painter's inputs did not change since.
void WindowModel::forgetPainted() {
    for (auto& c : controls_) {
        // Every control's version mark is set to all ones and its inputs text emptied, so the
        // check a painter makes against the canvas version and its inputs fails and the next paint
        // is done in full.
        c->paintedVersion = ~std::uint64_t{0};
        c->paintedFrom.clear();
    }
}

void WindowModel::setPictureStore(PictureStore* p) {
    pictures_ = p;
    forgetPainted();
    // Only controls that name a holder get a new background; the rest keep what they show.
    for (auto& c : controls_)
        if (c->canvas && !c->pictureHolder.empty())
            c->canvas->setBackground(pictures_, c->pictureHolder, c->pictureKind, c->backColor);
}

void WindowModel::setTextPainter(TextPainter* p) {
    textPainter_ = p;
    forgetPainted();
    for (auto& c : controls_)
        if (c->canvas) c->canvas->setTextPainter(p);
}

void WindowModel::setPixels(bool on) {
    // Marks are cleared only when the setting really changes, but every canvas is given the value
    // either way.
    if (on != pixels_) forgetPainted();
    pixels_ = on;
    for (auto& c : controls_)
        if (c->canvas) c->canvas->setPixels(on);
}
