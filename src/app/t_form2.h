// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// TForm2: the empty second window. It is created right after the main window, never shown,
// and lives until the application ends.

#include <QWidget>

namespace app {

class TForm2 : public QWidget {
  public:
    explicit TForm2(QWidget* parent = nullptr);
};

}  // namespace app
