/*
 * Adds the settings-menu entries for the key dialog and for sound captions, and implements the
 * dialog itself. The dialog is a two-column table of every action with its key, a message line,
 * and change, reset and close buttons. The Change button or activating a row calls
 * startChanging(), which records the row in changing_. The next non-modifier key press is taken by
 * keyPressEvent. It is tried on a copy of the window's KeyMap and handed back through setKeyMap
 * only when accepted, after which the table is refilled from the window. The window holds the
 * keys; the dialog only shows them and works on copies.
 */
#include "platform/keys_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/game_window.h"
#include "record/game_data.h"

namespace {
QString text(const std::string& key) { return QString::fromStdString(gameText(key)); }

// Key_unknown counts with the modifiers, so a press Qt cannot name keeps the dialog waiting
// instead of being assigned.
bool modifierOnly(int key) {
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
           key == Qt::Key_AltGr || key == Qt::Key_unknown;
}
}  // namespace

void addKeysEntry(QMenu* settings, GameWindow* window) {
    QAction* entry = settings->addAction(text("keys.menu"));
    // A new modal dialog for each use, built from the window's current keys and destroyed when
    // exec() returns.
    QObject::connect(entry, &QAction::triggered, window, [window] {
        KeysDialog d(window);
        d.exec();
    });
    QAction* captions = settings->addAction(text("access.captions_entry"));
    captions->setCheckable(true);
    QObject::connect(captions, &QAction::triggered, window, [window](bool on) { window->setSoundCaptions(on); });
    // The check is read from the window's settings every time the menu opens, so it shows the
    // current value however it was changed.
    QObject::connect(settings, &QMenu::aboutToShow, captions,
                     [window, captions] { captions->setChecked(window->settings().soundCaptions); });
}

KeysDialog::KeysDialog(GameWindow* window) : QDialog(window), window_(window) {
    setWindowTitle(text("keys.title"));
    auto* layout = new QVBoxLayout(this);
    auto* hint = new QLabel(text("keys.hint"), this);
    hint->setWordWrap(true);
    layout->addWidget(hint);
    table_ = new QTableWidget(static_cast<int>(kKeyActionCount), 2, this);
    table_->setHorizontalHeaderLabels({text("keys.column_action"), text("keys.column_key")});
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab moves focus out of the table instead of walking its cells.
    table_->setTabKeyNavigation(false);
    table_->setAccessibleName(text("keys.title"));
    layout->addWidget(table_);
    message_ = new QLabel(this);
    message_->setWordWrap(true);
    layout->addWidget(message_);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* change = buttons->addButton(text("keys.change"), QDialogButtonBox::ActionRole);
    QPushButton* defaults = buttons->addButton(text("keys.reset"), QDialogButtonBox::ResetRole);
    QPushButton* close = buttons->addButton(QDialogButtonBox::Close);
    close->setText(text("keys.close"));
    layout->addWidget(buttons);
    // With no current cell currentRow() is -1, which startChanging() ignores.
    connect(change, &QPushButton::clicked, this, [this] { startChanging(table_->currentRow()); });
    connect(table_, &QTableWidget::cellActivated, this, [this](int row, int) { startChanging(row); });
    connect(defaults, &QPushButton::clicked, this, [this] { reset(); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    fill();
    // A current row from the start, so Change works before any row is clicked.
    table_->setCurrentCell(0, 0);
    resize(460, 560);
}

// Rows follow keyActions() order, so a row number is the action index that startChanging() and
// keyPressEvent use.
void KeysDialog::fill() {
    const KeyMap& keys = window_->keyMap();
    for (std::size_t i = 0; i < kKeyActionCount; ++i) {
        const int row = static_cast<int>(i);
        table_->setItem(row, 0, new QTableWidgetItem(text(std::string("keys.action.") + keyActions()[i].id)));
        table_->setItem(row, 1, new QTableWidgetItem(KeyMap::keyText(keys.key(i))));
    }
}

QString KeysDialog::message() const { return message_->text(); }

void KeysDialog::startChanging(int row) {
    // An invalid row leaves changing_ as it was.
    if (row < 0 || row >= static_cast<int>(kKeyActionCount)) return;
    changing_ = row;
    table_->setCurrentCell(row, 0);
    message_->setText(QString::fromStdString(gameText(
        "keys.press",
        {{"action", gameText(std::string("keys.action.") + keyActions()[static_cast<std::size_t>(row)].id)}})));
    // Focus goes to the dialog so that the next key press is delivered to its keyPressEvent.
    setFocus();
}

void KeysDialog::reset() {
    changing_ = -1;
    KeyMap defaults;
    // The window holds the keys, so the defaults take effect only through setKeyMap; fill() then
    // reads them back.
    window_->setKeyMap(defaults);
    fill();
    message_->setText(text("keys.reset_done"));
}

void KeysDialog::keyPressEvent(QKeyEvent* e) {
    // With no change pending, keys act as in any dialog, for example Escape closes it.
    if (changing_ < 0) return QDialog::keyPressEvent(e);
    if (modifierOnly(e->key())) return;  // Ctrl alone: the key with it follows
    KeyMap keys = window_->keyMap();
    const auto action = static_cast<std::size_t>(changing_);
    // Cleared before the result is known, so a refused key also ends the change and the player
    // must choose Change again.
    changing_ = -1;
    // Works on a copy, so a refused key leaves the window's map untouched.
    if (const std::optional<QString> refused = keys.assign(action, KeyMap::pressed(e))) {
        message_->setText(*refused);
        return;
    }
    // Reached only when assign() accepted the key.
    window_->setKeyMap(keys);
    fill();
    message_->setText(QString::fromStdString(
        gameText("keys.changed", {{"action", gameText(std::string("keys.action.") + keyActions()[action].id)},
                                  {"key", KeyMap::keyText(keys.key(action)).toStdString()}})));
}
