/*
 * Runs the console that plays without a window. runConsole hands each input line to a Console,
 * which owns a Game wired to console-side input and output: a mouse whose position the script
 * sets, a sound output that records the files it starts, an event pump that does nothing, files
 * from the current folder, and two random streams that take no seed from the clock. Each line is
 * one command. Commands set or read state fields, click controls, fire timers, advance time, press
 * keys, save, or print JSON, logs and PNG renders. Failed lines are reported on err with their
 * number, and the run then returns 1.
 */
#include "app/console.h"

#include <QDir>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "game/keyboard_focus.h"
#include "game/player_actions.h"
#include "game/save_keeping.h"
#include "game/startup.h"
#include "platform/data_folders.h"
#include "platform/key_map.h"
#include "platform/overlay_painter.h"
#include "platform/qt_files.h"
#include "platform/qt_pictures.h"
#include "platform/qt_text.h"
#include "platform/window_painter.h"
#include "presentation/message_screen.h"
#include "record/catalogue_language.h"
#include "record/convert.h"
#include "record/field_registry.h"
#include "record/game_data.h"
#include "rules/screen_close.h"
#include "window/game.h"
#include "window/game_time_clock.h"

namespace {

class ScriptMouse : public Mouse {
public:
    // The mouse command writes these; the game reads the position through x and y.
    int px = 0, py = 0;
    int x() const override { return px; }
    int y() const override { return py; }
};

// Remembers the files started, for the `sounds` command.
class RecordingSound : public SoundOut {
public:
    // File names are kept in start order until the sounds command prints and clears them.
    // playAlias on an alias that was never opened records nothing.
    std::vector<std::string> started;
    std::map<std::string, std::string> aliases;
    void playOnce(const std::string& file) override { started.push_back(file); }
    void openAlias(const std::string& alias, const std::string& file) override { aliases[alias] = file; }
    void playAlias(const std::string& alias) override {
        auto it = aliases.find(alias);
        if (it != aliases.end()) started.push_back(it->second);
    }
    void stopAlias(const std::string&) override {}
    void closeAlias(const std::string& alias) override { aliases.erase(alias); }
    void setVolume(int) override {}
};

class NoEvents : public EventPump {
public:
    void processPending() override {}
};

// Keeps a field's text on one output line: CR, LF and backslash become \r, \n and \\, so a text
// with a line break prints as a\nb.
std::string escapeText(const std::string& t) {
    std::string o;
    for (char c : t) {
        if (c == '\r')
            o += "\\r";
        else if (c == '\n')
            o += "\\n";
        else if (c == '\\')
            o += "\\\\";
        else
            o += c;
    }
    return o;
}

std::string json(const std::string& t) {
    std::string o = "\"";
    for (unsigned char c : t) {
        switch (c) {
            case '"':
                o += "\\\"";
                break;
            case '\\':
                o += "\\\\";
                break;
            case '\r':
                o += "\\r";
                break;
            case '\n':
                o += "\\n";
                break;
            case '\t':
                o += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    o += buf;
                } else {
                    o += static_cast<char>(c);
                }
        }
    }
    return o + "\"";
}

std::string jsonValue(const GameState& s, const FieldInfo& f, int i) {
    FieldRef r{&f, i};
    // Numbers are written bare, flags as true or false from a nonzero value, and colours as
    // fieldText wrapped in brackets. Every other kind becomes a JSON string.
    switch (f.kind) {
        case FieldKind::Real:
        case FieldKind::Int:
            return fieldText(s, r);
        case FieldKind::Flag:
            return fieldNumber(s, r) != 0 ? "true" : "false";
        case FieldKind::Colour:
            return "[" + fieldText(s, r) + "]";
        default:
            return json(fieldText(s, r));
    }
}

std::vector<std::string> splitWords(const std::string& line) {
    std::istringstream is(line);
    std::vector<std::string> w;
    std::string x;
    while (is >> x) w.push_back(x);
    return w;
}

std::string outOfRange(const std::string& what, double lo, double hi, const std::string& text) {
    char range[64];
    // %.17g writes the bounds in full, for example "from -1000000000 to 1000000000".
    std::snprintf(range, sizeof range, "from %.17g to %.17g", lo, hi);
    return what + " must be a number " + range + ": '" + text + "'";
}

