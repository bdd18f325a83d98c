// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and redo, moving, cutting, copying, pasting and replacing lines in the main window,
// by the keys and buttons a user presses; read back from the list, the label fields, the
// clipboard, the error report and the bytes a download sends down a pseudo-terminal.

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QToolButton>
#include <chrono>
#include <fstream>

#include "app/board_on_terminal.h"
#include "app/editor_actions.h"
#include "app/form_fixture.h"
#include "app/program_list_box.h"
#include "app/ui/output_line_edit.h"
#include "scripted_file_dialog.h"
#include "serial/port.h"
#include "support/pseudo_terminal.h"

namespace testing_app {
namespace {

using Lines = std::vector<std::string>;
using std::chrono::milliseconds;

class EditorActionsTest : public FormTest {
  protected:
    app::TForm1& start() {
        app::TForm1& f = createForm();
        f.OpenDialog1.setRunner(&openDialog);
        f.SaveDialog1.setRunner(&saveDialog);
        f.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
        f.ListBox1->setFocus();
        return f;
    }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused != nullptr ? focused : &form(), key, modifiers);
    }
    void choose(const std::vector<int>& lines) { form().ListBox1->choose(lines); }
    std::string path(const std::string& name) const { return directory() + "/" + name; }
    struct Shown {
        Lines lines;
        editor::LabelTable labelTable;
        QString edit5;
        QString edit6;
        bool operator==(const Shown&) const = default;
        friend void PrintTo(const Shown& shown, std::ostream* out) {
            *out << testing::PrintToString(shown.lines) << " Edit5 " << shown.edit5.toStdString()
                 << " Edit6 " << shown.edit6.toStdString() << " label 1 at "
                 << int(shown.labelTable[1]) << ", label 7 at " << int(shown.labelTable[7]);
        }
    };
    Shown shown() {
        return {lines(), form().state().editor.labelTable, edit(5).text(), edit(6).text()};
    }
    void pasteText(const QString& text) {
        QApplication::clipboard()->setText(text);
        press(Qt::Key_V, Qt::ControlModifier);
    }

    ScriptedDialog openDialog;
    ScriptedDialog saveDialog;
};

// Every kind of change, made as a user makes it, then undone one by one and redone.
TEST_F(EditorActionsTest, UndoAndRedoWalkBackAndForthOverEveryKindOfChange) {
    app::TForm1& f = start();
    {
        std::ofstream file(path("loop.pbas"), std::ios::binary);
        file << "              L1:\r\n0x2800  A = A + 1\r\n0x2000  Goto L1:\r\n";
    }
    std::vector<Shown> states = {shown()};
    std::vector<std::string> names;
    // What the user types into a field belongs to the state before the next change.
    auto typed = [&](int field, const QString& text) {
        edit(field).setText(text);
        states.back() = shown();
    };
    auto changed = [&](const std::string& name) {
        names.push_back(name);
        states.push_back(shown());
        ASSERT_NE(states.back(), states[states.size() - 2]) << name;
    };
    click(17);  // Label L
    changed("label");
    click(25);
    changed("code line");
    typed(5, "1");
    click(18);  // Goto L1
    changed("jump");
    f.ListBox1->setCurrentRow(1);
    f.ListBox1->setFocus();
    press(Qt::Key_Delete);
    changed("delete");
    choose({2});
    press(Qt::Key_Up, Qt::AltModifier);
    changed("move up");
    choose({1});
    press(Qt::Key_X, Qt::ControlModifier);
    changed("cut");
    f.ListBox1->setCurrentRow(f.ListBox1->count() - 1);
    press(Qt::Key_V, Qt::ControlModifier);
    changed("paste");
    f.ListBox1->setCurrentRow(1);
    press(Qt::Key_Return);
    typed(5, "7");
    click(18);  // replaces the marked Goto
    changed("replace");
    click(61);  // New
    changed("new");
    openDialog.answers.push_back({true, path("loop.pbas"), 1});
    click(59);
    changed("open");
    ASSERT_TRUE(errors.empty()) << errors.front();

    for (std::size_t i = states.size() - 1; i > 0; --i) {
        ASSERT_TRUE(f.editorActions().undoButton()->isEnabled()) << names[i - 1];
        if (i % 2 == 0) {
            press(Qt::Key_Z, Qt::ControlModifier);
        } else {
            f.editorActions().undoButton()->click();
        }
        EXPECT_EQ(shown(), states[i - 1]) << "undo of " << names[i - 1];
    }
    EXPECT_FALSE(f.editorActions().undoButton()->isEnabled());
    for (std::size_t i = 1; i < states.size(); ++i) {
        if (i % 3 == 0) {
            f.editorActions().redoButton()->click();
        } else {
            press(i % 3 == 1 ? Qt::Key_Y : Qt::Key_Z,
                  i % 3 == 1 ? Qt::ControlModifier : Qt::ControlModifier | Qt::ShiftModifier);
        }
        EXPECT_EQ(shown(), states[i]) << "redo of " << names[i - 1];
    }
    EXPECT_FALSE(f.editorActions().redoButton()->isEnabled());
    EXPECT_TRUE(errors.empty());
}

