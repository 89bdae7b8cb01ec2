/*
 * Builds the journal reader: a filter box and search field on top, a list of rows on the left, and
 * the chosen row's full text with an optional portrait on the right. refresh turns the game's
 * journal into rows_, where each row is a list of journal indices. It applies the filter and the
 * search, and folds each day's trust changes into one row. Every list item stores its row index,
 * and showEntry reads that index back to render the text. A timer compares the journal's size and
 * last day with what refresh last saw, so the list follows the running game without being told.
 */
#include "platform/message_log_window.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QSplitter>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>
#include <map>

#include "platform/ui_text.h"

namespace {

// Indexed by EntryKind's value, so its order must follow that enum; every list row is prefixed
// with one of these labels.
constexpr const char* kKindLabels[kEntryKindCount] = {"platform.log.kind.mail", "platform.log.kind.ai",
                                                      "platform.log.kind.ticker", "platform.log.kind.trust",
                                                      "platform.log.kind.ending"};

// The portrait a mail shows on the message screen, by sender.
bool portraitOf(int sender, std::string& holder, PicKind& kind) {
    // Only these four senders have a portrait. Any other sender returns false and leaves holder
    // and kind untouched, so the caller hides the picture.
    switch (sender) {
        case kIlkaDorn:
            holder = "Passbild2", kind = PicKind::Disabled;
            return true;
        case kRikPalmer:
            holder = "Passbild2", kind = PicKind::Normal;
            return true;
        case kOlafSteen:
            holder = "PassbildStore", kind = PicKind::Normal;
            return true;
        case kDrMeiSoto:
            holder = "PassbildStore", kind = PicKind::Pressed;
            return true;
        default:
            return false;
    }
}

QString q(const std::string& t) { return QString::fromStdString(t); }

// The filter's entries, in the order of LogFilter.
constexpr const char* kFilterLabels[] = {
    "platform.log.filter.messages", "platform.log.filter.all",   "platform.log.filter.mail",  "platform.log.filter.ai",
    "platform.log.filter.ticker",   "platform.log.filter.trust", "platform.log.filter.ending"};

// Messages means every kind except trust. The final return catches values outside the enum, since
// refresh casts the combo index straight to LogFilter.
bool passes(LogFilter f, EntryKind k) {
    switch (f) {
        case LogFilter::Messages:
            return k != EntryKind::Trust;
        case LogFilter::All:
            return true;
        case LogFilter::Mail:
            return k == EntryKind::Mail;
        case LogFilter::Ai:
            return k == EntryKind::Ai;
        case LogFilter::Ticker:
            return k == EntryKind::Ticker;
        case LogFilter::Trust:
            return k == EntryKind::Trust;
        case LogFilter::Ending:
            return k == EntryKind::Ending;
    }
    return false;
}

// A change of trust with its sign and the language's decimal mark: "+1", "-0,05" ("-0.05").
QString trustAmount(double v) {
    // The zero-stripping stops at the decimal mark, which is then cut as well: "1,000" becomes "1"
    // and "0,050" becomes "0,05". The sign is added by hand because the number was formatted from
    // its absolute value.
    QString t = QString::fromStdString(gameNumber(std::abs(v), 3));
    while (t.endsWith(QLatin1Char('0'))) t.chop(1);
    if (t.endsWith(QLatin1Char(',')) || t.endsWith(QLatin1Char('.'))) t.chop(1);
    return (v < 0 ? QStringLiteral("-") : QStringLiteral("+")) + t;
}

// The wording for n folded changes comes from the game's count text under this key.
QString changesText(std::size_t n) {
    return QString::fromStdString(gameCountText("platform.log.changes", static_cast<long long>(n)));
}

// The game's line break is CR LF; the text field wants plain line ends.
QString plainText(const std::string& t) { return q(t).replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

}  // namespace

// Days count from 1, in years of 365. Day 410 gives 409 / 365 + 1 = year 2 and 409 % 365 + 1 = day
// 45. Zero or negative counts are clamped to day 1 of year 1.
QString gameDateText(int dayCount) {
    const int d = std::max(dayCount, 1);
    return uiText("platform.log.date",
                  {{"year", std::to_string((d - 1) / 365 + 1)}, {"day", std::to_string((d - 1) % 365 + 1)}});
}

// Qt::Window makes it a top-level window of its own, while the parent still owns and deletes it.
MessageLogWindow::MessageLogWindow(Game& game, QWidget* parent) : QWidget(parent, Qt::Window), game_(game) {
    setWindowTitle(uiText("platform.log.title"));
    resize(900, 560);
    kind_ = new QComboBox;
    for (const char* k : kFilterLabels) kind_->addItem(uiText(k));
    search_ = new QLineEdit;
    search_->setPlaceholderText(uiText("platform.log.search"));
    search_->setClearButtonEnabled(true);
    list_ = new QListWidget;
    // Whole subjects, wrapped over as many lines as they need.
    list_->setWordWrap(true);
    list_->setTextElideMode(Qt::ElideNone);
    // Adjust re-lays the items when the list's width changes, so wrapped subjects rewrap as the
    // splitter moves.
    list_->setResizeMode(QListView::Adjust);
    text_ = new QTextBrowser;
    portrait_ = new QLabel;
    portrait_->setFixedSize(120, 150);
    portrait_->setScaledContents(true);
    portrait_->hide();

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(uiText("platform.log.kind_label")));
    top->addWidget(kind_);
    top->addWidget(search_, 1);
    auto* right = new QWidget;
    auto* rightBox = new QVBoxLayout(right);
    rightBox->setContentsMargins(0, 0, 0, 0);
    rightBox->addWidget(portrait_, 0, Qt::AlignLeft);
    rightBox->addWidget(text_, 1);
    auto* split = new QSplitter;
    split->addWidget(list_);
    split->addWidget(right);
    // Only the text side grows when the window widens.
    split->setStretchFactor(1, 1);
    split->setSizes({380, 520});
    auto* box = new QVBoxLayout(this);
    box->addLayout(top);
    box->addWidget(split, 1);

