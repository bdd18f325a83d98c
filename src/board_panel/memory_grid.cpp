#include "board_panel/memory_grid.h"

#include <QFontDatabase>
#include <QPainter>

namespace board_panel {
namespace {

constexpr int kColumns = 16;
constexpr int kRows = 16;

QString Hex(int value, int digits) {
    return QString::number(value, 16).toUpper().rightJustified(digits, QLatin1Char('0'));
}

}  // namespace

MemoryGrid::MemoryGrid(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("memoryGrid"));
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setToolTip(QStringLiteral("Data memory; the marked cell is the one [B+] reads and writes"));
}

void MemoryGrid::refresh(const board::BoardSnapshot& snapshot) {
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
    painter.setPen(colours.color(QPalette::PlaceholderText));
    for (int row = 0; row < kRows; ++row) {
        QRect header(0, row * cell.height(), headerWidth(), cell.height());
        painter.drawText(header, Qt::AlignCenter, Hex(row * kColumns, 2));
    }
    const QRect marked = cellRect(pointer_);
    painter.fillRect(marked, colours.highlight());
    for (int address = 0; address < kColumns * kRows; ++address) {
        const bool isPointer = address == pointer_;
        painter.setPen(colours.color(isPointer ? QPalette::HighlightedText : QPalette::Text));
        painter.drawText(cellRect(address), Qt::AlignCenter,
                         Hex(data_[static_cast<std::size_t>(address)], 2));
    }
}

}  // namespace board_panel
