/*
 * Builds the game window's menu bar: the game, view, settings and help menus, whose entries call
 * into GameWindow. Entries tied to a PlayerAction go through gameEntry(), which records them in
 * actions_ and runs window_->doAction. Speeds, autosave intervals, languages and scale modes are
 * radio groups kept in their own maps or members. refresh() is where state is read back: it
 * enables each action by actionAllowed and sets checks, sliders and labels from the window's
 * settings. It runs at construction, after every action entry, and whenever a menu is about to
 * open. Closing a menu hands the focus back to the window. The file also shows the non-modal
 * handbook, shortcuts and about pages.
 */
#include "platform/menu_bar.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimer>
#include <QWidgetAction>

#include "platform/advice_window.h"
#include "platform/game_window.h"
#include "platform/keys_dialog.h"
#include "platform/ui_text.h"
#include "window/game.h"

namespace {

QAction* radio(QMenu* menu, QActionGroup* group, const QString& text) {
    QAction* a = menu->addAction(text);
    a->setCheckable(true);
    group->addAction(a);
    return a;
}

// The pause state is read from the game's PauseGame control: visible with tag False in either
// spelling. A missing control counts as not paused.
bool paused(const Game& g) {
    const Control* b = g.ui.find("PauseGame");
    return b && b->visible && (b->tag == "False" || b->tag == "FALSE");
}

}  // namespace

