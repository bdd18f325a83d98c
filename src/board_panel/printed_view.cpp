#include "board_panel/printed_view.h"

#include <QFontDatabase>
#include <QScrollBar>
#include <QStringList>

namespace board_panel {

PrintedView::PrintedView(QWidget* parent) : QPlainTextEdit(parent) {
    setObjectName(QStringLiteral("printedLines"));
    setReadOnly(true);
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setFocusPolicy(Qt::NoFocus);
}

void PrintedView::refresh(const board::BoardSnapshot& snapshot) {
    if (written_ && snapshot.printedTotal == shownTotal_) return;
    written_ = true;
    shownTotal_ = snapshot.printedTotal;
    QStringList lines;
    for (const std::string& line : board::PrintedLines(snapshot))
        lines << QString::fromStdString(line);
    setPlainText(lines.join(QLatin1Char('\n')));
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

}  // namespace board_panel
