// SPDX-License-Identifier: GPL-3.0-or-later
// The debugger in the editor: breakpoints with F9, Run holding at one on the virtual board
// behind "SIM:", the line about to run in the editor's own list (the one the front panel
// shows), the registers in the list's strip, F10 stepping and Go running on. On a real board
// (a pseudo-terminal) F9 refuses with the reason, F10 keeps the menu bar, and a download
// sends the bytes it always sent.

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <chrono>
#include <optional>

#include "app/board_on_terminal.h"
#include "app/core_services.h"
#include "app/editor_actions.h"
#include "app/editor_debugger.h"
#include "app/form_fixture.h"
#include "app/program_list_box.h"
#include "app/virtual_board_control.h"
#include "board/board_control.h"
#include "board_panel/program_view.h"
#include "device/program_addresses.h"
#include "serial/port.h"
#include "support/pseudo_terminal.h"

namespace testing_app {
namespace {

using Mark = app::ProgramListBox::Mark;
using std::chrono::milliseconds;

constexpr int kWaitMillis = 10000;  // generous: the board and the window share a loaded machine

// examples/counter.pbas in the list: 1 Rem, 2 A = 0, 3 L1:, 4 Print A, 5 A = A + 1,
// 6 Delay ms = 100, 7 Goto L1.
constexpr int kRemark = 1;
constexpr int kPrint = 4;
constexpr int kIncrement = 5;
constexpr int kDelay = 6;
constexpr int kGoto = 7;

class DebuggerTest : public FormTest {
  protected:
    app::TForm1& start() {
        app::TForm1& f = createForm();
        f.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
        const std::string counter = KESTRUM_EXAMPLES_DIR "/counter.pbas";
        f.OpenProgramFile(counter);
        EXPECT_EQ(lines().size(), 9u);
        f.ListBox1->setFocus();
        return f;
    }
    app::EditorDebugger& debugger() { return form().editorDebugger(); }
    app::ProgramListBox& list() { return *form().ListBox1; }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused != nullptr ? focused : &form(), key, modifiers);
    }
    void toggleOn(int line) {
        list().setCurrentRow(line);
        press(Qt::Key_F9);
    }
    std::optional<int> nextToRun() {
        const std::vector<int> marked = list().linesMarked(Mark::NextToRun);
        if (marked.size() != 1) return std::nullopt;
        return marked.front();
    }
    // Waits until the editor shows the board held before `line`.
    bool heldAt(int line) {
        return QTest::qWaitFor([&] { return debugger().held() && nextToRun() == line; },
                               kWaitMillis);
    }
    // The line the front panel shows about to run, in the editor's numbering.
    int panelLine() {
        const board::BoardSnapshot snapshot = app::VirtualBoardControl()->fresh(milliseconds(2000));
        board_panel::ProgramView panel;
        panel.refresh(snapshot);
        const device::ProgramAddresses addresses = device::AddressesOf(list());
        return addresses.lines.at(static_cast<std::size_t>(panel.highlightedLine()));
    }
    QString registerA() { return debugger().registerText(0); }
};

