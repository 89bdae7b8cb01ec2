#include "game/keyboard_focus.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "record/identities.h"
#include "window/game.h"

namespace {

bool shown(const WindowModel& ui, const Control* c) {
    const auto& all = ui.controls();
    while (c) {
        if (!c->visible) return false;
        if (c->parent < 0 || c->parent >= static_cast<int>(all.size())) return true;
        c = all[static_cast<std::size_t>(c->parent)].get();
    }
    return false;
}

// What a mouse click could press: shown, enabled and with a handler.
bool pressable(const Game& g, const Control* c) {
    return c && c->enabled && shown(g.ui, c) &&
           (g.dispatch.clicks.count(c->name) != 0 || c->kind == ControlKind::CheckBox);
}

std::string keyOf(const Control& c) { return c.index >= 0 ? c.name + "(" + std::to_string(c.index) + ")" : c.name; }

const Control* byKey(const Game& g, const std::string& key) { return key.empty() ? nullptr : g.ui.find(key); }

// The message screen and the final question: while one is up the game waits for an answer.
const Control* openMessage(const Game& g) {
    for (const char* name : {"LastQuestion", "Screen"})
        if (const Control* c = g.ui.find(name); c && shown(g.ui, c)) return c;
    return nullptr;
}

bool inside(const WindowModel& ui, const Control& c, const Control& outer) {
    for (int p = c.parent; p >= 0 && p < static_cast<int>(ui.controls().size());
         p = ui.controls()[static_cast<std::size_t>(p)]->parent)
        if (ui.controls()[static_cast<std::size_t>(p)].get() == &outer) return true;
    return false;
}

// The open message's buttons from left to right.
std::vector<const Control*> messageButtons(const Game& g, const Control& message) {
    std::vector<const Control*> out;
    for (const auto& c : g.ui.controls())
        if (c->kind != ControlKind::Label && inside(g.ui, *c, message) && pressable(g, c.get())) out.push_back(c.get());
    std::stable_sort(out.begin(), out.end(), [](const Control* a, const Control* b) { return a->left < b->left; });
    return out;
}

// The room list from top to bottom.
std::vector<const Control*> listEntries(const Game& g) {
    std::vector<const Control*> out;
    for (int t = 1; t <= kLastType; ++t)
        if (pressable(g, g.ui.lbutton[static_cast<std::size_t>(t)]))
            out.push_back(g.ui.lbutton[static_cast<std::size_t>(t)]);
    std::stable_sort(out.begin(), out.end(), [](const Control* a, const Control* b) { return a->top < b->top; });
    return out;
}

// The buttons beside the list and the AI's console with its emergency buttons, top to bottom.
std::vector<const Control*> sideButtons(const Game& g) {
    std::vector<const Control*> out;
    for (const char* name : {"PauseGame", "ScrapRoom", "Research", "KI_Controll"}) {
        const Control* c = g.ui.find(name);
        // The research button lies beneath the Labor entry until that entry goes.
        if (std::string(name) == "Research" && shown(g.ui, g.ui.lbutton[12])) continue;
        if (pressable(g, c)) out.push_back(c);
    }
    std::vector<const Control*> admin;
    for (const Control* c : g.ui.kiButton)
        if (pressable(g, c)) admin.push_back(c);
    std::stable_sort(admin.begin(), admin.end(), [](const Control* a, const Control* b) { return a->top < b->top; });
    out.insert(out.end(), admin.begin(), admin.end());
    return out;
}

bool anySlotShown(const Game& g) {
    return std::any_of(g.ui.kavrek.begin(), g.ui.kavrek.end(), [&](const Control* c) { return shown(g.ui, c); });
}

int levelOf(int k) { return k < kFirstFloodSlot ? k / 9 : 6; }
int firstOfLevel(int level) { return level * 9; }
int lastOfLevel(int level) { return level < 6 ? level * 9 + 8 : kLastSlot; }

// The slot an arrow leads to: along the level, or to the tile of the next level that stands
// nearest beneath or above (the short bottom level is reached from every column).
int slotStep(const Game& g, int k, const std::string& key) {
    const int level = levelOf(k);
    if (key == "Left") return k > firstOfLevel(level) ? k - 1 : k;
    if (key == "Right") return k < lastOfLevel(level) ? k + 1 : k;
    const int to = level + (key == "Down" ? 1 : -1);
    if (to < 0 || to > 6) return k;
    const Control& from = *g.ui.kavrek[static_cast<std::size_t>(k)];
    int best = k, bestDistance = 0;
    for (int j = firstOfLevel(to); j <= lastOfLevel(to); ++j) {
        const int d = std::abs(g.ui.kavrek[static_cast<std::size_t>(j)]->left - from.left);
        if (best == k || d < bestDistance) {
            best = j;
            bestDistance = d;
        }
    }
    return best;
}

const Control* defaultMessageButton(const Game& g, const std::vector<const Control*>& buttons) {
    // As Enter always chose: the plain Ok, then what the message offers; never tearing down or
    // stopping by accident, so else the cancelling button. The research menu starts on its
    // leafing button.
    for (const char* name : {"BOX_OK", "BOX_BUILD", "BOX_REPAIR", "BOX_RESEARCH", "BOX_NOTFALL", "BOX_CANCEL",
                             "ProjektPlus", "CloseScreen"}) {
        const Control* c = g.ui.find(name);
        if (std::find(buttons.begin(), buttons.end(), c) != buttons.end()) return c;
    }
    return buttons.empty() ? nullptr : buttons.front();
}

const Control* kept(const std::vector<const Control*>& entries, const Control* c) {
    return std::find(entries.begin(), entries.end(), c) != entries.end() ? c : nullptr;
}

const Control* stepIn(const std::vector<const Control*>& entries, const Control* at, int by, bool wrap) {
    if (entries.empty()) return nullptr;
    auto it = std::find(entries.begin(), entries.end(), at);
    if (it == entries.end()) return entries.front();
    const int n = static_cast<int>(entries.size());
    int i = static_cast<int>(it - entries.begin()) + by;
    i = wrap ? (i % n + n) % n : std::clamp(i, 0, n - 1);
    return entries[static_cast<std::size_t>(i)];
}

// Brings the remembered focus up to date with what is on the screen now.
void follow(const Game& g, KeyboardFocus& f) {
    const Control* message = openMessage(g);
    if (message) {
        const std::vector<const Control*> buttons = messageButtons(g, *message);
        if (!f.inMessage || !kept(buttons, byKey(g, f.messageEntry))) {
            const Control* d = defaultMessageButton(g, buttons);
            f.messageEntry = d ? keyOf(*d) : std::string();
        }
        f.inMessage = true;
        return;
    }
    f.inMessage = false;
    f.messageEntry.clear();
}

std::string& entryOf(KeyboardFocus& f) { return f.area == FocusArea::List ? f.listEntry : f.buttonEntry; }

std::vector<const Control*> entriesOf(const Game& g, FocusArea a) {
    return a == FocusArea::List ? listEntries(g) : sideButtons(g);
}

bool areaOpen(const Game& g, FocusArea a) { return a == FocusArea::Slots ? anySlotShown(g) : !entriesOf(g, a).empty(); }

}  // namespace

