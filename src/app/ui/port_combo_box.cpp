// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/port_combo_box.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTextDocument>
#include <algorithm>

namespace ui {

namespace {

// Marks the items that came from the finder.
constexpr int kFoundRole = Qt::UserRole + 1;

}  // namespace

PortComboBox::PortComboBox(QWidget* parent) : ByteComboBox(parent) {}

void PortComboBox::setPortFinder(PortFinder finder) {
    finder_ = std::move(finder);
}

bool PortComboBox::isFoundItem(int index) const {
    return itemData(index, kFoundRole).toBool();
}

void PortComboBox::refreshFoundPorts() {
    if (!finder_) return;
    const std::vector<FoundPort> found = finder_();
    // The list changes under the text; the text itself, its bytes and the caret stay.
    const QSignalBlocker quiet(this);
    const QString text = currentText();
    const int caret = lineEdit()->cursorPosition();
    for (int i = count() - 1; i >= 0; --i) {
        if (isFoundItem(i)) removeItem(i);
    }
    for (const FoundPort& port : found) {
        addItem(port.item);
        const int index = count() - 1;
        setItemData(index, true, kFoundRole);
        // A tooltip that looks like markup would be shown as markup: the device names itself.
        setItemData(index, Qt::convertFromPlainText(port.toolTip, Qt::WhiteSpaceNormal),
                    Qt::ToolTipRole);
    }
    setCurrentIndex(findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
    if (currentText() != text) setEditText(text);
    lineEdit()->setCursorPosition(caret);
}

void PortComboBox::showPopup() {
    refreshFoundPorts();
    fitListToItems();
    ByteComboBox::showPopup();
}

// Every item shows in full, without scrolling either way.
void PortComboBox::fitListToItems() {
    setMaxVisibleItems(std::max(count(), 1));
    QAbstractItemView& list = *view();
    const QFontMetrics metrics(list.font());
    int widest = 0;
    for (int i = 0; i < count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(itemText(i)));
    // Room for the item's margins, the frame and a scroll bar the style may keep.
    const int margins = 4 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) +
                        2 * list.frameWidth() + list.verticalScrollBar()->sizeHint().width() +
                        metrics.averageCharWidth();
    list.setMinimumWidth(widest + margins);
}

bool PortComboBox::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const QString text = currentText();
        setToolTip(text.isEmpty() ? QString()
                                  : Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal));
    }
    return ByteComboBox::event(event);
}

}  // namespace ui
