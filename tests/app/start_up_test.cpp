// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up as the user sees it: the settings file, the boxes, the caption, the program list,
// the label table, the clock, the timers and where the controls sit.

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeySequence>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/core_services.h"
#include "app/form_fixture.h"
#include "app/program_list_box.h"
#include "app/t_form2.h"
#include "app/ui/byte_combo_box.h"
#include "app/ui/geometry.h"
#include "app/ui/output_line_edit.h"
#include "app/ui/svg_picture.h"
#include "serial/clock.h"
#include "serial/port_services.h"
#include "serial/serial_device.h"

namespace testing_app {
namespace {

using StartUpTest = FormTest;

// Bytes that are not valid UTF-8 come out as the replacement character U+FFFD, so the text built
// from "COM\xB5:" no longer holds the byte B5. It can only be compared with shown text; the stored
// bytes are compared through bytes().
QString Utf8(const std::string& bytes) {
    return QString::fromUtf8(bytes);
}

TEST_F(StartUpTest, FirstStartWithoutSettingsFile) {
    app::TForm1& f = createForm();
    // The caption is a fixed text with two trailing spaces, and the board name is appended to it.
    // With no board the spaces stay, so the comparison needs them.
    EXPECT_EQ(f.windowTitle(), "Quillet 3.1  ");
    EXPECT_EQ(f.ComboBox1->currentText(), "");
    EXPECT_EQ(f.ComboBox2->currentText(), "");
    EXPECT_EQ(f.state().portName, "");
    EXPECT_EQ(f.state().link.boardName, "");
    // The port name is put directly in front of these parameters, so an empty name leaves them
    // standing alone.
    EXPECT_EQ(f.state().link.portSettings, "1000000,N,8,1");
    EXPECT_EQ(lines(), (std::vector<std::string>{kStart, kEnd}));
    EXPECT_EQ(selected(), 1);
    EXPECT_TRUE(errors.empty());
}

// The plain start (not from the menu) makes no first start of its own: also where the
// virtual board is there to be had and the user's settings folder holds no file, the
// boxes stay empty and the port does not open.
// The services outlive the window, as in the application.
class StartUpWithServicesTest : public FormTest {
  protected:
    app::CoreServices services;
};

TEST_F(StartUpWithServicesTest, FirstStartWithoutSettingsFileTakesNoBoardOfItsOwn) {
    QDir().mkpath(QString::fromStdString(directory() + "/view-config/kestrum"));
    app::TForm1& f = createForm();
    services.showBoardPanelBeside(f);
    QTest::qWait(50);  // a front panel would be asked for by now
    EXPECT_EQ(f.windowTitle(), "Quillet 3.1  ");
    EXPECT_EQ(f.ComboBox2->bytes(), "");
    EXPECT_EQ(f.ComboBox1->bytes(), "");
    EXPECT_EQ(f.Edit8->text(), "COM error");
    EXPECT_FALSE(f.state().link.portReady);
    EXPECT_EQ(services.boardPanel(), nullptr);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(directory() + "/Kestrum.ini")));
}

TEST_F(StartUpTest, WindowStateAfterStartUp) {
    app::TForm1& f = createForm();
    // Entries 0 to 239 start at 0 and entries 240 to 255 hold their own index: label 239 gives 0,
    // label 240 gives 240.
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(f.state().editor.labelTable[static_cast<std::size_t>(i)], i < 240 ? 0 : i)
            << "label " << i;
    }
    EXPECT_EQ(f.state().editor.codeCounter, 0);
    EXPECT_EQ(f.state().editor.nextLabel, 0);
    EXPECT_FALSE(f.Panel1->isVisible());
    // A stopped QTimer keeps its interval, and start() without an argument uses it, so the
    // interval is checked for the idle timers too.
    EXPECT_FALSE(f.Timer1->isActive());
    EXPECT_EQ(f.Timer1->interval(), 10);
    EXPECT_FALSE(f.Timer2->isActive());
    EXPECT_EQ(f.Timer2->interval(), 1000);
    EXPECT_TRUE(f.Timer3->isActive());
    EXPECT_EQ(f.Timer3->interval(), 2000);

    // No settings file: no port name, so the port does not open.
    const std::vector<std::string> fieldTexts = {"1", "255",  "1",         "250", "0",
                                                 "1", "Name", "COM error", "0"};
    // The fields count from 1 and the texts from 0: Edit8, the output line, is compared with
    // fieldTexts[7], "COM error".
    for (int i = 1; i <= 9; ++i) {
        EXPECT_EQ(edit(i).text().toStdString(), fieldTexts[static_cast<std::size_t>(i - 1)])
            << "Edit" << i;
    }
    EXPECT_FALSE(f.state().link.portReady);
    // Panel1 itself is hidden, so isVisible() would be false for its children whatever their own
    // state. isVisibleTo() asks whether the image would appear once the panel is shown.
    for (const QWidget* image : f.images())
        EXPECT_FALSE(image->isVisibleTo(f.Panel1)) << image->objectName().toStdString();
}