bool isFocusKeyName(const std::string& key) {
    for (const char* k : {"Left", "Right", "Up", "Down", "Tab", "Backtab"})
        if (key == k) return true;
    return false;
}

const Control* focusedControl(const Game& g, KeyboardFocus& f) {
    if (!f.engaged) return nullptr;
    follow(g, f);
    if (f.inMessage) return byKey(g, f.messageEntry);
    if (f.area == FocusArea::Slots) {
        const Control* tile = g.ui.kavrek[static_cast<std::size_t>(std::clamp(f.slot, 0, kLastSlot))];
        return shown(g.ui, tile) ? tile : nullptr;
    }
    return kept(entriesOf(g, f.area), byKey(g, entryOf(f)));
}

FocusOutcome focusKey(Game& g, KeyboardFocus& f, const std::string& key) {
    if (key == "Return") {
        const Control* c = focusedControl(g, f);
        if (!pressable(g, c)) return FocusOutcome::NotMine;
        g.click(c->name, c->index);
        return FocusOutcome::Pressed;
    }
    if (!isFocusKeyName(key)) return FocusOutcome::NotMine;
    f.engaged = true;
    follow(g, f);
    if (f.inMessage) {
        // Every key moves along the message's buttons; Tab goes round.
        const std::vector<const Control*> buttons = messageButtons(g, *openMessage(g));
        const int by = key == "Left" || key == "Up" || key == "Backtab" ? -1 : 1;
        if (const Control* c = stepIn(buttons, byKey(g, f.messageEntry), by, key == "Tab" || key == "Backtab"))
            f.messageEntry = keyOf(*c);
        return FocusOutcome::Moved;
    }
    if (key == "Tab" || key == "Backtab") {
        constexpr FocusArea order[] = {FocusArea::Slots, FocusArea::List, FocusArea::Buttons};
        const int at = static_cast<int>(f.area);
        for (int step = 1; step <= 3; ++step) {
            const FocusArea next = order[((key == "Tab" ? at + step : at - step) % 3 + 3) % 3];
            if (!areaOpen(g, next)) continue;
            f.area = next;
            break;
        }
        if (f.area != FocusArea::Slots) {
            const std::vector<const Control*> entries = entriesOf(g, f.area);
            if (!kept(entries, byKey(g, entryOf(f)))) entryOf(f) = entries.empty() ? "" : keyOf(*entries.front());
        }
        return FocusOutcome::Moved;
    }
    if (f.area == FocusArea::Slots) {
        // The first arrow shows the cursor and moves it: from the first slot, Right is the second.
        if (anySlotShown(g)) f.slot = slotStep(g, std::clamp(f.slot, 0, kLastSlot), key);
        return FocusOutcome::Moved;
    }
    const std::vector<const Control*> entries = entriesOf(g, f.area);
    const int by = key == "Left" || key == "Up" ? -1 : 1;
    if (const Control* c = stepIn(entries, byKey(g, entryOf(f)), by, false)) entryOf(f) = keyOf(*c);
    return FocusOutcome::Moved;
}
