#include "platform/caption_layout.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QRegularExpression>
#include <algorithm>

#include "platform/qt_text.h"
#include "platform/window_painter.h"

namespace {

// Room kept free inside the message screen's glass and around the portrait.
constexpr int kGlassLeft = 3, kGlassRight = 3, kGlassTop = 2, kPortraitGap = 3;
// The smallest size a message may shrink to when it would not fit the screen otherwise.
constexpr int kSmallestMessagePixels = 10;

// Check box labels: one text per box, each drawn level with its box.
struct BoxLabel {
    const char* label;
    const char* boxes[2];
};
constexpr BoxLabel kBoxLabels[] = {{"Label1", {"Update_Infos", "KIBootSeq"}}};

const BoxLabel* boxLabelOf(const Control& c) {
    for (const BoxLabel& b : kBoxLabels)
        if (c.name == b.label) return &b;
    return nullptr;
}

QString captionText(const Control& c) {
    QString text = QString::fromStdString(c.caption);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

// The AI's "## ... ##" brackets stay with their first and last word instead of wrapping alone.
QString glueBrackets(QString text) {
    static const QRegularExpression closing(QStringLiteral(" +(#+)(?=\\n|$| )"));
    static const QRegularExpression opening(QStringLiteral("(^|\\n)(#+) +"));
    text.replace(closing, QStringLiteral("\u00A0\\1"));
    text.replace(opening, QStringLiteral("\\1\\2\u00A0"));
    return text;
}

// Some dialog texts carry the hyphen of a line break from an older, narrower screen ("eine be-
// grenzte Anzahl", "keine Not- Ressourcen"). Wrapped anew, the word is whole again: a split word
// loses its hyphen, a compound keeps it. A hyphen without a space after it ("Kavrek-Anlage") and
// one left open before "und" or "oder" ("Ein- und Ausgang") stay as they are.
QString joinBrokenWords(QString text) {
    static const QRegularExpression split(QStringLiteral("(\\p{L})- +(?!(?:und|oder|bzw|sowie|bis)\\b)(\\p{Ll})"),
                                          QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression compound(QStringLiteral("(\\p{L})- +(\\p{Lu})"),
                                             QRegularExpression::UseUnicodePropertiesOption);
    text.replace(split, QStringLiteral("\\1\\2"));
    text.replace(compound, QStringLiteral("\\1-\\2"));
    return text;
}

QString trimmedRight(const QString& s) {
    int n = static_cast<int>(s.size());
    while (n > 0 && s[n - 1] == QLatin1Char(' ')) --n;
    return s.left(n);
}

// A word with the spaces after it; a paragraph's leading spaces belong to its first word.
std::vector<QString> tokens(const QString& paragraph) {
    std::vector<QString> out;
    const int n = static_cast<int>(paragraph.size());
    int i = 0;
    while (i < n) {
        const int start = i;
        if (start == 0)
            while (i < n && paragraph[i] == QLatin1Char(' ')) ++i;
        while (i < n && paragraph[i] != QLatin1Char(' ')) ++i;
        while (i < n && paragraph[i] == QLatin1Char(' ')) ++i;
        out.push_back(paragraph.mid(start, i - start));
    }
    return out;
}

// Greedy word wrap where each line may have its own width (shorter beside the portrait).
struct Wrapper {
    const QFontMetrics& fm;
    QRect area;
    QRect keepClear;
    Align align;
    int lineHeight;
    std::vector<CaptionLine> lines;
    int y = 0;

    int rightAt(int top) const {
        const bool beside = !keepClear.isEmpty() && top < keepClear.bottom() + 1 + kPortraitGap &&
                            top + lineHeight > keepClear.top() - kPortraitGap;
        return beside ? std::min(area.right() + 1, keepClear.left() - kPortraitGap) : area.right() + 1;
    }
    int widthAt(int top) const { return rightAt(top) - area.left(); }

    void pushLine(const QString& raw) {
        const QString text = trimmedRight(raw);
        const int adv = fm.horizontalAdvance(text);
        const int room = widthAt(y);
        int x = area.left();
        if (align == Align::Center) x += std::max(0, (room - adv) / 2);
        if (align == Align::Right) x += std::max(0, room - adv);
        lines.push_back({text, QRect(x, y, adv, lineHeight)});
        y += lineHeight;
    }

    void paragraph(const QString& p) {
        QString line;
        for (QString token : tokens(p)) {
            while (true) {
                const QString candidate = line + token;
                if (fm.horizontalAdvance(trimmedRight(candidate)) <= widthAt(y)) {
                    line = candidate;
                    break;
                }
                if (!line.isEmpty()) {
                    pushLine(line);
                    line.clear();
                    continue;
                }
                // A word longer than the whole line is cut where the line ends.
                int fit = 1;
                while (fit < token.size() && fm.horizontalAdvance(token.left(fit + 1)) <= widthAt(y)) ++fit;
                pushLine(token.left(fit));
                token = token.mid(fit);
                if (trimmedRight(token).isEmpty()) break;
            }
        }
        pushLine(line);
    }
};

std::vector<CaptionLine> wrap(const QString& text, const QFont& font, const QRect& area, const QRect& keepClear,
                              Align align) {
    const QFontMetrics fm(font);
    Wrapper w{fm, area, keepClear, align, fm.height(), {}, area.top()};
    for (const QString& p : text.split(QLatin1Char('\n'))) w.paragraph(p);
    return std::move(w.lines);
}

void layoutMessage(const WindowModel& ui, const Control& c, const QRect& r, CaptionLayout& out) {
    out.textArea = r.adjusted(kGlassLeft, kGlassTop, -kGlassRight, 0);
    bool shown = false;
    if (const Control* portrait = const_cast<WindowModel&>(ui).find("Passbild")) {
        const QRect pr = windowRect(ui, *portrait, &shown);
        if (shown) out.keepClear = pr;
    }
    const QString text = glueBrackets(joinBrokenWords(captionText(c)));
    // Shrink a message that would run past the foot of the screen, down to a size still read easily.
    QFont font = out.font;
    for (int px = QFontInfo(font).pixelSize(); px >= kSmallestMessagePixels; --px) {
        font.setPixelSize(px);
        out.lines = wrap(text, font, out.textArea, out.keepClear, c.alignment);
        out.font = font;
        if (out.lines.empty() || out.lines.back().box.bottom() <= out.textArea.bottom()) break;
    }
}

void layoutBoxLabel(const WindowModel& ui, const Control& c, const QRect& r, const BoxLabel& b, CaptionLayout& out) {
    out.textArea = r;
    static const QRegularExpression gap(QStringLiteral(" {2,}"));
    const QStringList parts = captionText(c).split(gap, Qt::SkipEmptyParts);
    const QFontMetrics fm(out.font);
    for (int i = 0; i < parts.size(); ++i) {
        const Control* box = i < 2 ? const_cast<WindowModel&>(ui).find(b.boxes[i]) : nullptr;
        const int centre = box ? windowRect(ui, *box).center().y() : r.top() + i * fm.height() + fm.height() / 2;
        const QString text = parts[i].trimmed();
        out.lines.push_back({text, QRect(r.left(), centre - fm.height() / 2, fm.horizontalAdvance(text), fm.height())});
    }
}

}  // namespace

bool usesOwnLayout(const Control& c) { return c.name == "ScreenLabel" || boxLabelOf(c) != nullptr; }

CaptionLayout layoutCaption(const WindowModel& ui, const Control& c, const QRect& r) {
    CaptionLayout out;
    out.font = mapFont(c.font);
    out.textArea = r;
    if (c.name == "ScreenLabel")
        layoutMessage(ui, c, r, out);
    else if (const BoxLabel* b = boxLabelOf(c))
        layoutBoxLabel(ui, c, r, *b, out);
    out.ascent = QFontMetrics(out.font).ascent();
    return out;
}

void drawCaption(QPainter& p, const WindowModel& ui, const Control& c, const QRect& r) {
    if (!usesOwnLayout(c)) {
        int flags = Qt::TextWordWrap | Qt::AlignTop;
        flags |= c.alignment == Align::Center  ? Qt::AlignHCenter
                 : c.alignment == Align::Right ? Qt::AlignRight
                                               : Qt::AlignLeft;
        p.drawText(r, flags, captionText(c));
        return;
    }
    const CaptionLayout layout = layoutCaption(ui, c, r);
    p.setFont(layout.font);
    for (const CaptionLine& line : layout.lines)
        p.drawText(QPoint(line.box.left(), line.box.top() + layout.ascent), line.text);
}
