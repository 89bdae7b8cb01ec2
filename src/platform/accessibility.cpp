/*
 * Exposes a window whose controls are painted, not widgets, to Qt accessibility. The installed
 * factory gives each GameWindow a WindowInterface. It lists the window's own widget children first
 * and then one PaintedInterface for each entry that paintedItems returns. Each PaintedInterface
 * stores only the window and a control key, and every question re-reads paintedItems and looks up
 * its key. A control that is hidden therefore makes its interface invalid instead of stale. The
 * window registers one interface per key and reuses it, and announceFocus raises a focus event for
 * whichever painted item holds the keyboard focus.
 */
#include "platform/accessibility.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <map>
#include <optional>

#include "platform/game_window.h"
#include "platform/window_painter.h"
#include "record/convert.h"
#include "record/game_data.h"
#include "window/glance.h"

namespace {

// Indexed controls get "Name(index)", for example "Kavrek(11)", and others keep their plain name.
// Interfaces are matched by this key, so it has to tell controls apart.
std::string keyOf(const Control& c) { return c.index >= 0 ? c.name + "(" + std::to_string(c.index) + ")" : c.name; }

// Fixed states map straight to a text, and Empty gives "" so slotName adds nothing. Any other
// state counts as working: "idle", with the lacking input, if the slot appears in idle, otherwise
// "running".
std::string slotStatus(const Game& g, int k, const std::vector<IdleRoom>& idle) {
    const GameState& s = g.s;
    switch (s.slotState[k]) {
        case SlotState::Empty:
            return "";
        case SlotState::Awake:
            return gameText("access.slot.chosen");
        case SlotState::Construct:
            return gameText("access.slot.building", {{"days", numText(s.slotDaysLeft[k])}});
        case SlotState::Destroyed:
            return gameText("access.slot.destroyed");
        case SlotState::Burned:
            return gameText("access.slot.burned");
        case SlotState::Sleep:
            return gameText("access.slot.off");
        default:
            break;
    }
    for (const IdleRoom& r : idle)
        if (r.slot == k) return gameText("access.slot.idle", {{"lack", lackText(r.lack)}});
    return gameText("access.slot.running");
}

// Slots are spoken 1-based, so k = 0 reads as number 1. A type outside 1..kLastType is spoken as
// an empty room, and a non-empty status follows after a comma.
QString slotName(const Game& g, int k, const std::vector<IdleRoom>& idle) {
    const GameState& s = g.s;
    const int t = s.slotType[k];
    const std::string room = t > 0 && t <= kLastType ? s.typeName[t] : gameText("access.slot.empty");
    std::string text = gameText("access.slot.name", {{"number", std::to_string(k + 1)}, {"room", room}});
    const std::string status = slotStatus(g, k, idle);
    if (!status.empty()) text += ", " + status;
    return QString::fromStdString(text);
}

// Our words for the buttons that show a picture only.
std::string ownButtonName(const std::string& name) {
    // Any name not listed here comes back unchanged, so the control's internal name is spoken.
    if (name == "PauseGame") return gameText("access.button.PauseGame");
    if (name == "ScrapRoom") return gameText("access.button.ScrapRoom");
    if (name == "Research") return gameText("access.button.Research");
    if (name == "KI_Controll") return gameText("access.button.KI_Controll");
    if (name == "CloseScreen") return gameText("access.button.CloseScreen");
    if (name == "ProjektPlus") return gameText("access.button.ProjektPlus");
    if (name == "ProjektMinus") return gameText("access.button.ProjektMinus");
    if (name == "BrainSleep") return gameText("access.button.BrainSleep");
    if (name == "BrainDead") return gameText("access.button.BrainDead");
    return name;
}

// A button's own words, else its tooltip, else ours.
QString buttonName(const Control& c) {
    if (!c.caption.empty()) return QString::fromStdString(c.caption);
    if (!c.tooltip.empty()) return QString::fromStdString(c.tooltip);
    return QString::fromStdString(ownButtonName(c.name));
}

// Buttons of both message panels. paintedItems lists only those whose parent is the panel
// currently being read.
constexpr const char* kMessageButtons[] = {"BOX_OK",      "BOX_BUILD",    "BOX_REPAIR", "BOX_DESTROY",  "BOX_STOP",
                                           "BOX_NOTFALL", "BOX_RESEARCH", "BOX_CANCEL", "ProjektMinus", "ProjektPlus",
                                           "CloseScreen", "BrainSleep",   "BrainDead"};

// windowRect reports visibility through shown, and an empty rectangle also counts as not shown. r
// is written in either case.
bool shownOnScreen(const WindowModel& ui, const Control& c, QRect* r) {
    bool shown = false;
    *r = windowRect(ui, c, &shown);
    return shown && !r->isEmpty();
}

// The interface of one painted control, found again by its key on every question.
class PaintedInterface : public QAccessibleInterface {
public:
    // window_ is a QPointer, so it becomes null when the window is destroyed. From then on isValid
    // is false and every query answers empty.
    PaintedInterface(GameWindow* w, std::string key) : window_(w), key_(std::move(key)) {}

