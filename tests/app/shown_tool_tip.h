// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The tooltip a widget shows when the pointer rests on it, as the user reads it (plain text).

#include <QString>

class QWidget;

namespace testing_app {

QString ShownToolTip(QWidget& widget);

}  // namespace testing_app