TEST_F(DebuggerTest, RunHoldsAtABreakpointStepsAndGoesOnToTheNextOne) {
    app::CoreServices services;
    writeSettings("SIM:\r\nPico\r\n");
    app::TForm1& f = start();
    EXPECT_FALSE(f.editorActions().footerShown());

    toggleOn(kRemark);  // no code line: no breakpoint, and the strip says why
    EXPECT_EQ(f.editorActions().toldText(), "Only a code line can have a breakpoint.");
    EXPECT_TRUE(list().linesMarked(Mark::Breakpoint).empty());
    toggleOn(kIncrement);
    EXPECT_EQ(list().linesMarked(Mark::Breakpoint), std::vector<int>{kIncrement});
    EXPECT_FALSE(f.editorActions().footerShown()) << "the note went with the line";

    click(62);  // Run
    ASSERT_TRUE(heldAt(kIncrement)) << "held: " << debugger().held();
    EXPECT_EQ(panelLine(), kIncrement);
    EXPECT_EQ(debugger().heldText(), "Held before line 5.");
    EXPECT_TRUE(f.editorActions().footerShown());
    EXPECT_EQ(registerA(), "A 0 (0x00)");
    EXPECT_EQ(debugger().stackText(), "Stack: empty");

    // F10 runs one instruction at a time, the highlight following, round the loop; the menu
    // bar does not take the key meanwhile.
    const std::vector<int> steps = {kDelay, kGoto, kPrint, kIncrement};
    for (const int line : steps) {
        press(Qt::Key_F10);
        ASSERT_TRUE(heldAt(line)) << "after a step, at line " << line;
        EXPECT_EQ(panelLine(), line);
        EXPECT_EQ(f.MainMenu1->activeAction(), nullptr);
        EXPECT_FALSE(f.MainMenu1->hasFocus());
    }
    EXPECT_EQ(registerA(), "A 1 (0x01)");

    // On the screen: the held line yellow to the list's right edge, the breakpoint a red dot
    // there, also while the list's longest line reaches beyond its edge.
    press(Qt::Key_F10);
    ASSERT_TRUE(heldAt(kDelay));
    list().setCurrentRow(kIncrement);
    const QImage shown = list().viewport()->grab().toImage();
    const int edge = list().viewport()->width() - 2;
    const QRect held = list().visualItemRect(list().item(kDelay));
    EXPECT_EQ(shown.pixel(edge, held.center().y()), app::ProgramListBox::kNextToRunColour);
    const QRect marked = list().visualItemRect(list().item(kIncrement));
    int red = 0;
    for (int x = edge - marked.height(); x < edge; ++x) {
        const QColor colour = shown.pixelColor(x, marked.center().y());
        red += colour.red() > 150 && colour.green() < 60 && colour.blue() < 60 ? 1 : 0;
    }
    EXPECT_GT(red, 2) << "a red dot at the list's edge";

    // Go runs on to the breakpoint again, once round the loop each time.
    for (const char* a : {"A 2 (0x02)", "A 3 (0x03)"}) {
        press(Qt::Key_F6);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return debugger().held() && nextToRun() == kIncrement && registerA() == a; },
            kWaitMillis))
            << a;
        EXPECT_EQ(panelLine(), kIncrement);
    }

    // Without the breakpoint Go runs freely: nothing is held or highlighted, the strip is gone.
    toggleOn(kIncrement);
    EXPECT_TRUE(list().linesMarked(Mark::Breakpoint).empty());
    press(Qt::Key_F6);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !debugger().held(); }, kWaitMillis));
    EXPECT_FALSE(nextToRun().has_value());
    EXPECT_FALSE(f.editorActions().footerShown());
    EXPECT_TRUE(f.MainMenu1->actions().size() > 0);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(DebuggerTest, StopHoldsTheBoardAndAnEditedListIsNoLongerHighlighted) {
    app::CoreServices services;
    writeSettings("SIM:\r\nNano\r\n");
    app::TForm1& f = start();
    click(62);
    click(64);  // Stop: the board holds wherever the program was
    ASSERT_TRUE(QTest::qWaitFor([&] { return debugger().held() && nextToRun(); }, kWaitMillis));
    EXPECT_EQ(*nextToRun(), panelLine());
    // The list's words change: the board's program is no longer the list's.
    list().setCurrentRow(kGoto);
    click(25);  // A = A + 1 in front of the Goto
    ASSERT_TRUE(QTest::qWaitFor([&] { return !nextToRun(); }, kWaitMillis));
    EXPECT_TRUE(debugger().held());
    EXPECT_EQ(debugger().heldText(), "Held. The board's program is not the one in the list.");
    // The lab panel covers the editor: nothing held is shown there.
    f.MenuItem2->trigger();
    f.Timer2->stop();
    QTest::qWait(3 * app::EditorDebugger::kLookMillis);
    EXPECT_FALSE(debugger().held());
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// The board hears of a breakpoint as it is set, not only at the next Run: a running program
// is held at it; and a line moved takes its breakpoint to its new address.
TEST_F(DebuggerTest, ABreakpointSetWhileTheProgramRunsHoldsItAndMovesWithItsLine) {
    app::CoreServices services;
    writeSettings("SIM:\r\nNano\r\n");
    app::TForm1& f = start();
    click(62);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const board::BoardSnapshot now = app::VirtualBoardControl()->fresh(milliseconds(500));
            return now.state == board::RunState::Running && now.programLength == 5;
        },
        kWaitMillis));
    EXPECT_FALSE(debugger().held());
    toggleOn(kPrint);
    ASSERT_TRUE(heldAt(kPrint));
    // Print A moves below A = A + 1 and keeps its dot; the board now holds the list's
    // program no more, so Run sends it again: held at the moved line.
    list().setCurrentRow(kPrint);
    press(Qt::Key_Down, Qt::AltModifier);
    ASSERT_EQ(lines()[kIncrement], "0x4200  Print A");
    EXPECT_EQ(list().linesMarked(Mark::Breakpoint), std::vector<int>{kIncrement});
    click(62);
    ASSERT_TRUE(heldAt(kIncrement));
    EXPECT_EQ(panelLine(), kIncrement);
    EXPECT_EQ(registerA(), "A 1 (0x01)") << "A = A + 1 ran before the moved Print";
    EXPECT_TRUE(errors.empty()) << errors.front();
    f.Timer1->stop();
}