// The clock's zero point is taken while the window is built, before the port is opened: it
// reads near 0 right afterwards, however long the process ran before, and the open that
// start-up makes already sees the reset clock.
TEST_F(StartUpTest, ClockStartsAtZeroDuringStartUpBeforeAnyPortOpens) {
    serial::ClockReset();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // a clock not reset reads 300+
    std::vector<double> clockAtOpen;
    serial::PortServices services = serial::InstalledPortServices();
    services.openDevice = [&](const std::string&) -> std::unique_ptr<serial::SerialDevice> {
        clockAtOpen.push_back(serial::ClockMillis());
        return nullptr;
    };
    const auto built = std::chrono::steady_clock::now();
    double reading = 0;
    {
        const serial::ScopedPortServices installed(std::move(services));
        createForm();
        reading = serial::ClockMillis();
    }
    const double buildMillis =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - built).count();

    EXPECT_GE(reading, 0.0);
    EXPECT_LE(reading, buildMillis);
    ASSERT_EQ(clockAtOpen.size(), 1U);
    EXPECT_GE(clockAtOpen[0], 0.0);
    EXPECT_LE(clockAtOpen[0], reading);
}

// One settings file and what start-up should make of it. The name becomes part of the test's name,
// so it may hold only letters, digits and underscores, and it must be unique among the cases.
struct SettingsCase {
    const char* name;
    std::string fileBytes;
    std::string portName;
    std::string boardName;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SettingsCase. Without it a failing case would be printed as a dump of the struct's bytes.
void PrintTo(const SettingsCase& c, std::ostream* out) {
    *out << c.name;
}

class SettingsFileAtStartUp : public FormTest, public testing::WithParamInterface<SettingsCase> {};

TEST_P(SettingsFileAtStartUp, FillsTheBoxesAndTheCaption) {
    const SettingsCase& c = GetParam();
    writeSettings(c.fileBytes);
    app::TForm1& f = createForm();
    // Bytes and shown text are checked apart because they can differ: for "COM\xB5:" the box shows
    // a replacement character but must still give back the original byte.
    EXPECT_EQ(f.ComboBox2->bytes(), c.portName);
    EXPECT_EQ(f.ComboBox1->bytes(), c.boardName);
    EXPECT_EQ(f.ComboBox2->currentText(), Utf8(c.portName));
    EXPECT_EQ(f.ComboBox1->currentText(), Utf8(c.boardName));
    EXPECT_EQ(f.state().portName, c.portName);
    EXPECT_EQ(f.state().link.boardName, c.boardName);
    // With "COM7:" in the file this is "COM7:1000000,N,8,1"; the colon belongs to the name and is
    // not added here.
    EXPECT_EQ(f.state().link.portSettings, c.portName + "1000000,N,8,1");
    EXPECT_EQ(f.windowTitle(), "Quillet 3.1  " + Utf8(c.boardName));
    EXPECT_TRUE(errors.empty());
}

// The first line is the port and the second the board; a missing line counts as empty, and blanks
// are kept. When adding a case, mind that a \x escape swallows every hex digit after it: a letter
// from a to f right behind one needs a split literal.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsFileAtStartUp,
    testing::Values(SettingsCase{"CrLf", "COM7:\r\nNano\r\n", "COM7:", "Nano"},
                    SettingsCase{"Lf", "COM2:\nTiny\n", "COM2:", "Tiny"},
                    SettingsCase{"Cr", "COM3:\rCH32\r", "COM3:", "CH32"},
                    SettingsCase{"NoFinalLineEnd", "SIM:\r\nPico", "SIM:", "Pico"},
                    SettingsCase{"OneLine", "COM7:\r\n", "COM7:", ""},
                    SettingsCase{"ThirdLineIgnored", "COM1:\r\nNano\r\nPico\r\n", "COM1:", "Nano"},
                    SettingsCase{"EmptyFile", "", "", ""},
                    SettingsCase{"NoTrimming", " COM5: \r\n\tNano \r\n", " COM5: ", "\tNano "},
                    SettingsCase{"EmptyFirstLine", "\r\nPico\r\n", "", "Pico"},
                    SettingsCase{"Utf8Kept", "/dev/tty\xC2\xB5:\r\nB\xC3\xBCro\r\n",
                                 "/dev/tty\xC2\xB5:", "B\xC3\xBCro"},
                    SettingsCase{"Latin1BytesKept", "COM\xB5:\r\nPico\xFF\r\n",
                                 "COM\xB5:", "Pico\xFF"}),
    [](const testing::TestParamInfo<SettingsCase>& param) { return param.param.name; });

