#pragma once
// What a screen reader learns of the painted window: every room slot, list entry, button, gauge
// and the open message with its buttons, as accessible children of the window with a name, a
// role, a state, a value and a place. Everything is read afresh from the game when asked.
#include <QAccessible>
#include <QRect>
#include <QString>
#include <string>
#include <vector>

class GameWindow;

struct PaintedItem {
    std::string key;  // the control ("Kavrek(11)", "Display(0)", "BOX_OK")
    QString name;
    QAccessible::Role role = QAccessible::NoRole;
    QString value;  // a gauge's reading
    QRect rect;     // in game pixels
    bool focused = false;
    bool enabled = true;
};

// The painted controls the player can see now, in the order Tab visits their areas.
std::vector<PaintedItem> paintedItems(GameWindow& w);

// Makes Qt ask us for the game window's accessible interface. Once, after the application.
void installGameAccessibility();

// Tells a screen reader that the keyboard focus moved to another painted control.
void announceFocus(GameWindow& w);