GameMenuBar::GameMenuBar(GameWindow* window, Game& game) : QMenuBar(window), window_(window), game_(game) {
    // In the window, always: the picture is placed below it, and a desktop's global menu would
    // leave an empty strip there.
    setNativeMenuBar(false);
    // The keys are the window's (one path with the console's `key`); the menu only names them
    // after a tab, so the menu never takes a key away from the game.
    QMenu* spiel = addMenu(uiText("platform.menu.game"));
    gameEntry(spiel, uiText("platform.menu.new_game"), PlayerAction::NewGame);
    gameEntry(spiel, uiText("platform.menu.continue"), PlayerAction::Continue);
    gameEntry(spiel, uiText("platform.menu.save"), PlayerAction::Save);
    // Checkable so it can show a check; refresh() after the click sets it from the game, whatever
    // the click toggled.
    gameEntry(spiel, uiText("platform.menu.pause"), PlayerAction::Pause)->setCheckable(true);
    QMenu* speed = spiel->addMenu(uiText("platform.menu.speed"));
    auto* speedGroup = new QActionGroup(this);
    // speeds_ is keyed by factor. A window speed other than 1, 2 or 4 leaves no entry checked.
    for (int s : {1, 2, 4}) {
        speeds_[s] = radio(speed, speedGroup, uiText("platform.menu.speed_factor", {{"factor", std::to_string(s)}}));
        connect(speeds_[s], &QAction::triggered, this, [this, s] { window_->setSpeed(s); });
    }
    speed->addSeparator();
    // These change the speed through the game; the refresh() that follows moves the radio check.
    gameEntry(speed, uiText("platform.menu.faster"), PlayerAction::Faster);
    gameEntry(speed, uiText("platform.menu.slower"), PlayerAction::Slower);
    spiel->addSeparator();
    gameEntry(spiel, uiText("platform.menu.quit"), PlayerAction::Quit);

    QMenu* ansicht = addMenu(uiText("platform.menu.view"));
    gameEntry(ansicht, uiText("platform.menu.full_screen"), PlayerAction::FullScreen)->setCheckable(true);
    QMenu* scale = ansicht->addMenu(uiText("platform.menu.scaling"));
    auto* scaleGroup = new QActionGroup(this);
    smoothScale_ = radio(scale, scaleGroup, uiText("platform.menu.scale_smooth"));
    wholeScale_ = radio(scale, scaleGroup, uiText("platform.menu.scale_whole"));
    connect(smoothScale_, &QAction::triggered, this, [this] { window_->chooseScaleMode(ScaleMode::Smooth); });
    connect(wholeScale_, &QAction::triggered, this, [this] { window_->chooseScaleMode(ScaleMode::WholeFactor); });
    ansicht->addSeparator();
    gameEntry(ansicht, uiText("platform.menu.messages"), PlayerAction::Messages);
    gameEntry(ansicht, uiText("platform.menu.history"), PlayerAction::History);

    QMenu* settings = addMenu(uiText("platform.menu.settings"));
    QMenu* volume = settings->addMenu(uiText("platform.menu.volume"));
    // QWidgetAction puts live slider widgets inside the menu instead of plain entries.
    auto* slide = new QWidgetAction(this);
    auto* row = new QWidget(volume);
    auto* layout = new QHBoxLayout(row);
    volume_ = new QSlider(Qt::Horizontal, row);
    volume_->setRange(0, 100);
    volume_->setSingleStep(5);
    volume_->setPageStep(10);
    volume_->setMinimumWidth(160);
    volume_->setAccessibleName(uiText("platform.menu.volume_name"));
    volumeText_ = new QLabel(row);
    // Wide enough for "100" from the start, so the slider does not shift as the number grows.
    volumeText_->setMinimumWidth(
        volumeText_->fontMetrics().horizontalAdvance(uiText("platform.menu.percent", {{"value", "100"}})));
    layout->addWidget(volume_);
    layout->addWidget(volumeText_);
    slide->setDefaultWidget(row);
    volume->addAction(slide);
    // Every step of a drag goes to the window at once, not only on release.
    connect(volume_, &QSlider::valueChanged, this, [this](int v) {
        volumeText_->setText(uiText("platform.menu.percent", {{"value", std::to_string(v)}}));
        window_->setVolume(v);
    });
    // Beside the volume over everything, one for each kind of sound.
    QMenu* kinds = settings->addMenu(uiText("platform.menu.kind_volumes"));
    auto* kindSlides = new QWidgetAction(this);
    auto* grid = new QWidget(kinds);
    auto* gridLayout = new QGridLayout(grid);
    // The order is the kind index passed to setKindVolume and read from s.kindVolumes in
    // refresh(); the loop runs over these five.
    const std::array<QString, 5> kindNames{uiText("platform.menu.kind.music"), uiText("platform.menu.kind.alerts"),
                                           uiText("platform.menu.kind.messages"),
                                           uiText("platform.menu.kind.interface"), uiText("platform.menu.kind.rooms")};
    for (int k = 0; k < 5; ++k) {
        const auto i = static_cast<std::size_t>(k);
        auto* slider = new QSlider(Qt::Horizontal, grid);
        slider->setRange(0, 100);
        slider->setSingleStep(5);
        slider->setPageStep(10);
        slider->setMinimumWidth(160);
        slider->setAccessibleName(kindNames[i]);
        auto* text = new QLabel(grid);
        text->setMinimumWidth(
            text->fontMetrics().horizontalAdvance(uiText("platform.menu.percent", {{"value", "100"}})));
        gridLayout->addWidget(new QLabel(kindNames[i], grid), k, 0);
        gridLayout->addWidget(slider, k, 1);
        gridLayout->addWidget(text, k, 2);
        kindVolumes_[i] = slider;
        kindVolumeTexts_[i] = text;
        // k is captured as the kind index, and text as that row's own label.
        connect(slider, &QSlider::valueChanged, this, [this, k, text](int v) {
            text->setText(uiText("platform.menu.percent", {{"value", std::to_string(v)}}));
            window_->setKindVolume(k, v);
        });
    }
    kindSlides->setDefaultWidget(grid);
    kinds->addAction(kindSlides);
    gameEntry(settings, uiText("platform.menu.mute"), PlayerAction::Mute)->setCheckable(true);
    QMenu* autosave = settings->addMenu(uiText("platform.menu.autosave"));
    auto* autosaveGroup = new QActionGroup(this);
    // 0 means never. Any other value in the settings falls to ownAutosave_.
    for (int d : {0, 10, 30, 60, 90}) {
        autosaves_[d] = radio(autosave, autosaveGroup,
                              d == 0 ? uiText("platform.menu.autosave_never")
                                     : uiText("platform.menu.autosave_every", {{"days", std::to_string(d)}}));
        connect(autosaves_[d], &QAction::triggered, this, [this, d] { window_->setAutosaveDays(d); });
    }
    // A hidden extra entry for a stored interval that is none of the presets. refresh() shows and
    // checks it with the real number, for example "every 45 days".
    ownAutosave_ = radio(autosave, autosaveGroup, QString());
    introduction_ = settings->addAction(uiText("platform.menu.introduction"));
    introduction_->setCheckable(true);
    connect(introduction_, &QAction::triggered, this, [this](bool on) { window_->setIntroduction(on); });
    addKeysEntry(settings, window_);

    // Each language by its own name, so that a player who cannot read the present one finds theirs.
    QMenu* language = settings->addMenu(uiText("platform.menu.language"));
    auto* languageGroup = new QActionGroup(this);
    // Each entry is keyed by language code and labelled in that language's own text.
    for (const std::string& l : textLanguages()) {
        QAction* entry =
            radio(language, languageGroup, QString::fromStdString(languageText(l, "platform.language.self", {})));
        entry->setData(QString::fromStdString(l));
        languages_[l] = entry;
        connect(entry, &QAction::triggered, this, [this, l] { window_->chooseLanguage(QString::fromStdString(l)); });
    }

    QMenu* help = addMenu(uiText("platform.menu.help"));
    gameEntry(help, uiText("platform.menu.handbook"), PlayerAction::Handbook);
    addAdviceEntry(help, game_, window_);
    connect(help->addAction(uiText("platform.menu.shortcuts")), &QAction::triggered, this,
            [this] { showShortcuts(window_); });
    connect(help->addAction(uiText("platform.menu.about")), &QAction::triggered, this, [this] { showAbout(window_); });

    for (QMenu* m : {spiel, ansicht, settings, help}) {
        // Sets the checks, values and enabled states each time before a menu opens.
        connect(m, &QMenu::aboutToShow, this, [this] { refresh(); });
        // A closed menu hands the keys back to the game at once. Closed with Esc, the bar would
        // keep the focus in its keyboard mode, where H opens "Hilfe" and Esc only leaves that mode.
        connect(m, &QMenu::aboutToHide, this, [this] {
            // Deferred with a zero timer so it runs after the menu has closed. It takes the focus
            // back only when no other popup is open and the focus is nowhere or on the window's
            // menu().
            QTimer::singleShot(0, window_, [w = window_] {
                if (!QApplication::activePopupWidget() &&
                    (!QApplication::focusWidget() || QApplication::focusWidget() == w->menu()))
                    w->setFocus(Qt::PopupFocusReason);
            });
        });
    }
    refresh();
}

