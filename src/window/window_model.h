#pragma once
// The window as data: every named control and timer of the game. Rules change these entries; the
// Qt window paints them and turns clicks into click("Kavrek", 3). Headless runs use the same model.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "record/colour.h"
#include "record/identities.h"
#include "window/canvas.h"

enum class ControlKind : std::uint8_t { PictureBox, Label, Button, PictureButton, CheckBox, TextBox, Shape };
enum class Align : std::uint8_t { Left, Right, Center };

struct Control {
    std::string name;  // "Kavrek"
    int index = -1;    // index in its control array, -1 for a single control
    ControlKind kind = ControlKind::PictureBox;
    int parent = -1;  // control this one sits in (positions are relative to it), -1 = the window

    bool visible = true;
    bool enabled = true;
    int left = 0, top = 0, width = 0, height = 0;
    std::string caption;
    std::string tooltip;
    std::string tag;
    std::string pictureHolder;  // holder whose picture is shown ("" = none)
    PicKind pictureKind = PicKind::None;
    Rgb foreColor{0, 0, 0};
    Rgb backColor{192, 192, 192};
    bool transparent = false;  // back style 0
    Align alignment = Align::Left;
    FontSpec font;
    bool checked = false;       // check boxes
    bool picturePanel = false;  // holder of its own picture, painted as background
    int backStyle = 1;
    std::unique_ptr<Canvas> canvas;  // picture boxes only
    // Canvas version right after the rules last painted this control in full; a painter that finds
    // it unchanged (and its inputs too) can skip painting the same thing again.
    std::uint64_t paintedVersion = 0;
    // What the rules painted it from then, in a form of their own choosing (numbers and texts
    // joined); together with paintedVersion it lets a panel redrawn ten times a second skip
    // painting what is already there.
    std::string paintedFrom;
    // Painted after all other controls (the ending's news line over the veil).
    bool onTop = false;

    // "Kavrek(3)" or "Screen".
    std::string key() const { return index < 0 ? name : name + "(" + std::to_string(index) + ")"; }
    std::string pictureText() const;  // "HOLDER:normal" or ""
};

enum class TimerId : std::uint8_t {
    TimerCount,  // "Timer_Count"
    KI,
    AnimationFast,
    AnimationRandom,
    ShowAnzeigen,
    Ticker,
    KIAuge,
    Mover,
    BIMover,
    Typewriter,  // types an AI message letter by letter while the game stands still
};
constexpr int kTimerCount = 10;

struct TimerCtl {
    std::string name;
    int interval = 0;
    bool enabled = false;
    std::uint64_t starts = 0;  // rises each time the timer is (re)started
};

class WindowModel {
public:
    WindowModel();

    // Adds a control; returns its id. The window layout is built once at start-up.
    int add(Control c);

    Control& get(std::string_view key);  // "Kavrek(3)" or "Screen"; aborts on an unknown name
    Control& at(std::string_view name, int index);
    Control* find(std::string_view key);
    const Control* find(std::string_view key) const { return const_cast<WindowModel*>(this)->find(key); }
    Control* find(std::string_view name, int index);
    Control& byId(int id) { return *controls_[id]; }
    const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }

    // Shows a holder's picture on a control (canvases take it as their background).
    void setPicture(Control& c, const std::string& holder, PicKind kind);
    // Copies what another control shows.
    void copyPicture(Control& to, const Control& from);
    void clearPicture(Control& c);

    TimerCtl& timer(TimerId t) { return timers_[static_cast<int>(t)]; }
    const TimerCtl& timer(TimerId t) const { return timers_[static_cast<int>(t)]; }
    TimerCtl* findTimer(std::string_view name, TimerId* id = nullptr);
    // Enabling restarts the interval, also when the timer was already running.
    void setTimer(TimerId t, bool enabled);
    void setInterval(TimerId t, int ms);

    // Attaching the store gives every canvas the picture its control names.
    void setPictureStore(PictureStore* p);
    void setTextPainter(TextPainter* p);
    // Pixels on or off in every canvas (see Canvas::setPixels); on by default.
    void setPixels(bool on);
    bool pixels() const { return pixels_; }
    PictureStore* pictures() const { return pictures_; }
    TextPainter* textPainter() const { return textPainter_; }
    void forgetPainted();

    // Frequently used control arrays, resolved once.
    std::array<Control*, kSlotCount> kavrek{};
    std::array<Control*, kNoTypeButton + 1> lbutton{};
    std::array<Control*, 8> display{};   // the gauges
    std::array<Control*, 9> kiButton{};  // the administration console's buttons
    // Controls the ticker touches every 8 ms.
    Control* scroller = nullptr;
    Control* background = nullptr;  // "THE_KAVREK", the window's picture
    Control* operationCenter = nullptr;

    int windowWidth = 1354, windowHeight = 740;
    std::string caption;
    // Lines the window shows at the foot of the start screen while the veil is up (a file that
    // was there but could not be read). Not a control: nothing in the rules reads them.
    std::vector<std::string> startNotes;

private:
    const Image* pictureOf(const Control& c) const;  // nullptr without a store or a picture
    std::vector<std::unique_ptr<Control>> controls_;
    // Looked up by string_view without building a string: rules ask for controls by name often.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view k) const { return std::hash<std::string_view>{}(k); }
    };
    std::unordered_map<std::string, int, KeyHash, std::equal_to<>> byKey_;
    std::array<TimerCtl, kTimerCount> timers_;
    PictureStore* pictures_ = nullptr;
    TextPainter* textPainter_ = nullptr;
    bool pixels_ = true;
};

// Builds every control of the game window with its start-up position, size, caption, font,
// colours and visibility, and the timers. Lives in window_layout.cpp.
void buildWindowLayout(WindowModel& ui);
