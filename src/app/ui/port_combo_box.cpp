#include "app/ui/port_combo_box.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <QTextDocument>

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
    ByteComboBox::showPopup();
}

}  // namespace ui