// A number given to a command: the whole word must be a number, and it must lie in [lo, hi].
bool readArg(const std::string& text, double lo, double hi, const std::string& what, double& v, std::string& error) {
    v = readNumber(text);
    if (isWholeNumberText(text) && v >= lo && v <= hi) return true;
    error = outOfRange(what, lo, hi, text);
    return false;
}

// No control array of the game comes near this many entries.
constexpr double kMaxControlIndex = 9999;

// "Kavrek(3)" -> ("Kavrek", 3); "BOX_OK" -> ("BOX_OK", -1).
bool splitControlName(const std::string& text, std::string& name, int& index, std::string* error = nullptr) {
    // Without "(" the whole text is the name and the index is -1. "Kavrek(x)" and "Kavrek(3" fail
    // without setting error, so the caller writes a generic message; "Platine(10000)" fails with
    // the range message because it exceeds 9999.
    auto open = text.find('(');
    if (open == std::string::npos) {
        name = text;
        index = -1;
        return true;
    }
    // text has a "(", so it is not empty and back() is valid here.
    if (text.back() != ')') return false;
    std::string idx = text.substr(open + 1, text.size() - open - 2);
    if (!isWholeNumberText(idx)) return false;
    const double v = readNumber(idx);
    if (v < 0 || v > kMaxControlIndex) {
        if (error)
            *error = "control index must be a number from 0 to " + numText(kMaxControlIndex) + ": '" + text + "'";
        return false;
    }
    name = text.substr(0, open);
    index = static_cast<int>(v);
    return true;
}

// The longest run and the most timer steps one line may ask for; more is a typing error, and
// would keep the console busy for hours.
constexpr double kMaxRunMs = 1e12;  // some thirty years
constexpr double kMaxFires = 1e6;
constexpr double kMaxWholeField = 1e9;

class Console {
public:
    // game_ is declared after the objects it is given, so it is destroyed before them. The
    // scheduler belongs to the game, so the clock is linked to it only after the game exists.
    Console(std::ostream& out, std::ostream& err)
        : out_(out),
          err_(err),
          files_(QDir::currentPath()),
          picturesDir_(findDataFolder(QStringLiteral("Pictures"))),
          pictures_(picturesDir_) {
        // With clock seeding off, every run starts from seeds 1 and 2 until a seed command, so the
        // same script gives the same game.
        random_.setClockSeeding(false);
        visual_.setClockSeeding(false);
        Io io{&random_, &visual_, &clock_, &mouse_, &sound_, &files_, &events_};
        game_ = std::make_unique<Game>(io);
        clock_.scheduler = &game_->scheduler;
        game_->ui.setPictureStore(&pictures_);
        game_->ui.setTextPainter(&text_);
    }

    // Runs one line; false with a message on error.
    bool exec(const std::string& line, std::string& error);

private:
    std::ostream& out_;
    std::ostream& err_;
    Random random_{1}, visual_{2};
    GameTimeClock clock_;
    ScriptMouse mouse_;
    RecordingSound sound_;
    NoEvents events_;
    QtFileStore files_;
    QString picturesDir_;  // empty: not installed; a picture is then drawn without them
    bool picturesNoted_ = false;
    QtPictureStore pictures_;
    QtTextPainter text_;
    std::unique_ptr<Game> game_;
    GlanceOverlay glance_;  // what the window draws over the game; follows it line by line
    KeyboardFocus focus_;   // the keyboard's cursor, as the window keeps it
};

