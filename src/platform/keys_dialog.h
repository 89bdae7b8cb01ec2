#pragma once
// Einstellungen → Tasten: every action with its key; the player gives one another key, or takes
// the defaults back.
#include <QDialog>

#include "platform/key_map.h"

class GameWindow;
class QLabel;
class QMenu;
class QTableWidget;

// Adds the entry to the settings menu.
void addKeysEntry(QMenu* settings, GameWindow* window);

class KeysDialog : public QDialog {
public:
    explicit KeysDialog(GameWindow* window);

    QTableWidget* table() const { return table_; }
    QString message() const;
    // The key the selected action is given next (what pressing it in the dialog does).
    void startChanging(int row);
    void reset();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void fill();

    GameWindow* window_;
    QTableWidget* table_ = nullptr;
    QLabel* message_ = nullptr;
    int changing_ = -1;
};