TEST_F(EditorActionsTest, TheButtonsAreNamedForAScreenReaderAndTellTheirKeys) {
    app::TForm1& f = start();
    EXPECT_EQ(f.editorActions().undoButton()->accessibleName(), "Undo");
    EXPECT_EQ(f.editorActions().redoButton()->accessibleName(), "Redo");
    EXPECT_EQ(f.editorActions().undoButton()->toolTip(), "Undo (Ctrl+Z)");
    EXPECT_EQ(f.editorActions().redoButton()->toolTip(), "Redo (Ctrl+Y)");
    // The list's menu offers both, with their keys, whether the strip shows or not.
    const QList<QAction*> entries = f.editorActions().listMenu()->actions();
    ASSERT_GE(entries.size(), 2);
    EXPECT_EQ(entries[0]->text(), "Undo");
    EXPECT_EQ(entries[0]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_EQ(entries[1]->text(), "Redo");
    EXPECT_EQ(entries[1]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Y));
    // The buttons come with the strip, which shows while a line is marked for replacing.
    EXPECT_FALSE(f.editorActions().undoButton()->isVisible());
    click(25);
    f.ListBox1->setCurrentRow(1);
    f.ListBox1->setFocus();
    press(Qt::Key_Return);
    EXPECT_TRUE(f.editorActions().undoButton()->isVisible());
    EXPECT_TRUE(f.editorActions().redoButton()->isVisible());
}

// The plain editor at start looks as a list made without the editor's strip: the same room
// for the lines and the same pixels in its frame. The strip takes room only while it tells
// something, and gives it back.
TEST_F(EditorActionsTest, ThePlainListKeepsItsRoomAndItsPixels) {
    app::TForm1& f = start();
    app::ProgramListBox& list = *f.ListBox1;
    QListWidget plain(list.parentWidget());
    plain.setGeometry(list.geometry());
    for (const std::string& line : lines())
        plain.addItem(QString::fromStdString(line));
    plain.setCurrentRow(list.currentRow());
    plain.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&plain));
    const QRect plainRoom = plain.viewport()->geometry();
    EXPECT_EQ(list.viewport()->geometry(), plainRoom);
    EXPECT_FALSE(f.editorActions().footerShown());
    list.setFocus();
    const QImage shown = list.grab().toImage();
    plain.setFocus();
    const QImage expected = plain.grab().toImage();
    ASSERT_EQ(shown.size(), expected.size());
    int differing = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x)
            differing += shown.pixel(x, y) != expected.pixel(x, y) ? 1 : 0;
    }
    EXPECT_EQ(differing, 0) << "pixels differ from the plain list";

    list.setFocus();
    list.setCurrentRow(list.count() - 1);
    press(Qt::Key_Return);  // the end marker is no code line: the strip says so
    EXPECT_TRUE(f.editorActions().footerShown());
    EXPECT_LT(list.viewport()->height(), plainRoom.height());
    list.setCurrentRow(0);  // another line: the note has had its say
    EXPECT_FALSE(f.editorActions().footerShown());
    EXPECT_EQ(list.viewport()->geometry(), plainRoom);
}

TEST_F(EditorActionsTest, SaveChangesIsAskedOnlyAwayFromTheSavedProgram) {
    app::TForm1& f = start();
    click(25);
    saveDialog.answers.push_back({true, path("saved.pbas"), 1});
    click(60);
    click(26);
    press(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(lines(), (Lines{kStart, "0x2800  A = A + 1", kEnd}));
    ASSERT_FALSE(f.state().editor.programChanged);
    click(61);  // New: back at the saved program, nothing to ask
    EXPECT_TRUE(questions.empty());

    press(Qt::Key_Z, Qt::ControlModifier);  // the saved program again, after New
    EXPECT_EQ(lines(), (Lines{kStart, "0x2800  A = A + 1", kEnd}));
    click(61);
    EXPECT_TRUE(questions.empty());
    press(Qt::Key_Z, Qt::ControlModifier);
    press(Qt::Key_Z, Qt::ControlModifier);  // before the save: changed against the file
    click(61);
    EXPECT_EQ(questions.size(), 1u);
    static_cast<void>(f);
}

TEST_F(EditorActionsTest, APastedTextWithABadLineIsRefusedWithTheLineAndTheReason) {
    start();
    click(25);
    const Lines before = lines();
    struct Case {
        QString text;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"0x2900  A = A - 1\r\nPrint A\r\n",
         "The text was not pasted. Line 2, \"Print A\": it is no code line (0x and four "
         "digits), no label line and no remark."},
        {"0x01FF  A = 1\n",
         "The text was not pasted. Line 1, \"0x01FF  A = 1\": its value "
         "gives the digits 01."},
        {"\n\n0x2000  Goto Lx:",
         "The text was not pasted. Line 3, \"0x2000  Goto Lx:\": \"x\" is no label number "
         "from 0 to 255."},
        {"0x9900  Nop",
         "The text was not pasted. Line 1, \"0x9900  Nop\": no command has the "
         "opcode 0x99."},
    };
    for (const Case& c : cases) {
        errors.clear();
        pasteText(c.text);
        ASSERT_EQ(errors.size(), 1u) << c.message;
        EXPECT_EQ(errors.front(), c.message);
        EXPECT_EQ(lines(), before);
    }
}