QAction* GameMenuBar::gameEntry(QMenu* menu, const QString& text, PlayerAction a) {
    QAction* entry = menu->addAction(text);
    actions_[a] = entry;
    connect(entry, &QAction::triggered, this, [this, a] {
        window_->doAction(a);
        // The action may change what is allowed or checked, so the entries are updated at once.
        refresh();
    });
    return entry;
}

void GameMenuBar::refresh() {
    // Each action entry is enabled only when actionAllowed says the game allows it now.
    for (auto& [a, entry] : actions_) entry->setEnabled(actionAllowed(game_, a));
    actions_[PlayerAction::Pause]->setChecked(paused(game_));
    actions_[PlayerAction::FullScreen]->setChecked(window_->isFullScreen());
    const PlayerSettings& s = window_->settings();
    actions_[PlayerAction::Mute]->setChecked(s.muted);
    for (auto& [speed, entry] : speeds_) entry->setChecked(window_->speed() == speed);
    {
        // Setting the slider would emit valueChanged and write the same value back to the window;
        // the blocker prevents that.
        const QSignalBlocker quiet(volume_);  // showing the value is no change of it
        volume_->setValue(s.volume);
        volumeText_->setText(uiText("platform.menu.percent", {{"value", std::to_string(s.volume)}}));
    }
    for (std::size_t k = 0; k < kindVolumes_.size(); ++k) {
        const QSignalBlocker quiet(kindVolumes_[k]);
        kindVolumes_[k]->setValue(s.kindVolumes[k]);
        kindVolumeTexts_[k]->setText(uiText("platform.menu.percent", {{"value", std::to_string(s.kindVolumes[k])}}));
    }
    for (auto& [d, entry] : autosaves_) entry->setChecked(s.autosaveDays == d);
    // An interval with no preset entry turns on the extra entry, and the presets are all unchecked
    // above.
    const bool own = autosaves_.count(s.autosaveDays) == 0;
    ownAutosave_->setVisible(own);
    ownAutosave_->setChecked(own);
    ownAutosave_->setText(uiText("platform.menu.autosave_every", {{"days", std::to_string(s.autosaveDays)}}));
    // A setting never stored shows as on.
    introduction_->setChecked(s.introduction.value_or(true));
    for (auto& [l, entry] : languages_) entry->setChecked(l == activeLanguage());
    smoothScale_->setChecked(window_->scaleMode() == ScaleMode::Smooth);
    wholeScale_->setChecked(window_->scaleMode() == ScaleMode::WholeFactor);
}

QAction* GameMenuBar::action(PlayerAction a) const {
    auto it = actions_.find(a);
    return it == actions_.end() ? nullptr : it->second;
}
namespace {
// Gives nullptr for a value with no entry, for example speedEntry(3).
QAction* entryOf(const std::map<int, QAction*>& entries, int value) {
    auto it = entries.find(value);
    return it == entries.end() ? nullptr : it->second;
}
}  // namespace

QAction* GameMenuBar::speedEntry(int speed) const { return entryOf(speeds_, speed); }
QAction* GameMenuBar::autosaveEntry(int days) const { return entryOf(autosaves_, days); }

QString handbookText() { return uiText("platform.dialog.handbook.text"); }

QString shortcutsText() { return uiText("platform.dialog.shortcuts.text"); }

QString aboutText() {
    // The one version of the program, the project's own in CMake.
    return uiText("platform.dialog.about.text", {{"version", KAVREK_VERSION}});
}

namespace {
void showText(QWidget* parent, const QString& title, const QString& text) {
    // Asked again, the page already open comes to the front.
    if (auto* open = parent->findChild<QMessageBox*>(title, Qt::FindDirectChildrenOnly)) {
        open->raise();
        open->activateWindow();
        return;
    }
    auto* box = new QMessageBox(QMessageBox::NoIcon, title, text, QMessageBox::Ok, parent);
    box->setObjectName(title);
    // The page texts are shown as rich text.
    box->setTextFormat(Qt::RichText);
    // Deleted on close, which frees its name, so the next request opens a fresh page.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);  // the game goes on beside it, as with the journal windows
    box->show();
}
}  // namespace

void showHandbook(QWidget* parent) { showText(parent, uiText("platform.dialog.handbook.title"), handbookText()); }
void showShortcuts(QWidget* parent) { showText(parent, uiText("platform.dialog.shortcuts.title"), shortcutsText()); }
void showAbout(QWidget* parent) { showText(parent, uiText("platform.dialog.about.title"), aboutText()); }
