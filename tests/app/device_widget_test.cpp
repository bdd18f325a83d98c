// SPDX-License-Identifier: GPL-3.0-or-later
// Run, EEPROM, Stop, Go, the output line and the input field against a board at the far end
// of a pseudo-terminal, and against the built-in virtual board behind "SIM:"; the board and
// port boxes as the user types into them.

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <optional>
#include <thread>

#include "app/core_services.h"
#include "app/form_fixture.h"
#include "app/program_list_box.h"
#include "app/shown_tool_tip.h"
#include "app/ui/byte_combo_box.h"
#include "app/ui/output_line_edit.h"
#include "serial/node_group.h"
#include "support/pseudo_terminal.h"

namespace testing_app {
namespace {

using kestrum_testing::PseudoTerminal;

// The tooltip as the user reads it.
std::string ToolTipText(const QWidget& widget) {
    QTextDocument document;
    document.setHtml(widget.toolTip());
    return document.toPlainText().toStdString();
}

class DeviceWidgetTest : public FormTest {
  protected:
    void SetUp() override {
        FormTest::SetUp();
        ASSERT_GE(board.masterFd(), 0);
        writeSettings(board.path() + ":\r\nNano\r\n");
        createForm();
        // Start-up applies the Nano profile, whose frequency slider sends V2.
        ASSERT_EQ(board.receive(3, std::chrono::milliseconds(2000)), "V2\r");
    }
    // A program with two code lines and a label line between them.
    void composeTwoWordProgram() {
        edit(1).setText("1");
        click(1);   // 0x0101  A = 1
        click(17);  // L1
        click(57);  // 0x4A00  Nop
    }
    bool waitForOutput(const std::string& text, int timeoutMillis = 5000) {
        return QTest::qWaitFor([&] { return form().Edit8->text() == text; }, timeoutMillis);
    }

