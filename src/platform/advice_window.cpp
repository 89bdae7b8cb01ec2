/*
 * Builds the help menu entry and the non-modal advice box. Each opening reuses an existing box,
 * found by its title as object name, and refills it from expertAdvice.
 */
#include "platform/advice_window.h"

#include <QAction>
#include <QMenu>
#include <QMessageBox>

#include "game/autoplay.h"
#include "record/game_data.h"

namespace {
QString q(const std::string& t) { return QString::fromStdString(t); }
}  // namespace

// The heading is followed by lines numbered from 1, for example "\n1. ".
QString adviceText(Game& game) {
    QString text = q(gameText("advice.head"));
    int n = 0;
    for (const std::string& line : expertAdvice(game, 3)) text += QStringLiteral("\n%1. ").arg(++n) + q(line);
    return text;
}

void showAdvice(Game& game, QWidget* parent) {
    const QString title = q(gameText("advice.title"));
    auto* box = parent->findChild<QMessageBox*>(title, Qt::FindDirectChildrenOnly);
    if (!box) {
        box = new QMessageBox(QMessageBox::NoIcon, title, QString(), QMessageBox::Ok, parent);
        box->setObjectName(title);
        box->setTextFormat(Qt::PlainText);
        // Closing deletes the box, so the next opening creates it again.
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setModal(false);  // the game goes on beside it
    }
    box->setText(adviceText(game));
    box->show();
    box->raise();
    box->activateWindow();
}

void addAdviceEntry(QMenu* help, Game& game, QWidget* parent) {
    QAction* entry = help->addAction(q(gameText("advice.menu")));
    // The lambda holds game and parent by reference, so both must outlive the help menu.
    QObject::connect(entry, &QAction::triggered, help, [&game, parent] { showAdvice(game, parent); });
}
