// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An editable combo box whose text is a byte text: what was put in comes out byte for byte
// (also bytes that are no valid UTF-8, such as a board name from an old settings file) as
// long as the user has not edited it. What the user types stays exactly as typed: board
// names compare with case and a typed port name is used as it stands, so the box neither
// completes nor folds case, and Enter adds no item to its list.

#include <QComboBox>
#include <QString>
#include <string>

namespace ui {

class ByteComboBox : public QComboBox {
  public:
    explicit ByteComboBox(QWidget* parent = nullptr);

    void setBytes(const std::string& bytes);
    std::string bytes() const;

  private:
    std::string bytes_;
    QString shownForBytes_;
};

}  // namespace ui