    // Also false once the control is no longer in paintedItems, for example after it was hidden.
    bool isValid() const override { return window_ && item().has_value(); }
    // No QObject stands behind a painted control.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return window_ ? window_->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(window_); }
    // Painted controls are leaves with no children.
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        const std::optional<PaintedItem> i = item();
        if (!i) return {};
        if (t == QAccessible::Name) return i->name;
        if (t == QAccessible::Value) return i->value;
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        const std::optional<PaintedItem> i = item();
        if (!i || !window_) return {};
        // The item's rectangle is in game pixels. fit() converts it to widget coordinates, and
        // mapToGlobal then turns it into the screen coordinates Qt expects.
        const QRect r = window_->fit().toWidget(i->rect);
        return QRect(window_->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override {
        const std::optional<PaintedItem> i = item();
        return i ? i->role : QAccessible::NoRole;
    }
    QAccessible::State state() const override {
        QAccessible::State st;
        const std::optional<PaintedItem> i = item();
        if (!i) {
            st.invalid = true;
            return st;
        }
        // Gauges and message panels are only read, never focused. Every other role can take focus.
        st.focusable = i->role != QAccessible::Indicator && i->role != QAccessible::Dialog;
        st.focused = i->focused;
        st.disabled = !i->enabled;
        return st;
    }
    const std::string& key() const { return key_; }

private:
    // Rebuilds the whole painted list on every call and returns a copy of the entry with this key.
    std::optional<PaintedItem> item() const {
        if (!window_) return std::nullopt;
        for (PaintedItem& i : paintedItems(*window_))
            if (i.key == key_) return i;
        return std::nullopt;
    }
    QPointer<GameWindow> window_;
    std::string key_;
};

// The window: its own widgets (the menu bar) first, then the painted controls.
class WindowInterface : public QAccessibleWidget {
public:
    explicit WindowInterface(GameWindow* w) : QAccessibleWidget(w, QAccessible::Client) {}
    // Frees every painted interface this window registered, by its stored id.
    ~WindowInterface() override {
        for (auto& [key, id] : ids_) QAccessible::deleteAccessibleInterface(id);
    }

    // The count follows the current screen, so it changes between calls as controls appear or
    // disappear.
    int childCount() const override {
        return QAccessibleWidget::childCount() + static_cast<int>(paintedItems(*game()).size());
    }
    // Indices below the widget count go to Qt's own children. Example: with one own child, index 3
    // maps to items[2]. An index past the end gives nullptr.
    QAccessibleInterface* child(int index) const override {
        const int own = QAccessibleWidget::childCount();
        if (index < own) return QAccessibleWidget::child(index);
        const std::vector<PaintedItem> items = paintedItems(*game());
        const auto i = static_cast<std::size_t>(index - own);
        return i < items.size() ? painted(items[i].key) : nullptr;
    }
    // Finds the key registered for this interface and then its current position. A painted child
    // that is no longer shown gives -1. Non-painted children are left to the widget.
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (const auto& [key, id] : ids_) {
            if (QAccessible::accessibleInterface(id) != child) continue;
            const std::vector<PaintedItem> items = paintedItems(*game());
            for (std::size_t i = 0; i < items.size(); ++i)
                if (items[i].key == key) return QAccessibleWidget::childCount() + static_cast<int>(i);
            return -1;
        }
        return QAccessibleWidget::indexOfChild(child);
    }
    // The first painted item flagged as focused wins. Otherwise the widget's own focus is
    // reported.
    QAccessibleInterface* focusChild() const override {
        for (const PaintedItem& i : paintedItems(*game()))
            if (i.focused) return painted(i.key);
        return QAccessibleWidget::focusChild();
    }
    // Converts global coordinates to widget coordinates and then to game coordinates. Outside the
    // game area toModel gives nothing and the widget is asked instead. Searching backwards lets
    // the message and its buttons, which are added last, win over whatever lies beneath them.
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint at = game()->mapFromGlobal(QPoint(x, y));
        const std::optional<QPoint> model = game()->fit().toModel(QPointF(at));
        if (model) {
            const std::vector<PaintedItem> items = paintedItems(*game());
            // The message lies over everything; its buttons over the message.
            for (auto it = items.rbegin(); it != items.rend(); ++it)
                if (it->rect.contains(*model)) return painted(it->key);
        }
        return QAccessibleWidget::childAt(x, y);
    }
    // Reuses the interface registered for a key while Qt still knows its id. Otherwise it creates
    // and registers a new one and replaces the stored id. ids_ is mutable because const queries
    // register interfaces.
    QAccessibleInterface* painted(const std::string& key) const {
        auto it = ids_.find(key);
        if (it != ids_.end())
            if (QAccessibleInterface* iface = QAccessible::accessibleInterface(it->second)) return iface;
        auto* iface = new PaintedInterface(game(), key);
        ids_[key] = QAccessible::registerAccessibleInterface(iface);
        return iface;
    }

private:
    // widget() is the GameWindow passed in by the factory.
    GameWindow* game() const { return static_cast<GameWindow*>(widget()); }
    mutable std::map<std::string, QAccessible::Id> ids_;
};

