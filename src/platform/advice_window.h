#pragma once
// Hilfe → Ratgeber: what the expert player would do next in the running game, with its reasons.
// It only reads the game; nothing is clicked.
#include <QString>

class QMenu;
class QWidget;
struct Game;

// Adds the entry to the help menu; the page it opens shows the advice for the game as it stands.
void addAdviceEntry(QMenu* help, Game& game, QWidget* parent);
// The page's text: the next three intentions, one per line.
QString adviceText(Game& game);
// Opens the page (or brings an open one to the front with the advice of now).
void showAdvice(Game& game, QWidget* parent);
