#pragma once
// An editable combo box whose text is a byte text: what was put in comes out byte for byte
// (also bytes that are no valid UTF-8, such as a board name from an old settings file) as
// long as the user has not edited it.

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