    // Filter and search rebuild the rows; a change of row only re-renders the text.
    connect(kind_, &QComboBox::currentIndexChanged, this, [this] { refresh(); });
    connect(search_, &QLineEdit::textChanged, this, [this] { refresh(); });
    connect(list_, &QListWidget::currentRowChanged, this, [this] { showEntry(); });
    // The journal grows while the game runs; a look twice a second keeps the list current.
    poll_ = new QTimer(this);
    // Rebuilds only when the entry count or the last entry's day differs from what refresh last
    // recorded, so an unchanged journal costs two comparisons per tick.
    connect(poll_, &QTimer::timeout, this, [this] {
        const auto& e = game_.journal.entries();
        const int lastDay = e.empty() ? -1 : e.back().day;
        if (e.size() != seenEntries_ || lastDay != seenLastDay_) refresh();
    });
    poll_->start(500);
    refresh();
}

void MessageLogWindow::refresh() {
    const auto& entries = game_.journal.entries();
    // Recorded here rather than in the timer, so every refresh, whatever triggers it, resets the
    // poll's baseline.
    seenEntries_ = entries.size();
    seenLastDay_ = entries.empty() ? -1 : entries.back().day;
    // currentIndex is -1 when the box has no current item; clamping falls back to Messages.
    const auto filter = static_cast<LogFilter>(std::max(0, kind_->currentIndex()));
    const QString needle = search_->text().trimmed();
    auto found = [&needle](const JournalEntry& e) {
        return needle.isEmpty() || q(e.subject).contains(needle, Qt::CaseInsensitive) ||
               q(e.body).contains(needle, Qt::CaseInsensitive);
    };
    // The chosen entry stays chosen while new ones arrive, unless the newest was chosen.
    const QString keep = list_->currentItem() ? list_->currentItem()->text() : QString();
    // An empty list, or a selection on the last row, counts as at the end. The rebuilt list then
    // selects its newest row.
    const bool atEnd = !list_->currentItem() || list_->currentRow() == list_->count() - 1;
    // A day's changes of trust (dozens a day late in a game) make one row.
    rows_.clear();
    // Maps a day to the index in rows_ of that day's trust row. Example: mail on day 3, trust +0.5
    // on day 3, AI on day 3 and trust -0.2 on day 3 give rows {0}, {1, 3}, {2}. The trust row sits
    // where its first entry appeared.
    std::map<int, std::size_t> trustRows;  // by day
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const JournalEntry& e = entries[k];
        if (!passes(filter, e.kind) || !found(e)) continue;
        if (e.kind == EntryKind::Trust) {
            // try_emplace inserts only for a day's first trust entry, pointing at the row pushed
            // just below; later entries of that day append to that row.
            const auto [at, fresh] = trustRows.try_emplace(e.day, rows_.size());
            if (!fresh) {
                rows_[at->second].push_back(k);
                continue;
            }
        }
        rows_.push_back({k});
    }
    // Signals stay blocked while the list is cleared and refilled. Otherwise showEntry would run
    // for every intermediate selection; here it runs once at the end.
    list_->blockSignals(true);
    list_->clear();
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        const JournalEntry& e = entries[rows_[r].front()];
        QString title;
        if (e.kind == EntryKind::Trust) {
            double sum = 0;
            for (std::size_t k : rows_[r]) sum += entries[k].amount;
            // The title shows the sum of the folded amounts: +0.5 and -0.2 appear as "+0,3"
            // together with a count of two changes.
            title = trustAmount(sum) + QStringLiteral(" (") + changesText(rows_[r].size()) + QStringLiteral(")");
        } else {
            // Mails show their subject; every other kind shows the first line of its body.
            title = e.kind == EntryKind::Mail ? q(e.subject) : plainText(e.body).section('\n', 0, 0);
            if (e.kind == EntryKind::Mail && e.sender >= 1 && e.sender <= kLastSender)
                title = q(game_.s.senderNames[e.sender]) + QStringLiteral(": ") + title;
        }
        auto* item = new QListWidgetItem(gameDateText(e.day) + QStringLiteral(" · ") +
                                         uiText(kKindLabels[static_cast<int>(e.kind)]) + QStringLiteral(" · ") + title);
        // The item stores its row index into rows_, and showEntry uses that rather than the list
        // position.
        item->setData(Qt::UserRole, QVariant::fromValue<qulonglong>(r));
        list_->addItem(item);
    }
    int row = list_->count() - 1;
    list_->setCurrentRow(row);
    // Matches by displayed text, searching from the newest row, so among identical texts the
    // latest wins. A trust row whose sum has changed no longer matches, and the newest row stays
    // selected.
    if (!atEnd && !keep.isEmpty())
        for (int r = list_->count() - 1; r >= 0; --r)
            if (list_->item(r)->text() == keep) {
                list_->setCurrentRow(r);
                break;
            }
    list_->blockSignals(false);
    showEntry();
}

