// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The port box: a byte-text combo box whose list ends with the serial devices found on the
// machine. The fixed items stay as they were added; the found ones are looked up afresh each
// time the list is opened, each with a tooltip saying what the device is. Refreshing the
// list never changes the box's text, so it raises no change of the text. The open list is
// wide enough for its longest item and tall enough for all of them, and the box's own
// tooltip is its whole text: a long device path is never cut short.

#include <QString>
#include <functional>
#include <vector>

#include "app/ui/byte_combo_box.h"

namespace ui {

struct FoundPort {
    QString item;     // the text the item puts into the box ("/dev/ttyACM0:")
    QString toolTip;  // what the device is, as plain text
};
using PortFinder = std::function<std::vector<FoundPort>()>;

class PortComboBox : public ByteComboBox {
  public:
    explicit PortComboBox(QWidget* parent = nullptr);

    void setPortFinder(PortFinder finder);
    // Replaces the found items with what the finder finds now.
    void refreshFoundPorts();
    void showPopup() override;

  protected:
    bool event(QEvent* event) override;

  private:
    bool isFoundItem(int index) const;
    void fitListToItems();

    PortFinder finder_;
};

}  // namespace ui
