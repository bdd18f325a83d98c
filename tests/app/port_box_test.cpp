// SPDX-License-Identifier: GPL-3.0-or-later
// The port box lists, after "COM1:" to "COM15:" and "SIM:", the serial devices found on the
// machine, looked up afresh each time its list opens, each with a tooltip saying what it is;
// choosing one opens it; opening the list never touches the text or the port.

#include <stdlib.h>

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QScrollBar>
#include <QTest>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/form_fixture.h"
#include "app/found_ports.h"
#include "app/shown_tool_tip.h"
#include "app/ui/output_line_edit.h"
#include "app/ui/port_combo_box.h"
#include "serial/port.h"
#include "serial/recording_device.h"
#include "serial/system_ports.h"
#include "support/fake_machine.h"

namespace testing_app {
namespace {

using kestrum_testing::FakeMachine;
using kestrum_testing::FakeUsbDevice;

// A made-up machine with USB devices plugged in and out, each of one product of vendor
// 2e8a:000a without a serial number unless given one.
class FakeSysfs : public FakeMachine {
  public:
    using FakeMachine::plugIn;
    void plugIn(const std::string& tty, const std::string& bus, const std::string& product) {
        plugIn(tty, bus, FakeUsbDevice{"2e8a", "000a", "", product, ""});
    }
};

std::vector<std::string> Items(const QComboBox& box) {
    std::vector<std::string> items;
    for (int i = 0; i < box.count(); ++i)
        items.push_back(box.itemText(i).toStdString());
    return items;
}

std::vector<std::string> FixedItems() {
    std::vector<std::string> items;
    for (int n = 1; n <= 15; ++n)
        items.push_back("COM" + std::to_string(n) + ":");
    items.push_back("SIM:");
    return items;
}

std::vector<std::string> FixedItemsAnd(const std::vector<std::string>& found) {
    std::vector<std::string> items = FixedItems();
    items.insert(items.end(), found.begin(), found.end());
    return items;
}

class PortBoxTest : public FormTest {
  protected:
    void SetUp() override {
        FormTest::SetUp();
        writeSettings("COM4:\r\nNano\r\n");
        createForm();
        box = dynamic_cast<ui::PortComboBox*>(form().ComboBox2);
        ASSERT_NE(box, nullptr);
        box->setPortFinder([this] { return app::FoundSerialPorts(sysfs.root()); });
        line.clearCalls();
    }
    void TearDown() override {
        FormTest::TearDown();
        serial::PortClose();
    }
    void openList() {
        box->showPopup();
        QCoreApplication::processEvents();
    }
    void closeList() { box->hidePopup(); }
    std::string toolTipOf(int index) const {
        return box->itemData(index, Qt::ToolTipRole).toString().toStdString();
    }

