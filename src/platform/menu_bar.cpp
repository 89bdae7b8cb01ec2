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
#include "window/game.h"

namespace {

QAction* radio(QMenu* menu, QActionGroup* group, const QString& text) {
    QAction* a = menu->addAction(text);
    a->setCheckable(true);
    group->addAction(a);
    return a;
}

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
    QMenu* spiel = addMenu(QStringLiteral("&Spiel"));
    gameEntry(spiel, QStringLiteral("&Neues Spiel\tN"), PlayerAction::NewGame);
    gameEntry(spiel, QStringLiteral("Spiel &fortsetzen\tF"), PlayerAction::Continue);
    gameEntry(spiel, QStringLiteral("&Speichern\tStrg+S"), PlayerAction::Save);
    gameEntry(spiel, QStringLiteral("&Pause\tLeertaste"), PlayerAction::Pause)->setCheckable(true);
    QMenu* speed = spiel->addMenu(QStringLiteral("&Geschwindigkeit"));
    auto* speedGroup = new QActionGroup(this);
    for (int s : {1, 2, 4}) {
        speeds_[s] = radio(speed, speedGroup, QStringLiteral("%1×").arg(s));
        connect(speeds_[s], &QAction::triggered, this, [this, s] { window_->setSpeed(s); });
    }
    speed->addSeparator();
    gameEntry(speed, QStringLiteral("Schneller\t+"), PlayerAction::Faster);
    gameEntry(speed, QStringLiteral("Langsamer\t-"), PlayerAction::Slower);
    spiel->addSeparator();
    gameEntry(spiel, QStringLiteral("&Beenden\tStrg+Q"), PlayerAction::Quit);

    QMenu* ansicht = addMenu(QStringLiteral("&Ansicht"));
    gameEntry(ansicht, QStringLiteral("&Vollbild\tF11"), PlayerAction::FullScreen)->setCheckable(true);
    QMenu* scale = ansicht->addMenu(QStringLiteral("&Skalierung"));
    auto* scaleGroup = new QActionGroup(this);
    smoothScale_ = radio(scale, scaleGroup, QStringLiteral("Fenster füllen"));
    wholeScale_ = radio(scale, scaleGroup, QStringLiteral("Nur ganze Vielfache (scharf)"));
    connect(smoothScale_, &QAction::triggered, this, [this] { window_->chooseScaleMode(ScaleMode::Smooth); });
    connect(wholeScale_, &QAction::triggered, this, [this] { window_->chooseScaleMode(ScaleMode::WholeFactor); });
    ansicht->addSeparator();
    gameEntry(ansicht, QStringLiteral("&Nachrichten\tL"), PlayerAction::Messages);
    gameEntry(ansicht, QStringLiteral("&Verlauf\tH"), PlayerAction::History);

    QMenu* settings = addMenu(QStringLiteral("&Einstellungen"));
    QMenu* volume = settings->addMenu(QStringLiteral("&Lautstärke"));
    auto* slide = new QWidgetAction(this);
    auto* row = new QWidget(volume);
    auto* layout = new QHBoxLayout(row);
    volume_ = new QSlider(Qt::Horizontal, row);
    volume_->setRange(0, 100);
    volume_->setSingleStep(5);
    volume_->setPageStep(10);
    volume_->setMinimumWidth(160);
    volume_->setAccessibleName(QStringLiteral("Lautstärke"));
    volumeText_ = new QLabel(row);
    volumeText_->setMinimumWidth(volumeText_->fontMetrics().horizontalAdvance(QStringLiteral("100 %")));
    layout->addWidget(volume_);
    layout->addWidget(volumeText_);
    slide->setDefaultWidget(row);
    volume->addAction(slide);
    connect(volume_, &QSlider::valueChanged, this, [this](int v) {
        volumeText_->setText(QStringLiteral("%1 %").arg(v));
        window_->setVolume(v);
    });
    // Beside the volume over everything, one for each kind of sound.
    QMenu* kinds = settings->addMenu(QStringLiteral("Lautstärke &nach Art"));
    auto* kindSlides = new QWidgetAction(this);
    auto* grid = new QWidget(kinds);
    auto* gridLayout = new QGridLayout(grid);
    const std::array<QString, 5> kindNames{QStringLiteral("Musik"), QStringLiteral("Warnungen"),
                                           QStringLiteral("Meldungen"), QStringLiteral("Bedienung"),
                                           QStringLiteral("Räume und Umgebung")};
    for (int k = 0; k < 5; ++k) {
        const auto i = static_cast<std::size_t>(k);
        auto* slider = new QSlider(Qt::Horizontal, grid);
        slider->setRange(0, 100);
        slider->setSingleStep(5);
        slider->setPageStep(10);
        slider->setMinimumWidth(160);
        slider->setAccessibleName(kindNames[i]);
        auto* text = new QLabel(grid);
        text->setMinimumWidth(text->fontMetrics().horizontalAdvance(QStringLiteral("100 %")));
        gridLayout->addWidget(new QLabel(kindNames[i], grid), k, 0);
        gridLayout->addWidget(slider, k, 1);
        gridLayout->addWidget(text, k, 2);
        kindVolumes_[i] = slider;
        kindVolumeTexts_[i] = text;
        connect(slider, &QSlider::valueChanged, this, [this, k, text](int v) {
            text->setText(QStringLiteral("%1 %").arg(v));
            window_->setKindVolume(k, v);
        });
    }
    kindSlides->setDefaultWidget(grid);
    kinds->addAction(kindSlides);
    gameEntry(settings, QStringLiteral("&Ton aus\tM"), PlayerAction::Mute)->setCheckable(true);
    QMenu* autosave = settings->addMenu(QStringLiteral("&Automatisch speichern"));
    auto* autosaveGroup = new QActionGroup(this);
    for (int d : {0, 10, 30, 60, 90}) {
        autosaves_[d] =
            radio(autosave, autosaveGroup, d == 0 ? QStringLiteral("Nie") : QStringLiteral("Alle %1 Spieltage").arg(d));
        connect(autosaves_[d], &QAction::triggered, this, [this, d] { window_->setAutosaveDays(d); });
    }
    ownAutosave_ = radio(autosave, autosaveGroup, QString());
    introduction_ = settings->addAction(QStringLiteral("&Einführung beim neuen Spiel"));
    introduction_->setCheckable(true);
    connect(introduction_, &QAction::triggered, this, [this](bool on) { window_->setIntroduction(on); });
    addKeysEntry(settings, window_);