bool Console::exec(const std::string& rawLine, std::string& error) {
    // The overlay observes the game before every line, including blank ones, so it follows the
    // state as the window's overlay would.
    glance_.observe(*game_, game_->scheduler.now());
    std::string line = rawLine;
    // A trailing CR is dropped so that CRLF scripts work. Blank lines and lines starting with #
    // succeed without output.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    auto first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') return true;
    line = line.substr(first);
    std::vector<std::string> w = splitWords(line);
    const std::string& cmd = w[0];
    Game& g = *game_;
    // Skips the given number of words and exactly one separator after them, keeping the rest as
    // typed. For "set name  two words" with 2 it returns " two words", with the second space kept;
    // if the words run out it returns an empty text.
    auto restOfLine = [&](std::size_t words) {
        std::size_t pos = 0;
        for (std::size_t k = 0; k < words; ++k) {
            pos = line.find_first_not_of(" \t", pos);
            pos = line.find_first_of(" \t", pos);
            if (pos == std::string::npos) return std::string();
        }
        if (pos < line.size()) ++pos;  // exactly one separator belongs to the command
        return line.substr(pos);
    };
    auto needArgs = [&](std::size_t n) {
        if (w.size() < n + 1) {
            error = "'" + cmd + "' needs " + std::to_string(n) + " argument" + (n == 1 ? "" : "s");
            return false;
        }
        return true;
    };

    if (cmd == "seed") {
        if (!needArgs(1)) return false;
        double n;
        if (!readArg(w[1], 0, 9007199254740992.0, "the seed", n, error)) return false;  // every whole double
        // The visual stream gets a different seed, the game seed XORed with a fixed constant, so
        // the two streams do not repeat each other.
        auto v = static_cast<std::uint64_t>(std::llround(n));
        random_.seed(v);
        visual_.seed(v ^ 0x9E3779B97F4A7C15ull);
        return true;
    }
    if (cmd == "rand") {
        if (!needArgs(1)) return false;
        // Values are queued on the game's stream in order. A bad word ends the command, but the
        // words before it stay queued.
        for (std::size_t k = 1; k < w.size(); ++k) {
            double v = readNumber(w[k]);
            if (!isWholeNumberText(w[k]) || v < 0 || v >= 1) {
                error = "rand values must be numbers in [0, 1): '" + w[k] + "'";
                return false;
            }
            random_.queue(v);
        }
        return true;
    }
    if (cmd == "start") {
        focus_ = KeyboardFocus();
        programStart(g);
        return true;
    }
    if (cmd == "new") {
        // new optionally seeds first, then starts and continues the game. BOX_OK is clicked if it
        // has a handler; otherwise resumeFromScreen leaves the start screen.
        if (w.size() > 1 && !exec("seed " + w[1], error)) return false;
        focus_ = KeyboardFocus();
        programStart(g);
        g.click("Weiterspielen", -1);
        if (!g.click("BOX_OK", -1)) resumeFromScreen(g);
        return true;
    }
    if (cmd == "set") {
        if (!needArgs(1)) return false;  // an empty value sets an empty text
        auto ref = resolveField(w[1], &error);
        if (!ref) return false;
        const std::string value = restOfLine(2);
        // Whole numbers stay within what a save file keeps, so that rules adding a few days to a
        // day number cannot overflow.
        if (ref->info->kind == FieldKind::Int && std::fabs(readNumber(value)) > kMaxWholeField) {
            error = outOfRange(w[1], -kMaxWholeField, kMaxWholeField, value);
            return false;
        }
        return setFieldFromText(g.s, *ref, value, &error);
    }
    if (cmd == "get") {
        if (!needArgs(1)) return false;
        auto ref = resolveField(w[1], &error);
        if (!ref) return false;
        out_ << escapeText(fieldText(g.s, *ref)) << "\n";
        return true;
    }
    if (cmd == "call") {
        if (!needArgs(1)) return false;
        auto it = g.dispatch.routines.find(w[1]);
        if (it == g.dispatch.routines.end()) {
            error = "unknown routine '" + w[1] + "'";
            return false;
        }
        Args args(w.begin() + 2, w.end());
        // Arguments come from the third word on and are checked against the routine's minArgs;
        // extra arguments are passed along.
        if (static_cast<int>(args.size()) < it->second.minArgs) {
            error = "'" + w[1] + "' needs " + std::to_string(it->second.minArgs) + " arguments";
            return false;
        }
        g.call(w[1], args);
        return true;
    }
    if (cmd == "click") {
        if (!needArgs(1)) return false;
        std::string name;
        int index;
        if (!splitControlName(w[1], name, index, &error)) {
            if (error.empty()) error = "bad control name '" + w[1] + "'";
            return false;
        }
        if (!g.ui.find(name, index)) {
            error = "unknown control '" + w[1] + "'";
            return false;
        }
        // A check box counts as clicked even when no handler ran. Any other control without a
        // click handler is an error.
        if (!g.click(name, index) && g.ui.find(name, index)->kind != ControlKind::CheckBox) {
            error = "control '" + w[1] + "' does nothing when clicked";
            return false;
        }
        return true;
    }
    if (cmd == "mouse") {
        if (!needArgs(2)) return false;
        double x, y;
        if (!readArg(w[1], -32768, 32767, "the mouse position", x, error) ||
            !readArg(w[2], -32768, 32767, "the mouse position", y, error))
            return false;
        mouse_.px = roundToInt(x);
        mouse_.py = roundToInt(y);
        return true;
    }
    if (cmd == "fire") {
        if (!needArgs(1)) return false;
        TimerId id;
        if (!g.ui.findTimer(w[1], &id)) {
            error = "unknown timer '" + w[1] + "'";
            return false;
        }
        double n = 1;
        if (w.size() > 2 && !readArg(w[2], 0, kMaxFires, "the number of timer steps", n, error)) return false;
        // The count is rounded and may be 0. sync afterwards brings the scheduler in line with the
        // timers that the steps changed.
        for (int k = 0, count = roundToInt(n); k < count; ++k) g.fireTimer(id);
        g.scheduler.sync(g.ui);
        return true;
    }
    if (cmd == "run") {
        if (!needArgs(1)) return false;
        double ms = readNumber(w[1]);
        // A negative time gets its own message first. readArg then checks the text is a whole
        // number no larger than kMaxRunMs, and the time is cut to whole milliseconds.
        if (ms < 0) {
            error = "run needs a time of 0 ms or more";
            return false;
        }
        if (!readArg(w[1], 0, kMaxRunMs, "the time in ms", ms, error)) return false;
        // Wall milliseconds: at a game speed above 1 they hold more game time.
        g.scheduler.advanceWall(g.ui, static_cast<double>(static_cast<long long>(ms)),
                                [&g](TimerId t) { g.fireTimer(t); });
        return true;
    }
    if (cmd == "speed") {
        if (!needArgs(1)) return false;
        // Only the exact words 1, 2 and 4 are accepted, so "2.0" is refused.
        if (w[1] != "1" && w[1] != "2" && w[1] != "4") {
            error = "speed takes 1, 2 or 4: '" + w[1] + "'";
            return false;
        }
        g.scheduler.setTimeScale(readNumber(w[1]));
        return true;
    }
    if (cmd == "key") {
        // A key as the window takes it: the same action, refused the same way. What only the
        // window has (full screen, its other windows, the sound's volume, the handbook) does
        // nothing here.
        if (!needArgs(1)) return false;
        if (!isKeyName(w[1]) && !isFocusKeyName(w[1])) {
            error = "unknown key '" + w[1] + "'";
            return false;
        }
        // The arrows, Tab and Enter on what has the focus; the rest as the window's keys.
        if (focusKey(g, focus_, w[1]) != FocusOutcome::NotMine) return true;
        const std::optional<PlayerAction> action = actionForKey(g, w[1]);
        if (!action) return true;
        const ActionOutcome outcome = runAction(g, *action);
        // A restart gives a new game, so the overlay and the keyboard cursor are reset with it.
        if (outcome == ActionOutcome::Restarted) {
            glance_ = GlanceOverlay();
            focus_ = KeyboardFocus();
        }
        // Of the window's own actions, only saving and the speed steps have a console form; the
        // others do nothing.
        if (outcome != ActionOutcome::ForWindow) return true;
        if (*action == PlayerAction::Save) out_ << saveWhilePlaying(g).message() << "\n";
        if (*action == PlayerAction::Faster || *action == PlayerAction::Slower)
            g.scheduler.setTimeScale(
                stepSpeed(static_cast<int>(g.scheduler.timeScale()), *action == PlayerAction::Faster));
        return true;
    }
    if (cmd == "control") {
        if (!needArgs(1)) return false;
        // Timers are looked up first, so a timer's name hides a control with the same name.
        if (const TimerCtl* t = g.ui.findTimer(w[1])) {
            out_ << "{\"enabled\":" << (t->enabled ? "true" : "false") << ",\"interval\":" << t->interval << "}\n";
            return true;
        }
        std::string name;
        int index;
        // A malformed name or an unknown control both give null. error is only set by the range
        // check on the index, so the generic message covers the rest.
        Control* c = splitControlName(w[1], name, index, &error) ? g.ui.find(name, index) : nullptr;
        if (!c) {
            if (error.empty()) error = "unknown control '" + w[1] + "'";
            return false;
        }
        out_ << "{\"visible\":" << (c->visible ? "true" : "false") << ",\"enabled\":" << (c->enabled ? "true" : "false")
             << ",\"left\":" << c->left << ",\"top\":" << c->top << ",\"width\":" << c->width
             << ",\"height\":" << c->height << ",\"caption\":" << json(c->caption)
             << ",\"tooltip\":" << json(c->tooltip) << ",\"tag\":" << json(c->tag)
             << ",\"picture\":" << json(c->pictureText()) << ",\"foreColor\":[" << c->foreColor.r << ","
             << c->foreColor.g << "," << c->foreColor.b << "]";
        if (c->kind == ControlKind::CheckBox) out_ << ",\"value\":" << (c->checked ? 1 : 0);
        out_ << "}\n";
        return true;
    }
    if (cmd == "focus") {
        // What the keyboard's Enter would press now; an empty line before the focus was moved.
        const Control* c = focusedControl(g, focus_);
        // A control in an array prints as Name(3), a single one as Name.
        out_ << (c ? (c->index >= 0 ? c->name + "(" + std::to_string(c->index) + ")" : c->name) : std::string())
             << "\n";
        return true;
    }
    if (cmd == "lang") {
        // The language of every text from now on; the room names of the running game follow.
        if (!needArgs(1)) return false;
        // Extra words or an unknown language list the known languages. After a change,
        // relabelCatalogue renames the rooms of the running game.
        if (w.size() > 2 || !useLanguage(w[1])) {
            std::string known;
            for (const std::string& l : textLanguages()) known += (known.empty() ? "" : ", ") + l;
            error = "lang takes one of: " + known;
            return false;
        }
        relabelCatalogue(g.s);
        return true;
    }
    if (cmd == "notes") {
        // What the start screen says beside the controls: files that were there but not read.
        for (const std::string& n : g.ui.startNotes) out_ << n << "\n";
        return true;
    }
    if (cmd == "log") {
        // The newest N entries, oldest first: day, kind, and the subject or the first line.
        double n = 10;
        if (w.size() > 2 || (w.size() == 2 && !readArg(w[1], 0, 1e9, "the count", n, error))) {
            if (error.empty()) error = "log takes at most a count";
            return false;
        }
        const auto& e = g.journal.entries();
        // The count is cut to a whole number and to the log's size. With 25 entries and a count of
        // 10, entries 15 to 24 are printed.
        const std::size_t count = std::min(e.size(), static_cast<std::size_t>(n));
        for (std::size_t k = e.size() - count; k < e.size(); ++k) {
            std::string text = e[k].subject.empty() ? e[k].body : e[k].subject;
            // Only the first line of the subject or body is printed.
            const auto cut = text.find_first_of("\r\n");
            if (cut != std::string::npos) text.erase(cut);
            out_ << e[k].day << "\t" << entryKindName(e[k].kind) << "\t" << text << "\n";
        }
        return true;
    }
    if (cmd == "history") {
        if (!needArgs(1)) return false;
        const int series = historySeriesIndex(w[1]);
        if (series < 0) {
            error = "unknown series '" + w[1] + "'";
            return false;
        }
        double n = 10;
        if (w.size() > 3 || (w.size() == 3 && !readArg(w[2], 0, 1e9, "the count", n, error))) {
            if (error.empty()) error = "history takes a series and at most a count";
            return false;
        }
        const auto& x = g.history.samples();
        // The same window as log: with a count of 3 and 20 samples, samples 17 to 19 print as day
        // and value.
        const std::size_t count = std::min(x.size(), static_cast<std::size_t>(n));
        for (std::size_t k = x.size() - count; k < x.size(); ++k)
            out_ << x[k].day << "\t" << numText(x[k].v[series]) << "\n";
        return true;
    }
    if (cmd == "ledger") {
        // The trust changes of one game year (default: the current one) summed per cause.
        double year = TrustLedger::yearOf(g.s.dayCount);
        if (w.size() > 2 || (w.size() == 2 && !readArg(w[1], 1, 1e6, "the year", year, error))) {
            if (error.empty()) error = "ledger takes at most a year";
            return false;
        }
        for (const auto& [cause, sum] : g.journal.ledger.year(static_cast<int>(year)))
            out_ << cause << "\t" << numText(std::round(sum * 1000) / 1000) << "\n";
        return true;
    }
    if (cmd == "sounds") {
        std::string joined;
        for (const auto& f : sound_.started) joined += (joined.empty() ? "" : " ") + f;
        sound_.started.clear();
        out_ << joined << "\n";
        return true;
    }
    if (cmd == "dump") {
        // "dump rules" leaves out the view fields: what a change of looks alone can move.
        const bool rulesOnly = w.size() > 1 && w[1] == "rules";
        // Only "dump" and "dump rules" are valid; any other word or a third word is an error.
        if (w.size() > 2 || (w.size() > 1 && !rulesOnly)) {
            error = "dump takes nothing or 'rules'";
            return false;
        }
        std::string o = "{";
        bool firstField = true;
        // Fields are written in registry order. Arrays list every index from lo to hi, and other
        // fields use index 0.
        for (const FieldInfo& f : fieldRegistry()) {
            if (rulesOnly && f.group == FieldGroup::View) continue;
            o += (firstField ? "\"" : ",\"") + std::string(f.name) + "\":";
            firstField = false;
            if (!f.isArray) {
                o += jsonValue(g.s, f, 0);
                continue;
            }
            o += "[";
            for (int i = f.lo; i <= f.hi; ++i) o += (i > f.lo ? "," : "") + jsonValue(g.s, f, i);
            o += "]";
        }
        out_ << o << "}\n";
        return true;
    }
    if (cmd == "save" || cmd == "load") {
        // Saving and loading go through registered routines, so the command fails while these are
        // not registered.
        const char* routine = cmd == "save" ? "saveGame" : "loadGame";
        auto it = g.dispatch.routines.find(routine);
        if (it == g.dispatch.routines.end()) {
            error = "the save file is not built yet";
            return false;
        }
        g.call(routine, {});
        return true;
    }
    if (cmd == "autosave") {
        if (!needArgs(1)) return false;
        double days = readNumber(w[1]);
        // The day count must be a whole number from 0 to a million. Resetting daysSinceSave starts
        // the count to the next autosave again.
        if (!isWholeNumberText(w[1]) || days < 0 || days != std::floor(days) || days > 1e6) {
            error = "autosave needs a whole number of days, 0 for off: '" + w[1] + "'";
            return false;
        }
        g.saving.autosaveDays = static_cast<int>(days);
        g.saving.daysSinceSave = 0;
        return true;
    }
    if (cmd == "quicksave") {
        out_ << saveWhilePlaying(g).message() << "\n";
        return true;
    }
    if (cmd == "pixels") {
        if (w.size() != 2 || (w[1] != "on" && w[1] != "off")) {
            error = "pixels takes 'on' or 'off'";
            return false;
        }
        g.ui.setPixels(w[1] == "on");
        return true;
    }
    if (cmd == "png") {
        // The path is the rest of the line, so it may contain spaces.
        std::string path = restOfLine(1);
        if (path.empty()) {
            error = "png needs a file path";
            return false;
        }
        // A missing picture folder is reported once per run; the render goes ahead without the
        // pictures.
        if (picturesDir_.isEmpty() && !picturesNoted_) {
            err_ << missingDataMessage(QStringLiteral("Pictures")).toStdString() << "\n";
            picturesNoted_ = true;
        }
        QImage img = renderWindow(g.ui);
        // The overlay observes the game again before painting, so its state matches the rendered
        // window.
        glance_.observe(g, g.scheduler.now());
        {
            QPainter p(&img);
            glance_.paint(p, g, g.scheduler.now());
            // The keyboard's cursor, once it has been moved, as the window draws it.
            if (const Control* c = focusedControl(g, focus_))
                paintFocusFrame(p, windowRect(g.ui, *c).adjusted(-3, -3, 3, 3));
        }
        if (!img.save(QString::fromStdString(path), "PNG")) {
            error = "could not write '" + path + "'";
            return false;
        }
        return true;
    }
    error = "unknown command '" + cmd + "'";
    return false;
}

}  // namespace

int runConsole(std::istream& in, std::ostream& out, std::ostream& err) {
    Console console(out, err);
    std::string line, error;
    int lineNo = 0;
    bool failed = false;
    // Every line runs even after a failure, so one run reports every bad line.
    while (std::getline(in, line)) {
        ++lineNo;
        error.clear();
        if (!console.exec(line, error)) {
            failed = true;
            // Output is flushed before each error, so printed results and error messages keep
            // their order when both go to one terminal.
            out.flush();
            err << "line " << lineNo << ": " << error << "\n";
        }
    }
    out.flush();
    return failed ? 1 : 0;
}