    serial::RecordingDevice line;
    FakeSysfs sysfs;
    ui::PortComboBox* box = nullptr;
};

TEST_F(PortBoxTest, ListsTheDevicesFoundEachTimeTheListOpens) {
    EXPECT_EQ(Items(*box), FixedItems()) << "nothing is looked up before the list opens";
    sysfs.plugIn("ttyACM0", "1-1", "Pico");
    openList();
    EXPECT_EQ(Items(*box), FixedItemsAnd({"/dev/ttyACM0:"}));
    const std::string tip = toolTipOf(16);
    EXPECT_NE(tip.find("Pico (USB 2e8a:000a)"), std::string::npos) << tip;
    EXPECT_NE(tip.find("also COM1:"), std::string::npos) << tip;
    EXPECT_TRUE(toolTipOf(15).empty()) << "SIM: is no device of the machine";
    closeList();

    sysfs.plugIn("ttyACM1", "1-2", "Second <b>board</b>");
    openList();
    EXPECT_EQ(Items(*box), FixedItemsAnd({"/dev/ttyACM0:", "/dev/ttyACM1:"}));
    // A device's own text is shown as it is, never as markup.
    EXPECT_NE(toolTipOf(17).find("Second &lt;b&gt;board&lt;/b&gt;"), std::string::npos)
        << toolTipOf(17);
    closeList();

    sysfs.unplug("ttyACM0");
    openList();
    EXPECT_EQ(Items(*box), FixedItemsAnd({"/dev/ttyACM1:"}));
    closeList();
    EXPECT_EQ(box->currentText(), "COM4:");
    EXPECT_TRUE(line.calls().empty()) << "opening the list opens no port";
}

// Refreshing the list keeps the text exactly, also a typed one, and runs no change: the
// port is not reopened.
TEST_F(PortBoxTest, OpeningTheListKeepsTheTextAndOpensNoPort) {
    sysfs.plugIn("ttyACM0", "1-1", "Pico");
    for (const QString& typed : {QString("/dev/ttyACM0:"), QString("com4"), QString("")}) {
        box->setFocus();
        box->lineEdit()->selectAll();
        QTest::keyClicks(box, typed);
        if (typed.isEmpty()) QTest::keyClick(box, Qt::Key_Backspace);
        const std::string edit8 = form().Edit8->text();
        line.clearCalls();
        openList();
        closeList();
        openList();
        closeList();
        EXPECT_EQ(box->currentText(), typed);
        EXPECT_EQ(box->bytes(), typed.toStdString());
        EXPECT_TRUE(line.calls().empty()) << typed.toStdString();
        EXPECT_EQ(form().Edit8->text(), edit8);
    }
}

// Choosing a found device in the open list runs the port box's change: the device opens.
TEST_F(PortBoxTest, ChoosingAFoundDeviceOpensIt) {
    sysfs.plugIn("ttyACM0", "1-1", "Pico");
    sysfs.plugIn("ttyUSB0", "1-2", "Nano");
    openList();
    QAbstractItemView* list = box->view();
    list->setCurrentIndex(list->model()->index(17, 0));
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(box->currentText(), "/dev/ttyUSB0:");
    EXPECT_EQ(form().state().link.portSettings, "/dev/ttyUSB0:1000000,N,8,1");
    EXPECT_EQ(line.lastOpenedName(), "/dev/ttyUSB0");
    EXPECT_EQ(form().Edit8->text(), "COM open");
    EXPECT_TRUE(form().state().link.portReady);

    // Unplugged, the device leaves the list but the box keeps its text and the port.
    sysfs.unplug("ttyUSB0");
    line.clearCalls();
    openList();
    closeList();
    EXPECT_EQ(Items(*box), FixedItemsAnd({"/dev/ttyACM0:"}));
    EXPECT_EQ(box->currentText(), "/dev/ttyUSB0:");
    EXPECT_TRUE(line.calls().empty());
    EXPECT_TRUE(errors.empty());
}

// The open list shows every item whole: wide enough for the longest, tall enough for all.
TEST_F(PortBoxTest, OpenListShowsEveryItemWholeWithoutScrolling) {
    sysfs.plugIn("ttyUSB_kestrum_adapter_with_a_rather_long_name0", "1-1", "Nano");
    for (int i = 0; i < 6; ++i)
        sysfs.plugIn("ttyACM" + std::to_string(i), "1-" + std::to_string(i + 2), "Pico");
    openList();
    QAbstractItemView& list = *box->view();
    ASSERT_TRUE(list.isVisible());
    ASSERT_EQ(box->count(), 23);
    const QFontMetrics metrics(list.font());
    const QRect area = list.viewport()->rect();
    for (int i = 0; i < box->count(); ++i) {
        SCOPED_TRACE(box->itemText(i).toStdString());
        const QRect item = list.visualRect(list.model()->index(i, 0));
        EXPECT_GE(item.top(), area.top());
        EXPECT_LE(item.bottom(), area.bottom());
        EXPECT_LE(metrics.horizontalAdvance(box->itemText(i)), area.width());
    }
    EXPECT_EQ(list.verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(list.horizontalScrollBar()->maximum(), 0);
    EXPECT_GT(list.width(), box->width()) << "the long device name is wider than the box";
    // The found device keeps its own tooltip.
    const std::string longDevice = toolTipOf(
        box->findText("/dev/ttyUSB_kestrum_adapter_with_a_rather_long_name0:", Qt::MatchExactly));
    EXPECT_NE(longDevice.find("Nano"), std::string::npos) << longDevice;
    closeList();
}

// The box is narrow: resting the pointer on it shows its whole text.
TEST_F(PortBoxTest, TooltipShowsTheWholeText) {
    const QString path = "/dev/serial/by-id/usb-Raspberry_Pi_Pico_E6616407E3456B2C-if00:";
    box->setEditText(path);
    EXPECT_EQ(ShownToolTip(*box), path);
    EXPECT_EQ(ShownToolTip(*box->lineEdit()), path) << "the text field inside the box";
    box->setEditText("COM4:");
    EXPECT_EQ(ShownToolTip(*box), "COM4:");
}

// A machine with a board that came back as ttyACM1, two identical adapters without serial
// numbers (udev's one by-id link points at the second), an adapter whose links are not made
// yet and an on-board port.
class PortBoxNamesTest : public PortBoxTest {
  protected:
    void SetUp() override {
        PortBoxTest::SetUp();
        sysfs.plugIn("ttyACM1", "1-1", kPico);
        sysfs.linkById(kPicoById, "ttyACM1");
        sysfs.linkByPath("pci-0000:00:14.0-usb-0:1:1.0", "ttyACM1");
        sysfs.plugIn("ttyUSB0", "1-2", kCh340);
        sysfs.plugIn("ttyUSB1", "1-3", kCh340);
        sysfs.linkById("usb-1a86_USB_Serial-if00-port0", "ttyUSB1");
        sysfs.linkByPath(kSocket2, "ttyUSB0");
        sysfs.linkByPath(kSocket3, "ttyUSB1");
        sysfs.plugIn("ttyUSB3", "1-5",
                     FakeUsbDevice{"0403", "6001", "FTDI", "FT232R USB UART", "A50285BI"});
        sysfs.addPlatformPort("ttyS0");
    }
    static std::string fileBytes(const char* path) {
        std::ifstream file(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << file.rdbuf();
        return bytes.str();
    }
    // The tooltip as the list holds it: the plain text, shown as plain text.
    static std::string ShownAs(const std::string& plain) {
        return Qt::convertFromPlainText(QString::fromStdString(plain), Qt::WhiteSpaceNormal)
            .toStdString();
    }

    static inline const FakeUsbDevice kPico{"2e8a", "000a", "Raspberry Pi", "Pico",
                                            "E6616407E3456B2C"};
    static inline const FakeUsbDevice kCh340{"1a86", "7523", "", "USB Serial", ""};
    static constexpr const char* kPicoById = "usb-Raspberry_Pi_Pico_E6616407E3456B2C-if00";
    static constexpr const char* kSocket2 = "pci-0000:00:14.0-usb-0:2:1.0-port0";
    static constexpr const char* kSocket3 = "pci-0000:00:14.0-usb-0:3:1.0-port0";
    const std::string picoName = std::string("/dev/serial/by-id/") + kPicoById;
};

TEST_F(PortBoxNamesTest, ListsEachDeviceByTheNameThatStaysAndTellsWhatItIs) {
    openList();
    const std::string byPath = "/dev/serial/by-path/";
    EXPECT_EQ(Items(*box),
              FixedItemsAnd({picoName + ":", byPath + kSocket2 + ":", byPath + kSocket3 + ":",
                             "/dev/ttyUSB3:", "/dev/ttyS0:"}));
    const std::string twin =
        "USB Serial (USB 1a86:7523)\n"
        "No serial number: named by its USB socket, as an identical one is plugged in\n";
    const std::vector<std::string> toolTips = {
        "Raspberry Pi Pico (USB 2e8a:000a)\nSerial number E6616407E3456B2C\n"
        "Now /dev/ttyACM1, also COM1:",
        twin + "Now /dev/ttyUSB0, also COM2:",
        twin + "Now /dev/ttyUSB1, also COM3:",
        "FTDI FT232R USB UART (USB 0403:6001)\nSerial number A50285BI\n/dev/ttyUSB3, also COM4:",
        "Serial port\n/dev/ttyS0, also COM5:",
    };
    for (std::size_t i = 0; i < toolTips.size(); ++i)
        EXPECT_EQ(toolTipOf(16 + static_cast<int>(i)), ShownAs(toolTips[i])) << toolTips[i];
    closeList();
}

// A by-id name, chosen in the list or typed, is the box's text as it is: it opens the link,
// goes into Kestrum.ini on closing and comes back at the next start.
TEST_F(PortBoxNamesTest, AByIdNameIsKeptAsItIsInTheBoxAndInTheSettingsFile) {
    openList();
    QAbstractItemView* list = box->view();
    list->setCurrentIndex(list->model()->index(16, 0));
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(box->bytes(), picoName + ":");
    EXPECT_EQ(form().state().link.portSettings, picoName + ":1000000,N,8,1");
    EXPECT_EQ(line.lastOpenedName(), picoName);
    EXPECT_TRUE(form().state().link.portReady);

    // The board comes back under another tty: the box's text does not follow it.
    sysfs.unplug("ttyACM1");
    sysfs.plugIn("ttyACM2", "1-1", kPico);
    sysfs.linkById(kPicoById, "ttyACM2");
    openList();
    closeList();
    EXPECT_EQ(box->bytes(), picoName + ":");
    EXPECT_EQ(box->findText(QString::fromStdString(picoName + ":")), 16);
    EXPECT_NE(toolTipOf(16).find("Now /dev/ttyACM2, also COM1:"), std::string::npos);

    EXPECT_TRUE(form().close());
    EXPECT_EQ(fileBytes("Kestrum.ini"), picoName + ":\r\nNano\r\n");
    EXPECT_EQ(createForm().ComboBox2->bytes(), picoName + ":");
    EXPECT_EQ(line.lastOpenedName(), picoName);

    const std::string typed = "/dev/serial/by-id/usb-Kestrum_Tiny_0042-if00-port0:";
    auto& next = *dynamic_cast<ui::PortComboBox*>(form().ComboBox2);
    next.setFocus();
    next.lineEdit()->selectAll();
    QTest::keyClicks(&next, QString::fromStdString(typed));
    EXPECT_TRUE(form().close());
    EXPECT_EQ(fileBytes("Kestrum.ini"), typed + "\r\nNano\r\n");
    EXPECT_TRUE(errors.empty());
}

// The window's own port box looks at this machine's /sys/class/tty and /dev/serial.
TEST(PortBox, OfTheWindowListsThisMachinesSerialDevices) {
    serial::RecordingDevice line;
    QTemporaryDir workDir;
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(workDir.path()));
    {
        app::TForm1 f;
        f.ComboBox2->showPopup();
        std::vector<std::string> found;
        for (const ui::FoundPort& port : app::FoundSerialPorts(std::string(serial::kMachineRoot)))
            found.push_back(port.item.toStdString());
        EXPECT_EQ(Items(*f.ComboBox2), FixedItemsAnd(found));
        f.ComboBox2->hidePopup();
    }
    serial::PortClose();
    QDir::setCurrent(previous);
}

}  // namespace
}  // namespace testing_app