    QMenu* help = addMenu(QStringLiteral("&Hilfe"));
    gameEntry(help, QStringLiteral("&Handbuch\tF1"), PlayerAction::Handbook);
    addAdviceEntry(help, game_, window_);
    connect(help->addAction(QStringLiteral("&Tastenkürzel")), &QAction::triggered, this,
            [this] { showShortcuts(window_); });
    connect(help->addAction(QStringLiteral("Ü&ber Kavrek 31")), &QAction::triggered, this,
            [this] { showAbout(window_); });

    for (QMenu* m : {spiel, ansicht, settings, help}) {
        connect(m, &QMenu::aboutToShow, this, [this] { refresh(); });
        // A closed menu hands the keys back to the game at once. Closed with Esc, the bar would
        // keep the focus in its keyboard mode, where H opens "Hilfe" and Esc only leaves that mode.
        connect(m, &QMenu::aboutToHide, this, [this] {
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
        refresh();
    });
    return entry;
}

void GameMenuBar::refresh() {
    for (auto& [a, entry] : actions_) entry->setEnabled(actionAllowed(game_, a));
    actions_[PlayerAction::Pause]->setChecked(paused(game_));
    actions_[PlayerAction::FullScreen]->setChecked(window_->isFullScreen());
    const PlayerSettings& s = window_->settings();
    actions_[PlayerAction::Mute]->setChecked(s.muted);
    for (auto& [speed, entry] : speeds_) entry->setChecked(window_->speed() == speed);
    {
        const QSignalBlocker quiet(volume_);  // showing the value is no change of it
        volume_->setValue(s.volume);
        volumeText_->setText(QStringLiteral("%1 %").arg(s.volume));
    }
    for (std::size_t k = 0; k < kindVolumes_.size(); ++k) {
        const QSignalBlocker quiet(kindVolumes_[k]);
        kindVolumes_[k]->setValue(s.kindVolumes[k]);
        kindVolumeTexts_[k]->setText(QStringLiteral("%1 %").arg(s.kindVolumes[k]));
    }
    for (auto& [d, entry] : autosaves_) entry->setChecked(s.autosaveDays == d);
    const bool own = autosaves_.count(s.autosaveDays) == 0;
    ownAutosave_->setVisible(own);
    ownAutosave_->setChecked(own);
    ownAutosave_->setText(QStringLiteral("Alle %1 Spieltage").arg(s.autosaveDays));
    introduction_->setChecked(s.introduction.value_or(true));
    smoothScale_->setChecked(window_->scaleMode() == ScaleMode::Smooth);
    wholeScale_->setChecked(window_->scaleMode() == ScaleMode::WholeFactor);
}

QAction* GameMenuBar::action(PlayerAction a) const {
    auto it = actions_.find(a);
    return it == actions_.end() ? nullptr : it->second;
}
namespace {
QAction* entryOf(const std::map<int, QAction*>& entries, int value) {
    auto it = entries.find(value);
    return it == entries.end() ? nullptr : it->second;
}
}  // namespace

QAction* GameMenuBar::speedEntry(int speed) const { return entryOf(speeds_, speed); }
QAction* GameMenuBar::autosaveEntry(int days) const { return entryOf(autosaves_, days); }

QString handbookText() {
    return QStringLiteral(
        "<h3>Kavrek 31 – Handbuch</h3>"
        "<p>Sie verwalten die unterirdische Anlage Kavrek 31. Halten Sie die Bewohner mit Energie, Wasser, "
        "Nahrung und Atemluft versorgt, bauen Sie Räume und halten Sie das Vertrauen der Bewohner über fünf "
        "Punkten – fällt es darunter, ist das Spiel verloren.</p>"
        "<p>Um einen Raum zu bauen, klicken Sie auf einen leeren Kavrek und wählen den Raum in der Liste "
        "rechts. Ein Klick auf einen gebauten Raum bietet an, ihn zu reparieren oder zu zerstören. Das "
        "KI-Symbol oben links öffnet das Admin-Menü mit den Notfall-Protokollen.</p>"
        "<p>Nachrichten erscheinen auf dem Bildschirm in der Mitte; solange er offen ist, steht das Spiel. "
        "Alle Nachrichten finden Sie unter <i>Ansicht → Nachrichten</i> wieder, die Änderungen des Vertrauens "
        "dort unter „Vertrauen (je Tag)“; den Verlauf der Anlage zeigt <i>Ansicht → Verlauf</i>.</p>"
        "<p>Mit + und - läuft das Spiel doppelt oder viermal so schnell; „2×“ oder „4×“ neben der "
        "Tagesanzeige zeigt die Geschwindigkeit.</p>"
        "<p>Das Spiel wird beim Beenden und regelmäßig automatisch gespeichert.</p>");
}

QString shortcutsText() {
    return QStringLiteral(
        "<table>"
        "<tr><td><b>Leertaste</b></td><td>Pause und weiter</td></tr>"
        "<tr><td><b>Eingabe</b></td><td>bestätigt die offene Nachricht mit „Ok“, „Bauen“, „Reparatur“, "
        "„Erforschen“ oder dem Knopf des Notfall-Protokolls. „Zerstören“ und „Beenden“ (eine Forschung) "
        "bestätigt sie nie: Was verloren geht, verlangt einen Klick. Auf einer Seite, die die KI noch "
        "schreibt, drückt Eingabe gleich „Ok“; ein Klick auf den Bildschirm zeigt dagegen erst den ganzen "
        "Text.</td></tr>"
        "<tr><td><b>Esc</b></td><td>„Abbrechen“ in der offenen Nachricht, sonst schließt sie; im Vollbild "
        "zuerst zurück ins Fenster; schließt auch die Fenster Nachrichten und Verlauf</td></tr>"
        "<tr><td><b>N</b></td><td>neues Spiel (Startbildschirm und nach dem Spielende)</td></tr>"
        "<tr><td><b>F</b></td><td>gespeichertes Spiel fortsetzen (Startbildschirm)</td></tr>"
        "<tr><td><b>+ / -</b></td><td>Geschwindigkeit 1×, 2×, 4×</td></tr>"
        "<tr><td><b>M</b></td><td>Ton aus und an</td></tr>"
        "<tr><td><b>L / H</b></td><td>Nachrichten / Verlauf</td></tr>"
        "<tr><td><b>F1</b></td><td>Handbuch</td></tr>"
        "<tr><td><b>F11</b></td><td>Vollbild</td></tr>"
        "<tr><td><b>Strg+S</b></td><td>Speichern</td></tr>"
        "<tr><td><b>Strg+Q</b></td><td>Beenden (wie „Spielende“)</td></tr>"
        "</table>");
}

QString aboutText() {
    // The one version of the program, the project's own in CMake.
    return QStringLiteral(
               "<h3>Kavrek 31</h3><p>Version %1</p>"
               "<p>Lizenz: proprietär, alle Rechte vorbehalten.</p>"
               "<p>Verwendet Qt 6 (LGPL 3) und SDL 2 mit SDL_mixer (zlib-Lizenz).</p>")
        .arg(QStringLiteral(KAVREK_VERSION));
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
    box->setTextFormat(Qt::RichText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);  // the game goes on beside it, as with the journal windows
    box->show();
}
}  // namespace

void showHandbook(QWidget* parent) { showText(parent, QStringLiteral("Handbuch"), handbookText()); }
void showShortcuts(QWidget* parent) { showText(parent, QStringLiteral("Tastenkürzel"), shortcutsText()); }
void showAbout(QWidget* parent) { showText(parent, QStringLiteral("Über Kavrek 31"), aboutText()); }
