#pragma once
// Every message of the game to read again: a list by game date, a filter by kind, a search, and
// the whole text of the chosen entry with the sender's portrait for mails. It only reads the
// game's journal, so it can stay open beside the game without pausing it.
#include <QWidget>
#include <vector>

#include "window/game.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QTextBrowser;
class QLabel;
class QTimer;

// What the list shows. It opens with the messages, the changes of trust one choice away.
enum class LogFilter { Messages, All, Mail, Ai, Ticker, Trust, Ending };

class MessageLogWindow : public QWidget {
public:
    explicit MessageLogWindow(Game& game, QWidget* parent = nullptr);
    // Lists what the journal holds now, under the filter and search.
    void refresh();
    int shownCount() const;
    // The row's whole text, as shown beside the list.
    void select(int row);
    QString shownText() const;
    bool portraitShown() const;
    void setFilter(LogFilter f);
    void setSearch(const QString& text);

private:
    void showEntry();
    // A row of the list: one entry, or a day's changes of trust together.
    std::vector<std::vector<std::size_t>> rows_;
    Game& game_;
    QComboBox* kind_;
    QLineEdit* search_;
    QListWidget* list_;
    QTextBrowser* text_;
    QLabel* portrait_;
    QTimer* poll_;
    std::size_t seenEntries_ = 0;
    int seenLastDay_ = -1;
};

// "Jahr 3, Tag 45" for a day count.
QString gameDateText(int dayCount);