// The full caption and the empty error list show that start-up ran through, unlike a read error,
// which is reported and ends the remaining steps.
TEST_F(StartUpTest, ASettingsFolderInsteadOfAFileCountsAsNoFile) {
    QDir().mkdir("Kestrum.ini");
    app::TForm1& f = createForm();
    EXPECT_EQ(f.windowTitle(), "Quillet 3.1  ");
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(lines(), (std::vector<std::string>{kStart, kEnd}));
}

TEST_F(StartUpTest, BoxesOfferBoardsAndPorts) {
    app::TForm1& f = createForm();
    EXPECT_TRUE(f.ComboBox1->isEditable());
    EXPECT_TRUE(f.ComboBox2->isEditable());
    QStringList boards;
    for (int i = 0; i < f.ComboBox1->count(); ++i)
        boards << f.ComboBox1->itemText(i);
    EXPECT_EQ(boards, (QStringList{"Pico", "Nano", "Tiny", "CH32"}));
    QStringList ports;
    for (int i = 0; i < f.ComboBox2->count(); ++i)
        ports << f.ComboBox2->itemText(i);
    QStringList expected;
    // Gives COM1: to COM15: and then SIM:, 16 entries in all. Comparing whole lists pins the order
    // as well as the content.
    for (int n = 1; n <= 15; ++n)
        expected << QStringLiteral("COM%1:").arg(n);
    expected << "SIM:";
    EXPECT_EQ(ports, expected);
}

// Each caption shows its first letter underlined: Alt and that letter chooses it.
TEST_F(StartUpTest, MenuHasThreeItems) {
    app::TForm1& f = createForm();
    QStringList captions;
    QStringList keys;
    for (QAction* action : f.MainMenu1->actions()) {
        // The ampersand marks the mnemonic letter: it is removed to compare the caption, while
        // mnemonic() needs it to find the key.
        captions << QString(action->text()).remove(u'&');
        keys << QKeySequence::mnemonic(action->text()).toString();
        EXPECT_EQ(action->menu(), nullptr);
    }
    EXPECT_EQ(captions, (QStringList{"Quillet", "Kestrum", "Help"}));
    EXPECT_EQ(keys, (QStringList{"Alt+Q", "Alt+K", "Alt+H"}));
}

TEST_F(StartUpTest, CommandButtonsCarryTheirRowAsTag) {
    createForm();
    // Counts how often each tag occurs. All counts being 1 means that the tags 0 to 57 are each
    // used once, with no gap and no duplicate.
    std::vector<int> seen(58, 0);
    for (int n = 1; n <= 58; ++n) {
        const int tag = button(n).property("Tag").toInt();
        // The tag is used as an index below, so a value out of range has to end the test here. A
        // button without the property reads as 0 and shows up as a double count of tag 0.
        ASSERT_GE(tag, 0);
        ASSERT_LT(tag, 58);
        ++seen[static_cast<std::size_t>(tag)];
    }
    EXPECT_EQ(seen, std::vector<int>(58, 1));
    EXPECT_EQ(button(32).text(), "A = A Or B");
    EXPECT_EQ(button(32).property("Tag").toInt(), 31);
    EXPECT_EQ(button(33).text(), "A = A Xor B");
    EXPECT_EQ(button(33).property("Tag").toInt(), 32);
    EXPECT_EQ(button(13).text(), QString::fromUtf8("Delay \u00B5s =  "));
    // Index 6 follows the six characters of "Delay ". The character must be the micro sign U+00B5,
    // not the Greek letter mu, U+03BC, which looks alike.
    EXPECT_EQ(button(13).text().at(6), QChar(0x00B5));
}