// A breakpoint in a subroutine: the strip shows the return address the Return will take.
TEST_F(DebuggerTest, TheStripShowsTheReturnStackInASubroutine) {
    app::CoreServices services;
    writeSettings("SIM:\r\nNano\r\n");
    app::TForm1& f = createForm();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    click(17);  // L1:, in front of the end marker
    list().setCurrentRow(1);
    edit(5).setText("1");
    edit(6).setText("1");
    click(19);  // Gosub L1
    click(56);  // End
    list().setCurrentRow(list().count() - 1);
    click(55);  // Return
    ASSERT_EQ(lines(), (std::vector<std::string>{kStart, "0x2102  Gosub L1:", "0x4900  End",
                                                 "              L1:", "0x4800  Return", kEnd}));
    list().setFocus();
    toggleOn(4);
    click(62);
    ASSERT_TRUE(heldAt(4));
    EXPECT_EQ(debugger().stackText(), "Stack: 1");
    press(Qt::Key_F10);
    ASSERT_TRUE(heldAt(2));
    EXPECT_EQ(debugger().stackText(), "Stack: empty");
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// A breakpoint set on the virtual board, then another port: the marks stay in the list, the
// download on the real board sends exactly the bytes of the same program without them.
using RealBoardDebuggerTest = kestrum_testing::BoardOnTerminal<DebuggerTest>;

TEST_F(RealBoardDebuggerTest, BreakpointsAreRefusedWithTheReasonAndF10KeepsTheMenuBar) {
    app::TForm1& f = form();
    toggleOn(kIncrement);
    EXPECT_EQ(f.editorActions().toldText(),
              "Breakpoints and stepping work on the virtual board SIM: only; a real board "
              "cannot be stepped.");
    EXPECT_TRUE(list().linesMarked(Mark::Breakpoint).empty());
    EXPECT_TRUE(f.editorActions().footerShown());

    // The list's menu does not offer them.
    QMenu& menu = *f.editorActions().listMenu();
    menu.popup(list().mapToGlobal(QPoint(10, 10)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    EXPECT_FALSE(debugger().breakpointAction()->isEnabled());
    EXPECT_FALSE(debugger().stepAction()->isEnabled());
    menu.hide();

    press(Qt::Key_F10);  // the menu bar's, as before
    EXPECT_TRUE(f.MainMenu1->hasFocus());
    EXPECT_EQ(f.MainMenu1->activeAction(), f.MainMenu1->actions().constFirst());
    press(Qt::Key_F10);
    EXPECT_FALSE(f.MainMenu1->hasFocus());
    EXPECT_EQ(board.receiveUntilQuiet(milliseconds(200)), "") << "nothing went to the board";
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(RealBoardDebuggerTest, MarkedBreakpointsChangeNoByteOfTheDownload) {
    const std::string plain = download();
    ASSERT_EQ(plain, "p5\r256\r16896\r10240\r6500\r8193\r");
    list().setMark(kIncrement, Mark::Breakpoint, true);
    list().setMark(kPrint, Mark::Breakpoint, true);
    EXPECT_EQ(download(), plain);
}

}  // namespace
}  // namespace testing_app