// GameWindow has no meta object of its own: Qt asks by the class name of QWidget.
QAccessibleInterface* factory(const QString&, QObject* object) {
    // Any other object gets nullptr, which leaves it to Qt's other factories.
    if (auto* w = dynamic_cast<GameWindow*>(object)) return new WindowInterface(w);
    return nullptr;
}

}  // namespace

// Order: room slots, list entries, main buttons, AI buttons, gauges, then each open message
// followed by its buttons. add skips hidden or empty-area controls. Focus is decided by comparing
// control addresses.
std::vector<PaintedItem> paintedItems(GameWindow& w) {
    Game& g = w.game();
    const WindowModel& ui = g.ui;
    const Control* focus = focusedControl(g, w.keyboardFocus());
    std::vector<PaintedItem> out;
    auto add = [&](const Control& c, QString name, QAccessible::Role role, QString value = {}) {
        QRect r;
        if (!shownOnScreen(ui, c, &r)) return;
        out.push_back({keyOf(c), std::move(name), role, std::move(value), r, &c == focus, c.enabled});
    };
    const std::vector<IdleRoom> idle = idleRooms(g);
    // Idle rooms are computed once and shared by all slot names.
    for (int k = 0; k <= kLastSlot; ++k) add(*ui.kavrek[k], slotName(g, k, idle), QAccessible::Button);
    for (int t = 1; t <= kLastType; ++t) {
        const Control& c = *ui.lbutton[t];
        add(c, c.caption.empty() ? QString::fromStdString(g.s.typeName[t]) : QString::fromStdString(c.caption),
            QAccessible::ListItem);
    }
    for (const char* name : {"PauseGame", "ScrapRoom", "Research", "KI_Controll"})
        if (const Control* c = ui.find(name)) add(*c, buttonName(*c), QAccessible::Button);
    for (const Control* c : ui.kiButton) add(*c, QString::fromStdString(c->caption), QAccessible::Button);
    for (const Control* c : ui.display) {
        // The gauge's tooltip holds its reading; its first line names it.
        const QString tip = QString::fromStdString(c->tooltip);
        const QString name =
            QString::fromStdString(gameText("access.gauge", {{"number", std::to_string(c->index + 1)}}));
        // Example: a tooltip of "A\nB" gives the name "A" and the value "A\nB". Without a tooltip,
        // the gauge gets a numbered name, 1-based.
        add(*c, tip.isEmpty() ? name : tip.section(QLatin1Char('\n'), 0, 0), QAccessible::Indicator, tip);
    }
    for (const char* message : {"Screen", "LastQuestion"}) {
        const Control* m = ui.find(message);
        if (!m) continue;
        // "Screen" shows its text in "ScreenLabel", while "LastQuestion" carries its text itself.
        const Control* label = ui.find(std::string(message) == "Screen" ? "ScreenLabel" : "LastQuestion");
        QString text = label ? QString::fromStdString(label->caption) : QString();
        // "\r\n" is replaced first, so each pair becomes one newline rather than two.
        text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        add(*m, text.trimmed().isEmpty() ? QString::fromStdString(gameText("access.message")) : text.trimmed(),
            QAccessible::Dialog);
        // Only buttons whose parent control is this panel are read with it.
        for (const char* name : kMessageButtons)
            if (const Control* c = ui.find(name);
                c && c->parent >= 0 && ui.controls()[static_cast<std::size_t>(c->parent)].get() == m)
                add(*c, buttonName(*c), QAccessible::Button);
    }
    return out;
}

// Registers the factory through which Qt obtains the GameWindow's interface.
void installGameAccessibility() { QAccessible::installFactory(factory); }

// Does nothing when no assistive technology is listening, or when no painted item has focus and
// the window reports itself.
void announceFocus(GameWindow& w) {
    if (!QAccessible::isActive()) return;
    QAccessibleInterface* win = QAccessible::queryAccessibleInterface(&w);
    QAccessibleInterface* focus = win ? win->focusChild() : nullptr;
    if (!focus || focus == win) return;
    QAccessibleEvent e(focus, QAccessible::Focus);
    QAccessible::updateAccessibility(&e);
}