TEST_F(EditorActionsTest, CopiedLinesGoToTheClipboardAsProgramFileLines) {
    app::TForm1& f = start();
    click(25);
    click(26);
    click(56);  // End
    choose({0, 1, 3, 4});
    press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "0x2800  A = A + 1\r\n0x4900  End\r\n");

    // Pasted in front of the selected line, as clicks insert.
    f.ListBox1->setCurrentRow(2);
    press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(lines(), (Lines{kStart, "0x2800  A = A + 1", "0x2800  A = A + 1", "0x4900  End",
                              "0x2900  A = A - 1", "0x4900  End", kEnd}));
    // From a text editor: LF line ends, blank lines, a remark with a micro sign.
    f.ListBox1->setCurrentRow(1);
    pasteText(QString::fromUtf8("\n              Rem 5 \u00B5s\n\n"));
    EXPECT_EQ(lines()[1], "              Rem 5 \xC2\xB5s");
    EXPECT_TRUE(errors.empty());
}

TEST_F(EditorActionsTest, AltUpAndDownMoveTheChosenLinesWithTheirJumps) {
    app::TForm1& f = start();
    click(17);  // L1
    click(25);
    edit(5).setText("1");
    click(18);  // Goto L1
    choose({2});
    press(Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(lines(),
              (Lines{kStart, "0x2800  A = A + 1", "              L1:", "0x2001  Goto L1:", kEnd}));
    EXPECT_EQ(f.ListBox1->chosenLines(), (std::vector<int>{1}));
    press(Qt::Key_Up, Qt::AltModifier);  // at the top: stays
    press(Qt::Key_Down, Qt::AltModifier);
    press(Qt::Key_Down, Qt::AltModifier);
    press(Qt::Key_Down, Qt::AltModifier);  // at the bottom: stays
    EXPECT_EQ(lines(),
              (Lines{kStart, "              L1:", "0x2000  Goto L1:", "0x2800  A = A + 1", kEnd}));
}

TEST_F(EditorActionsTest, LinesDroppedInTheListMoveThere) {
    app::TForm1& f = start();
    click(17);
    click(25);
    click(26);
    edit(5).setText("1");
    click(18);
    choose({1, 2});  // the label and A = A + 1
    QListWidget& list = *f.ListBox1;
    const QRect onGoto = list.visualItemRect(list.item(4));
    QMimeData foreign;  // lines from elsewhere are not moved
    foreign.setText(QStringLiteral("0x2800  A = A + 1"));
    QDragEnterEvent fromElsewhere(onGoto.center(), Qt::MoveAction, &foreign, Qt::LeftButton,
                                  Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &fromElsewhere);
    EXPECT_FALSE(fromElsewhere.isAccepted());
    EXPECT_FALSE(f.ListBox1->dropLines(&foreign, onGoto.center()));
    // What a drag of the chosen lines carries, dropped on the lower half of the Goto.
    const std::unique_ptr<QMimeData> data(f.ListBox1->dragData());
    const QPoint at(onGoto.center().x(), onGoto.bottom() - 1);
    QDragEnterEvent enter(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &enter);
    ASSERT_TRUE(enter.isAccepted());
    EXPECT_TRUE(f.ListBox1->dropLines(data.get(), at));
    EXPECT_EQ(lines(), (Lines{kStart, "0x2900  A = A - 1",
                              "0x2002  Goto L1:", "              L1:", "0x2800  A = A + 1", kEnd}));
    EXPECT_EQ(f.ListBox1->chosenLines(), (std::vector<int>{3, 4}));
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(lines()[1], "              L1:");
}

TEST_F(EditorActionsTest, DoubleClickLoadsALineAndTheNextCommandReplacesIt) {
    app::TForm1& f = start();
    edit(1).setText("5");
    click(1);  // A = 5
    click(25);
    click(56);
    edit(1).setText("0");
    QListWidget& list = *f.ListBox1;
    const QPoint onFirst = list.visualItemRect(list.item(1)).center();
    // A double click as the window system delivers it.
    QTest::mousePress(list.viewport(), Qt::LeftButton, Qt::NoModifier, onFirst);
    QTest::mouseRelease(list.viewport(), Qt::LeftButton, Qt::NoModifier, onFirst);
    QMouseEvent twice(QEvent::MouseButtonDblClick, onFirst, list.viewport()->mapToGlobal(onFirst),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &twice);
    QTest::mouseRelease(list.viewport(), Qt::LeftButton, Qt::NoModifier, onFirst);
    EXPECT_EQ(edit(1).text(), "5") << "the value is loaded";
    EXPECT_TRUE(f.ListBox1->hasMark(1, app::ProgramListBox::Mark::BeingReplaced));
    EXPECT_FALSE(f.editorActions().toldText().isEmpty());

    edit(1).setText("9");
    click(2);  // B = 9 replaces the line
    EXPECT_EQ(lines(), (Lines{kStart, "0x0209  B = 9", "0x2800  A = A + 1", "0x4900  End", kEnd}));
    EXPECT_FALSE(f.ListBox1->hasMark(1, app::ProgramListBox::Mark::BeingReplaced));
    click(26);  // no mark: inserts again, in front of the selected line
    EXPECT_EQ(lines(), (Lines{kStart, "0x2900  A = A - 1", "0x0209  B = 9", "0x2800  A = A + 1",
                              "0x4900  End", kEnd}));

    // Enter loads, Ctrl+R replaces with the loaded command and the value as it is now.
    f.ListBox1->setCurrentRow(2);
    f.ListBox1->setFocus();
    press(Qt::Key_Return);
    edit(1).setText("0x10");
    press(Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(lines()[2], "0x0210  B = 0x10");
    // Esc keeps the line; a label line is not loaded, and says why.
    f.ListBox1->setCurrentRow(3);
    press(Qt::Key_Return);
    press(Qt::Key_Escape);
    EXPECT_TRUE(f.ListBox1->linesMarked(app::ProgramListBox::Mark::BeingReplaced).empty());
    click(17);  // the label goes in front of line 3
    ASSERT_EQ(lines()[3], "              L1:");
    f.ListBox1->setCurrentRow(3);
    f.ListBox1->setFocus();
    press(Qt::Key_Return);
    EXPECT_EQ(f.editorActions().toldText(), "Only a code line can be replaced.");
    EXPECT_TRUE(errors.empty());
}

TEST_F(EditorActionsTest, TheKeysRestWhileTheLabPanelCoversTheEditor) {
    app::TForm1& f = start();
    click(25);
    f.MenuItem2->trigger();
    f.Timer2->stop();
    const Lines before = lines();
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(lines(), before);
    f.MenuItem1->trigger();
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(lines(), (Lines{kStart, kEnd}));
}

// The download after moves, cuts and pastes sends the same bytes as the same program
// clicked in line by line.
using EditedDownload = kestrum_testing::BoardOnTerminal<EditorActionsTest>;

TEST_F(EditedDownload, SendsTheBytesOfTheProgramClickedIn) {
    app::TForm1& f = form();
    // Clicked in order: A = 0, L1, Print A, A = A + 1, Delay ms = 100, Goto L1, End.
    auto clickInOrder = [&] {
        edit(1).setText("0");
        click(1);
        click(17);
        click(51);
        click(25);
        edit(4).setText("100");
        click(14);
        edit(5).setText("1");
        click(18);
        click(56);
    };
    clickInOrder();
    const Lines clicked = lines();
    const std::string clickedBytes = download();
    ASSERT_FALSE(clickedBytes.empty());

    click(61);
    // The same lines made otherwise: the Goto and End first, the rest pasted in front of them
    // in the wrong order, then moved into place.
    edit(5).setText("1");
    click(18);
    click(56);
    f.ListBox1->setCurrentRow(1);
    pasteText(
        "0x2800  A = A + 1\r\n              L1:\r\n0x1964  Delay ms = 100\r\n"
        "0x4200  Print A\r\n0x0100  A = 0\r\n");
    choose({5});  // A = 0 to the top
    for (int i = 0; i < 4; ++i)
        press(Qt::Key_Up, Qt::AltModifier);
    choose({3});  // L1 under it
    press(Qt::Key_Up, Qt::AltModifier);
    choose({5});  // Print A under L1
    press(Qt::Key_Up, Qt::AltModifier);
    press(Qt::Key_Up, Qt::AltModifier);
    ASSERT_EQ(lines(), clicked);
    EXPECT_EQ(download(), clickedBytes);
    EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace testing_app
