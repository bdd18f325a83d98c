// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/byte_combo_box.h"

namespace ui {

ByteComboBox::ByteComboBox(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    // An editable box completes case-insensitively by default, and Enter then picks the item
    // that matches without case ("nano" becomes "Nano"); without a completer, Enter matches
    // items exactly.
    setCompleter(nullptr);
    setInsertPolicy(QComboBox::NoInsert);
}

void ByteComboBox::setBytes(const std::string& bytes) {
    bytes_ = bytes;
    shownForBytes_ = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    setEditText(shownForBytes_);
}

std::string ByteComboBox::bytes() const {
    const QString shown = currentText();
    if (shown == shownForBytes_) return bytes_;
    return shown.toStdString();
}

}  // namespace ui