    PseudoTerminal board;
};

TEST_F(DeviceWidgetTest, RunSendsHeaderAndWordsAndEchoesThem) {
    composeTwoWordProgram();
    click(62);
    EXPECT_EQ(board.receive(14, std::chrono::milliseconds(2000)), "p2\r257\r18944\r");
    EXPECT_EQ(form().Edit8->text(), "p2  257 18944 ");
    EXPECT_TRUE(form().state().link.portReady);
    EXPECT_TRUE(form().Timer1->isActive());
    EXPECT_TRUE(errors.empty());

    // The first tick after the download clears the line; then the board's output shows.
    ASSERT_TRUE(waitForOutput(""));
    board.send("12\r34\r");
    EXPECT_TRUE(waitForOutput("12 \r34 \r"));
    QCoreApplication::processEvents();
    EXPECT_EQ(form().Edit8->displayText(), QString::fromUtf8("12 \u21B534 \u21B5"));
}

TEST_F(DeviceWidgetTest, EachRunOpensThePortAgain) {
    click(62);
    EXPECT_EQ(board.receive(3, std::chrono::milliseconds(2000)), "p0\r");
    click(1);
    click(62);
    EXPECT_EQ(board.receive(7, std::chrono::milliseconds(2000)), "p1\r257\r");
    EXPECT_TRUE(form().state().link.portReady);
    EXPECT_EQ(form().Edit8->text(), "p1  257 ");
}

TEST_F(DeviceWidgetTest, EepromSendsTheSameWordsWithItsOwnHeader) {
    composeTwoWordProgram();
    click(63);
    EXPECT_EQ(board.receive(14, std::chrono::milliseconds(2000)), "e2\r257\r18944\r");
    EXPECT_EQ(form().Edit8->text(), "e2  257 18944 ");
}

TEST_F(DeviceWidgetTest, StopAndGoSendTheirLetters) {
    click(62);
    EXPECT_EQ(board.receive(3, std::chrono::milliseconds(2000)), "p0\r");
    ASSERT_TRUE(waitForOutput(""));  // the first tick after the download
    form().Timer1->stop();
    click(64);
    EXPECT_EQ(board.receive(1, std::chrono::milliseconds(1000)), "I");
    EXPECT_FALSE(form().Timer1->isActive());
    form().Edit8->setText("kept");
    click(65);
    EXPECT_EQ(board.receive(1, std::chrono::milliseconds(1000)), "J");
    EXPECT_TRUE(form().Timer1->isActive());
    board.send("5\r");
    EXPECT_TRUE(waitForOutput("kept5 \r"));
}

TEST_F(DeviceWidgetTest, EnterInTheInputFieldSendsTheNumber) {
    click(62);
    board.receive(3, std::chrono::milliseconds(2000));
    const std::vector<std::pair<QString, std::string>> cases = {
        {"42", "42\r"}, {"0x2A", "42\r"}, {"abc", "0\r"}, {"0b101", "5\r"}, {"0xZZ", ""}};
    for (const auto& [typed, sent] : cases) {
        edit(9).setText(typed);
        QTest::keyClick(&edit(9), Qt::Key_Return);
        EXPECT_EQ(board.receive(sent.size() + 1, std::chrono::milliseconds(300)), sent)
            << typed.toStdString();
        EXPECT_EQ(edit(9).text(), typed);
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(DeviceWidgetTest, InputFieldTextEndingInCrIsCopiedToTheOutputLine) {
    edit(9).setText("7\r");
    EXPECT_EQ(form().Edit8->text(), "7\r");
    edit(9).setText("8");
    EXPECT_EQ(form().Edit8->text(), "7\r");
}

// Types each character as a key with that text, as a keyboard or input method delivers
// characters that have no key of their own.
void TypeCharacters(QWidget& widget, const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype units = text.at(i).isHighSurrogate() ? 2 : 1;
        QTest::sendKeyEvent(QTest::Click, &widget, Qt::Key_unknown, text.mid(i, units),
                            Qt::NoModifier);
        i += units - 1;
    }
}

// Pastes text at the end of a field with the keyboard: the way a CR reaches the input field.
void PasteAtEnd(QLineEdit& field, const QString& text) {
    QApplication::clipboard()->setText(text);
    field.setFocus();
    field.end(false);
    QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
}

struct TypedInputCase {
    QString typed;
    std::string outputBytes;  // one byte per character, as the board's output is kept
    QString shown;
};

TEST_F(DeviceWidgetTest, InputFieldCopyShowsTheTypedTextInTheOutputLine) {
    click(62);
    board.receive(3, std::chrono::milliseconds(2000));
    ASSERT_TRUE(waitForOutput(""));
    form().Timer1->stop();
    const std::vector<TypedInputCase> cases = {
        {QString::fromUtf8("\u00E9"), "\xE9\r", QString::fromUtf8("\u00E9\u21B5")},
        {QString::fromUtf8("7 \u00B5s"), "7 \xB5s\r", QString::fromUtf8("7 \u00B5s\u21B5")},
        // Beyond one byte per character: each such character shows as one "?".
        {QString::fromUtf8("5\u20AC\U0001F600"), "5??\r", QString::fromUtf8("5??\u21B5")}};
    for (const TypedInputCase& c : cases) {
        edit(9).clear();
        TypeCharacters(edit(9), c.typed);
        PasteAtEnd(edit(9), "\r");
        EXPECT_EQ(form().Edit8->text(), c.outputBytes) << c.typed.toStdString();
        EXPECT_EQ(form().Edit8->displayText().toStdString(), c.shown.toStdString());
        // Enter sends the number the text stands for, here none: 0.
        QTest::keyClick(&edit(9), Qt::Key_Return);
        EXPECT_EQ(board.receive(2, std::chrono::milliseconds(2000)), "0\r");
        EXPECT_EQ(form().Edit8->displayText().toStdString(), c.shown.toStdString());
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(DeviceWidgetTest, BadHexWordInALoadedLineIsReportedAndStopsTheDownload) {
    form().ListBox1->insert(1, "0x0101  A = 1");
    form().ListBox1->insert(2, "0xZZ00  broken");
    click(62);
    EXPECT_EQ(board.receive(10, std::chrono::milliseconds(1000)), "p2\r257\r");
    EXPECT_EQ(errors, (std::vector<std::string>{"\"$ZZ00\" is an invalid integer"}));
    EXPECT_FALSE(form().Timer1->isActive());
}

// The board goes away after 40 bytes of a 256-word Run: the output line says "COM error" in
// place of the echo, and it stays there, as the output terminal is not started.
TEST_F(DeviceWidgetTest, BoardGoneDuringRunShowsComError) {
    for (int i = 1; i <= 256; ++i)
        form().ListBox1->insert(i, "0x0100  A = 0");
    std::thread farEnd([this] {
        board.receive(40, std::chrono::milliseconds(3000));
        board.close();
    });
    click(62);
    farEnd.join();
    EXPECT_EQ(form().Edit8->text(), "COM error");
    EXPECT_EQ(
        ToolTipText(*form().Edit8),
        board.path() + ": the device went away (Input/output error); waiting for it to come back");
    EXPECT_FALSE(form().Timer1->isActive());
    QTest::qWait(1200);  // longer than the first tick after a download would wait
    EXPECT_EQ(form().Edit8->text(), "COM error");
    EXPECT_TRUE(errors.empty());
}

// The first tick after a Run drops what the board printed before it, but no word of the
// download that a busy board has not read yet: more than the terminal's read buffer takes,
// so that the rest still waits in the kernel when the tick comes.
TEST_F(DeviceWidgetTest, AfterARunNoWordIsDroppedThatTheBoardHasNotReadYet) {
    std::string download = "p800\r";
    for (int i = 1; i <= 800; ++i) {
        form().ListBox1->insert(i, "0x2800  A = A + 1");
        download += "10240\r";
    }
    click(62);
    QTest::qWait(1500);  // the first tick comes and goes while the board reads nothing
    EXPECT_EQ(board.receive(download.size(), std::chrono::milliseconds(3000)), download);
    EXPECT_TRUE(errors.empty());
}

struct TypedBoxCase {
    const char* box;
    QString typed;
};

void PrintTo(const TypedBoxCase& c, std::ostream* out) {
    *out << c.box << " \"" << c.typed.toStdString() << "\"";
}

std::vector<std::string> Items(const QComboBox& box) {
    std::vector<std::string> items;
    for (int i = 0; i < box.count(); ++i)
        items.push_back(box.itemText(i).toStdString());
    return items;
}

class TypingIntoABox : public FormTest, public testing::WithParamInterface<TypedBoxCase> {};

// Board names compare exactly, with case, and a typed port name is used as typed: the boxes
// neither complete nor fold case, and Enter adds no item to their lists.
TEST_P(TypingIntoABox, KeepsExactlyWhatWasTypedAndAddsNoItem) {
    const TypedBoxCase& c = GetParam();
    app::TForm1& f = createForm();
    auto* box = f.findChild<ui::ByteComboBox*>(QString::fromLatin1(c.box));
    ASSERT_NE(box, nullptr);
    const std::vector<std::string> items = Items(*box);

    box->setFocus();
    box->lineEdit()->selectAll();
    QTest::keyClicks(box, c.typed);
    EXPECT_EQ(box->currentText().toStdString(), c.typed.toStdString());
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(box->currentText().toStdString(), c.typed.toStdString());
    EXPECT_EQ(box->bytes(), c.typed.toStdString());
    EXPECT_EQ(Items(*box), items);
    EXPECT_TRUE(errors.empty());
}

INSTANTIATE_TEST_SUITE_P(
    BoardAndPortBox, TypingIntoABox,
    testing::Values(TypedBoxCase{"ComboBox1", "nano"}, TypedBoxCase{"ComboBox1", "PICO"},
                    TypedBoxCase{"ComboBox1", "Tin"}, TypedBoxCase{"ComboBox1", "Tiny"},
                    TypedBoxCase{"ComboBox1", "Uno"}, TypedBoxCase{"ComboBox2", "com4:"},
                    TypedBoxCase{"ComboBox2", "COM1"}, TypedBoxCase{"ComboBox2", "COM99:"},
                    TypedBoxCase{"ComboBox2", "/dev/ttyUSB0:"}));

// A port held by another program (a terminal program left open): the port box and Run say
// so in the output line's tooltip; once it is free, Run goes out and the tooltip goes away.
TEST_F(DeviceWidgetTest, PortHeldElsewhereIsNamedInTheTooltipUntilADownloadGoesOut) {
    const std::string busy =
        board.path() + ": Device or resource busy (another program holds the port)";
    form().ComboBox2->setEditText("/nonexistent/ttyUSB7:");  // the window lets go of the board
    const int other = ::open(board.path().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(other, 0);
    ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
    form().ComboBox2->setEditText(QString::fromStdString(board.path() + ":"));
    EXPECT_EQ(form().Edit8->text(), "COM error");
    EXPECT_EQ(ToolTipText(*form().Edit8), busy);

    click(62);
    EXPECT_EQ(form().Edit8->text(), "COM error");
    EXPECT_EQ(ToolTipText(*form().Edit8), busy);
    ::close(other);
    board.receiveUntilQuiet(std::chrono::milliseconds(100));

    click(62);
    EXPECT_EQ(board.receive(3, std::chrono::milliseconds(2000)), "p0\r");
    EXPECT_EQ(form().Edit8->text(), "p0  ");
    EXPECT_EQ(form().Edit8->toolTip(), "");
    EXPECT_TRUE(waitForOutput("")) << "the fresh tick clears a download that went out";
    EXPECT_TRUE(errors.empty());
}

struct FailedRunCase {
    const char* name;
    std::optional<std::string> settingsFile;  // none: no settings file at all
    std::string reason;
};

void PrintTo(const FailedRunCase& c, std::ostream* out) {
    *out << c.name;
}

class FailedDownload : public FormTest, public testing::WithParamInterface<FailedRunCase> {};

// "COM error" stays after the output terminal's first tick, which used to wipe it within a
// second, and its tooltip says which port and why.
TEST_P(FailedDownload, KeepsComErrorWithThePortAndTheReason) {
    const FailedRunCase& c = GetParam();
    if (c.settingsFile) writeSettings(*c.settingsFile);
    app::TForm1& f = createForm();
    for (const int button : {62, 63}) {
        SCOPED_TRACE(button == 62 ? "Run" : "EEPROM");
        f.Edit8->setText("old output");
        click(button);
        EXPECT_EQ(f.Edit8->text(), "COM error");
        EXPECT_FALSE(f.state().link.portReady);
        EXPECT_TRUE(f.Timer1->isActive());
        EXPECT_TRUE(QTest::qWaitFor([&] { return !f.state().link.freshRun; }, 5000));
        QTest::qWait(50);  // ticks after the fresh one
        EXPECT_EQ(f.Edit8->text(), "COM error");
        EXPECT_EQ(f.Edit8->displayText(), "COM error");
        EXPECT_EQ(ToolTipText(*f.Edit8), c.reason);
        EXPECT_EQ(ShownToolTip(*f.Edit8), QString::fromStdString(c.reason));
    }
    EXPECT_TRUE(errors.empty());
}

INSTANTIATE_TEST_SUITE_P(
    PortThatDoesNotOpen, FailedDownload,
    testing::Values(FailedRunCase{"MissingDevice", "/nonexistent/ttyUSB7:\r\nPico\r\n",
                                  "/nonexistent/ttyUSB7: No such file or directory"},
                    FailedRunCase{"EmptyPortBox", "\r\nPico\r\n",
                                  "No port given: choose one in the port box or type its name"},
                    FailedRunCase{"NoSettingsFile", std::nullopt,
                                  "No port given: choose one in the port box or type its name"},
                    FailedRunCase{
                        "ComBeyondThePorts", "COM99:\r\nNano\r\n",
                        "COM99: no such serial port on this machine (kestrum-ports lists them)"},
                    FailedRunCase{"NameThatLooksLikeMarkup", "/nonexistent/<b>tty</b>:\r\nNano\r\n",
                                  "/nonexistent/<b>tty</b>: No such file or directory"}),
    [](const testing::TestParamInfo<FailedRunCase>& param) { return param.param.name; });

using NoBoardTest = FormTest;

// Root opens any device whatever its permission bits: CI runs this binary again as an
// unprivileged user (.ci/steps/unprivileged.sh). The terminal is given to the user's own
// group, which may read and write it while the user, its owner, may not.
TEST_F(NoBoardTest, PortTheUserMayNotOpenTellsHowToJoinTheGroupThatOwnsIt) {
    if (geteuid() == 0) GTEST_SKIP() << "root is never refused by permission bits";
    const std::string group = serial::GroupName(getegid());
    if (group.empty()) GTEST_SKIP() << "the user's own group has no name";
    PseudoTerminal board;
    ASSERT_EQ(chown(board.path().c_str(), static_cast<uid_t>(-1), getegid()), 0);
    ASSERT_EQ(chmod(board.path().c_str(), 0060), 0);
    writeSettings(board.path() + ":\r\nNano\r\n");
    app::TForm1& f = createForm();
    click(62);
    EXPECT_EQ(f.Edit8->text(), "COM error");
    EXPECT_EQ(ToolTipText(*f.Edit8),
              board.path() + ": Permission denied.\nThe port belongs to the group " + group +
                  ": add your user to it (sudo usermod -aG " + group + " $USER) and log in again.");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !f.state().link.freshRun; }, 5000));
    EXPECT_EQ(f.Edit8->text(), "COM error");
}

using VirtualBoardTest = FormTest;

TEST_F(VirtualBoardTest, ProgramRunsOnTheBuiltInBoard) {
    app::CoreServices services;
    writeSettings("SIM:\r\nPico\r\n");
    app::TForm1& f = createForm();
    edit(1).setText("42");
    click(1);  // A = 42
    // The first tick after a download discards what came so far: print after it.
    edit(4).setText("2");
    click(15);  // Delay s = 2
    click(51);  // Print A
    click(56);  // End
    click(62);
    EXPECT_EQ(f.Edit8->text(), "p4  298 6658 16896 18688 ");
    EXPECT_TRUE(f.state().link.portReady);
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.Edit8->text().starts_with("42 \r"); }, 8000))
        << f.Edit8->text();
    // What is copied and saved holds the board's bytes, without the blank shown before CR.
    EXPECT_TRUE(f.Edit8->outputBytes().starts_with("42\r")) << f.Edit8->outputBytes();
}

}  // namespace
}  // namespace testing_app
