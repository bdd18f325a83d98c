// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window_caption.h"

#include <QString>
#include <QWidget>
#include <string>

namespace app {

// Joins prefix and name as bytes and decodes them together as UTF-8; no separator is added, so any
// spacing must come with the prefix.
void SetCaption(QWidget& window, std::string_view prefix, std::string_view boardName) {
    std::string caption(prefix);
    caption += boardName;
    window.setWindowTitle(
        QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
}

}  // namespace app
