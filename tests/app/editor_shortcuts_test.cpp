// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's keys, pressed on the main window: Ctrl+N New, Ctrl+O Open, Ctrl+S Save, F5 Run,
// Shift+F5 Stop and F6 Go do what their buttons do while the editor shows, and nothing while
// the lab panel covers it. Run, Stop and Go are seen on the wire of a pseudo-terminal.

#include <QFile>
#include <QAction>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <fstream>

#include "app/form_fixture.h"
#include "app/ui/output_line_edit.h"
#include "scripted_file_dialog.h"
#include "serial/port.h"
#include "support/pseudo_terminal.h"

namespace testing_app {
namespace {

using kestrum_testing::PseudoTerminal;
using std::chrono::milliseconds;

// Key and modifiers travel as one value because Run and Stop share F5 and differ by Shift alone.
struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

constexpr Key kNew{Qt::Key_N, Qt::ControlModifier};
constexpr Key kOpen{Qt::Key_O, Qt::ControlModifier};
constexpr Key kSave{Qt::Key_S, Qt::ControlModifier};
constexpr Key kRun{Qt::Key_F5, Qt::NoModifier};
constexpr Key kStop{Qt::Key_F5, Qt::ShiftModifier};
constexpr Key kGo{Qt::Key_F6, Qt::NoModifier};

// Joins the main window to a pseudo-terminal as its port and to scripted dialogs as its file
// choosers, so that a key's effect can be read from the wire, from the dialogs' recorded requests
// or from the program list.
class EditorKeys : public FormTest {
  protected:
    void SetUp() override {
        FormTest::SetUp();
        ASSERT_GE(board.masterFd(), 0);
        writeSettings(board.path() + ":\r\nNano\r\n");
        app::TForm1& f = createForm();
        // Start-up with the Nano profile sends V2. It is taken off the wire here, or it would
        // stand in front of the first bytes a test expects.
        ASSERT_EQ(board.receive(3, milliseconds(2000)), "V2\r");
        f.OpenDialog1.setRunner(&openDialog);
        f.SaveDialog1.setRunner(&saveDialog);
        // Qt matches a window's shortcuts while that window is active, so keys pressed before this
        // wait ends could be lost.
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    }
    void TearDown() override {
        FormTest::TearDown();
        // The port is closed while the pseudo-terminal still exists, as gtest runs TearDown before
        // it destroys the fixture's members.
        serial::PortClose();
    }
    void press(const Key& key) { QTest::keyClick(&form(), key.key, key.modifiers); }
    std::string path(const std::string& name) const { return directory() + "/" + name; }

    PseudoTerminal board;
    ScriptedDialog openDialog;
    ScriptedDialog saveDialog;
};

TEST_F(EditorKeys, EachButtonsTooltipNamesItsKey) {
    const std::vector<std::pair<int, QString>> tips = {
        {59, "Open (Ctrl+O)"}, {60, "Save (Ctrl+S)"},   {61, "New (Ctrl+N)"},
        {62, "Run (F5)"},      {64, "Stop (Shift+F5)"}, {65, "Go (F6)"},
    };
    for (const auto& [number, tip] : tips)
        EXPECT_EQ(button(number).toolTip(), tip) << "Button" << number;
    EXPECT_EQ(button(63).toolTip(), "") << "EEPROM has no key";
}

TEST_F(EditorKeys, RunStopAndGoSendTheirBytes) {
    click(25);
    press(kRun);
    // A = A + 1 is the word 0x2800, sent in decimal as 10240 after a header that gives the word
    // count, 1.
    EXPECT_EQ(board.receive(9, milliseconds(2000)), "p1\r10240\r");
    ASSERT_TRUE(QTest::qWaitFor([&] { return form().Edit8->text().empty(); }, 5000));
    // With the timer stopped by hand, the isActive check at the end passes only if a key has
    // started it again.
    form().Timer1->stop();
    press(kStop);
    EXPECT_EQ(board.receive(1, milliseconds(1000)), "I");
    press(kGo);
    EXPECT_EQ(board.receive(1, milliseconds(1000)), "J");
    EXPECT_TRUE(form().Timer1->isActive());
    EXPECT_TRUE(errors.empty());
}

TEST_F(EditorKeys, SaveNewAndOpenWorkOnTheProgram) {
    click(25);
    const std::vector<std::string> composed = lines();
    // The chosen name has no extension; the program is then found in keys.pbas.
    saveDialog.answers.push_back({true, path("keys"), 1});
    press(kSave);
    std::ifstream saved(path("keys.pbas"), std::ios::binary);
    std::string firstLine;
    std::getline(saved, firstLine);
    // The file's lines end in CR LF: getline takes the LF and leaves the CR. The first line is
    // already a command, as the start marker is not saved.
    EXPECT_EQ(firstLine, "0x2800  A = A + 1\r");

    press(kNew);
    EXPECT_EQ(lines(), (std::vector<std::string>{kStart, kEnd}));
    EXPECT_TRUE(questions.empty()) << "the program was saved";

    openDialog.answers.push_back({true, path("keys.pbas"), 1});
    press(kOpen);
    EXPECT_EQ(lines(), composed);
    EXPECT_TRUE(errors.empty());
}

TEST_F(EditorKeys, DoNothingWhileTheLabPanelCoversTheEditor) {
    click(25);
    const std::vector<std::string> composed = lines();
    form().MenuItem2->trigger();
    form().Timer2->stop();  // the readout's requests would share the wire
    // Drains what opening the panel put on the wire, so that the silence checked below speaks for
    // the keys alone.
    board.receiveUntilQuiet(milliseconds(300));
    // A key that got through would find an answer waiting and leave a request behind. The unused
    // save answer then serves the Ctrl+S at the end.
    saveDialog.answers.push_back({true, path("lab"), 1});
    openDialog.answers.push_back({true, path("lab.pbas"), 1});

    for (const Key& key : {kNew, kOpen, kSave, kRun, kStop, kGo})
        press(key);
    EXPECT_EQ(board.receiveUntilQuiet(milliseconds(300)), "");
    EXPECT_TRUE(saveDialog.requests.empty());
    EXPECT_TRUE(openDialog.requests.empty());
    EXPECT_TRUE(questions.empty());
    EXPECT_EQ(lines(), composed);

    // Back in the editor, the keys work again.
    form().MenuItem1->trigger();
    press(kGo);
    EXPECT_EQ(board.receive(1, milliseconds(1000)), "J");
    press(kSave);
    EXPECT_TRUE(QFile::exists(QString::fromStdString(path("lab.pbas"))));
}

}  // namespace
}  // namespace testing_app
