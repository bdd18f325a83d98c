// SPDX-License-Identifier: GPL-3.0-or-later
#include "board_panel/printed_view.h"

#include <QFontDatabase>
#include <QScrollBar>
#include <QStringList>

namespace board_panel {

// Shows the printed lines as read-only text that takes no focus. A refresh passes two filters,
// first the running total and then the joined text, before it replaces the contents.
PrintedView::PrintedView(QWidget* parent) : QPlainTextEdit(parent) {
    setObjectName(QStringLiteral("printedLines"));
    setReadOnly(true);
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(tr("Printed lines"));
}

void PrintedView::refresh(const board::BoardSnapshot& snapshot) {
    // written_ lets the first snapshot through even when its total is 0, which would equal the
    // initial shownTotal_.
    if (written_ && snapshot.printedTotal == shownTotal_) return;
    written_ = true;
    shownTotal_ = snapshot.printedTotal;
    QStringList lines;
    for (const std::string& line : board::PrintedLines(snapshot))
        lines << QString::fromStdString(line);
    QString text = lines.join(QLatin1Char('\n'));
    // A loop that prints the same value over and over changes nothing to draw.
    if (text == shownText_) return;
    shownText_ = std::move(text);
    setPlainText(shownText_);
    // Replacing the text puts the view back at the top, so it is scrolled down to the newest line.
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

}  // namespace board_panel