void MessageLogWindow::showEntry() {
    QListWidgetItem* item = list_->currentItem();
    const auto& entries = game_.journal.entries();
    // Having no item yields rows_.size(), which the check below treats as nothing to show.
    const std::size_t r = item ? item->data(Qt::UserRole).toULongLong() : rows_.size();
    // The second test also covers a journal that has shrunk below the indices stored in rows_.
    if (r >= rows_.size() || rows_[r].front() >= entries.size()) {
        text_->clear();
        portrait_->hide();
        return;
    }
    const JournalEntry& e = entries[rows_[r].front()];
    const GameState& s = game_.s;
    QString head = gameDateText(e.day) + QStringLiteral("\n");
    if (e.kind == EntryKind::Trust) {
        double sum = 0;
        QString lines;
        for (std::size_t k : rows_[r]) {
            sum += entries[k].amount;
            lines +=
                trustAmount(entries[k].amount) + QStringLiteral("  ") + q(entries[k].subject) + QStringLiteral("\n");
        }
        text_->setPlainText(
            head + QStringLiteral("\n") +
            uiText("platform.log.trust_of_day", {{"amount", trustAmount(sum).toStdString()},
                                                 {"changes", changesText(rows_[r].size()).toStdString()}}) +
            QStringLiteral("\n\n") + lines);
        portrait_->hide();
        return;
    }
    if (e.kind == EntryKind::Mail) {
        // Mails from senders outside 1..kLastSender are shown under the AI sender text.
        const bool known = e.sender >= 1 && e.sender <= kLastSender;
        head += uiText("platform.log.from",
                       {{"sender", known ? s.senderNames[e.sender] : gameText("platform.log.ai_sender")}}) +
                QStringLiteral("\n") + uiText("platform.log.subject", {{"subject", e.subject}}) + QStringLiteral("\n");
    }
    text_->setPlainText(head + QStringLiteral("\n") + plainText(e.body));

    std::string holder;
    PicKind kind = PicKind::Normal;
    const Image* img = nullptr;
    // A portrait is looked up only for mails, only when a picture store exists, and only for
    // senders that portraitOf knows.
    if (e.kind == EntryKind::Mail && game_.ui.pictures() && portraitOf(e.sender, holder, kind))
        img = game_.ui.pictures()->picture(holder, kind);
    if (img && !img->empty()) {
        // This QImage wraps the image's pixel buffer without copying. copy() gives it pixels of
        // its own before it becomes a pixmap.
        const QImage qi(reinterpret_cast<const uchar*>(img->pixels.data()), img->width, img->height,
                        QImage::Format_ARGB32);
        portrait_->setPixmap(QPixmap::fromImage(qi.copy()));
        portrait_->show();
    } else {
        portrait_->hide();
    }
}

int MessageLogWindow::shownCount() const { return list_->count(); }
// A changed row emits currentRowChanged, which runs showEntry.
void MessageLogWindow::select(int row) { list_->setCurrentRow(row); }
QString MessageLogWindow::shownText() const { return text_->toPlainText(); }
bool MessageLogWindow::portraitShown() const { return !portrait_->isHidden(); }
// Sets the combo box by the enum's value. A changed index refreshes through the constructor's
// connection, and setSearch does the same through textChanged.
void MessageLogWindow::setFilter(LogFilter f) { kind_->setCurrentIndex(static_cast<int>(f)); }
void MessageLogWindow::setSearch(const QString& text) { search_->setText(text); }
