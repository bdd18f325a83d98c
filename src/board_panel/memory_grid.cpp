// SPDX-License-Identifier: GPL-3.0-or-later
#include "board_panel/memory_grid.h"

#include <QFontDatabase>
#include <QPainter>

#include "board_panel/memory_table_accessible.h"
#include "board_panel/readable_colours.h"

namespace board_panel {
namespace {

// Draws the data memory as rows of hexadecimal bytes with a label before each row. refresh()
// copies the bytes and the pointer out of a snapshot, and paintEvent() works from those copies
// alone. Sizes follow the font: cellSize() and headerWidth() feed both cellRect(), which places
// the bytes, and sizeHint(), which the fixed size policy makes the size of the widget in a layout.
constexpr int kColumns = MemoryGrid::kColumns;
constexpr int kRows = MemoryGrid::kRows;

// Pads with zeros on the left: Hex(10, 2) is "0A". A value that needs more digits than asked for
// is not cut.
QString Hex(int value, int digits) {
    return QString::number(value, 16).toUpper().rightJustified(digits, QLatin1Char('0'));
}

}  // namespace

MemoryGrid::MemoryGrid(QWidget* parent) : QWidget(parent) {
    InstallMemoryTableAccessible();  // before anything asks for this grid's interface
    setObjectName(QStringLiteral("memoryGrid"));
    // In a fixed-pitch font any two digits are as wide as the "00" that cellSize() measures.
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setToolTip(tr("Data memory; the marked cell is the one [B+] reads and writes"));
    setAccessibleName(tr("Data memory"));
    setFocusPolicy(Qt::TabFocus);
}

void MemoryGrid::refresh(const board::BoardSnapshot& snapshot) {
    // Snapshots also differ in things this grid does not show; comparing the bytes is cheaper than
    // drawing 256 texts again.
    if (snapshot.data == data_ && snapshot.dataPointer == pointer_) return;
    data_ = snapshot.data;
    pointer_ = snapshot.dataPointer;
    update();
}

// Two digits and a blank's width of room around them.
QSize MemoryGrid::cellSize() const {
    QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(QStringLiteral("00")) + metrics.averageCharWidth(),
            metrics.height() + 2};
}

int MemoryGrid::headerWidth() const {
    QFontMetrics metrics(font());
    return metrics.horizontalAdvance(QStringLiteral("F0")) + 2 * metrics.averageCharWidth();
}

// Address 43 (2B) lands in column 43 % 16 = 11 of row 43 / 16 = 2. The address must be from 0 to
// 255; it is not checked here.
QRect MemoryGrid::cellRect(int address) const {
    const QSize cell = cellSize();
    return {headerWidth() + (address % kColumns) * cell.width(),
            (address / kColumns) * cell.height(), cell.width(), cell.height()};
}

QSize MemoryGrid::sizeHint() const {
    const QSize cell = cellSize();
    return {headerWidth() + kColumns * cell.width() + 1, kRows * cell.height() + 1};
}

void MemoryGrid::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPalette& colours = palette();
    painter.fillRect(rect(), colours.base());
    const QSize cell = cellSize();
    // The row labels are dimmed, yet readable: 4.5:1 on the grid.
    painter.setPen(
        ReadableOn(colours.color(QPalette::PlaceholderText), colours.color(QPalette::Base)));
    for (int row = 0; row < kRows; ++row) {
        QRect header(0, row * cell.height(), headerWidth(), cell.height());
        painter.drawText(header, Qt::AlignCenter, Hex(row * kColumns, 2));
    }
    const QRect marked = cellRect(pointer_);
    // The mark is filled before the bytes are drawn, or it would cover the byte in it. The pointer
    // is an 8-bit value, so it cannot fall outside the 256 cells.
    painter.fillRect(marked, colours.highlight());
    for (int address = 0; address < kColumns * kRows; ++address) {
        const bool isPointer = address == pointer_;
        painter.setPen(colours.color(isPointer ? QPalette::HighlightedText : QPalette::Text));
        painter.drawText(cellRect(address), Qt::AlignCenter,
                         Hex(data_[static_cast<std::size_t>(address)], 2));
    }
    if (hasFocus()) {
        painter.setPen(QPen(colours.color(QPalette::Text), 1, Qt::DotLine));
        // An outline drawn with a one-pixel pen reaches one pixel past the rectangle's width and
        // height, so without the adjustment its right and bottom edges would be lost.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void MemoryGrid::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // The focus frame is part of paintEvent(), so gaining or losing the focus has to ask for a
    // repaint.
    update();
}

void MemoryGrid::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

}  // namespace board_panel