struct Place {
    const char* name;
    ui::DesignRect rect;
};

TEST_F(StartUpTest, ControlsSitAtTheirDesignPositionsScaledToTheScreen) {
    app::TForm1& f = createForm();
    // The design positions are for 120 dpi, so the factor is 0.8 at 96 dpi and 1.6 at 192 dpi.
    const double scale = f.logicalDpiX() / 120.0;
    const std::vector<Place> places = {
        {"ListBox1", {16, 14, 224, 514}},  {"Button1", {256, 16, 118, 32}},
        {"Button29", {768, 256, 118, 32}}, {"Button58", {640, 496, 118, 32}},
        {"Edit1", {769, 20, 117, 28}},     {"Edit7", {768, 496, 117, 28}},
        {"Button59", {257, 552, 63, 32}},  {"Button65", {813, 552, 71, 32}},
        {"Edit8", {122, 596, 762, 28}},    {"Edit9", {21, 596, 82, 28}},
        {"ComboBox1", {18, 552, 86, 28}},  {"ComboBox2", {122, 552, 88, 28}},
        {"Panel1", {0, 0, 903, 636}},
    };
    for (const Place& place : places) {
        auto* control = f.findChild<QWidget*>(place.name);
        ASSERT_NE(control, nullptr) << place.name;
        // Position and size are each rounded on their own. Rounding the right or bottom edge
        // instead could differ by a pixel.
        const QRect expected(qRound(place.rect.left * scale), qRound(place.rect.top * scale),
                             qRound(place.rect.width * scale), qRound(place.rect.height * scale));
        EXPECT_EQ(control->geometry(), expected) << place.name;
    }
    // At 96 dpi, 901 x 643 becomes 720.8 x 514.4 and rounds to 721 x 514.
    EXPECT_EQ(f.centralWidget()->size(), QSize(qRound(901 * scale), qRound(643 * scale)));
}

// Row by row as the window shows them: each parameter field right after its row of buttons,
// the boxes before the action buttons of their row, the input field before the output line.
TEST_F(StartUpTest, TabOrderFollowsTheVisualRows) {
    app::TForm1& f = createForm();
    // The focus chain also holds the inner widgets of lists and combo boxes; only the
    // controls with designer names count.
    const QRegularExpression designerName("^(ListBox|Button|Edit|ComboBox|Panel)\\d+$");
    QStringList order;
    QWidget* w = f.ListBox1;
    // The focus chain is a ring, so the walk ends when it is back at ListBox1. The limit of 200
    // names stops it if the chain passes named controls without ever returning there.
    do {
        if (designerName.match(w->objectName()).hasMatch()) order << w->objectName();
        w = w->nextInFocusChain();
    } while (w != f.ListBox1 && order.size() < 200);
    QStringList expected = {"ListBox1"};
    const auto buttons = [&expected](int first, int last) {
        for (int n = first; n <= last; ++n)
            expected << QStringLiteral("Button%1").arg(n);
    };
    // Row 0 gives Button1 to Button4 and then Edit1; row 5 gives Button21 to Button24 and then
    // Edit6. The buttons from 25 on have no field between them.
    for (int row = 0; row < 6; ++row) {  // four buttons and their field
        buttons(4 * row + 1, 4 * row + 4);
        expected << QStringLiteral("Edit%1").arg(row + 1);
    }
    buttons(25, 58);
    expected << "Edit7"
             << "ComboBox1"
             << "ComboBox2";
    buttons(59, 65);
    expected << "Edit9"
             << "Edit8"
             << "Panel1";
    // Only the start of the chain is compared, up to Panel1; designer-named controls that come
    // later are not checked.
    EXPECT_EQ(order.mid(0, expected.size()), expected);
}

// At 96 dpi, 896 x 599 becomes 717 x 479 after rounding; size() leaves out the window frame.
TEST(SecondWindow, IsCreatedHiddenWithItsCaption) {
    app::TForm2 form2;
    EXPECT_EQ(form2.windowTitle(), "Form2");
    EXPECT_FALSE(form2.isVisible());
    const double scale = form2.logicalDpiX() / 120.0;
    EXPECT_EQ(form2.size(), QSize(qRound(896 * scale), qRound(599 * scale)));
}

}  // namespace
}  // namespace testing_app
