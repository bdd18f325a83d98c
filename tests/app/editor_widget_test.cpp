// SPDX-License-Identifier: GPL-3.0-or-later
// Composing a program by clicking the command buttons, deleting lines with the Delete key in
// ListBox1, and New, read back from the list and the fields as the user sees them.

#include <QApplication>
#include <QListWidgetItem>
#include <QMouseEvent>
#include <QTest>

#include "app/form_fixture.h"
#include "app/program_list_box.h"

namespace testing_app {
namespace {

using EditorWidgetTest = FormTest;

// One click on a command button and the line it must produce. The parameter field is filled first
// because the click reads it.
struct ComposeCase {
    // Becomes part of the gtest test name, so it must be unique in the list and hold letters and
    // digits only.
    const char* name;
    int field;  // the parameter field to fill first, 0 for none
    std::string fieldText;
    int button;
    // The word's high byte comes from the command and its low byte from the parameter, cut to
    // eight bits: 1000 is 0x3E8 and gives 0x19E8, 256 gives 0x0900, -1 gives 0x08FF. A jump's low
    // byte is its label's address: 00 for L3, which is not defined here, and 0xFA for the built-in
    // L250. In "0b1 1" the space holds a binary place as a zero, giving 101, or 5. Lines that make
    // no word are indented instead.
    std::string line;
};

// gtest finds this by argument-dependent lookup and prints the name in failure messages instead of
// the struct's raw bytes.
void PrintTo(const ComposeCase& c, std::ostream* out) {
    *out << c.name;
}

class ComposeByClicking : public FormTest, public testing::WithParamInterface<ComposeCase> {};

TEST_P(ComposeByClicking, InsertsTheComposedLineBeforeTheEndMarker) {
    const ComposeCase& c = GetParam();
    createForm();
    if (c.field != 0) edit(c.field).setText(QString::fromStdString(c.fieldText));
    click(c.button);
    EXPECT_EQ(lines(), (std::vector<std::string>{kStart, c.line, kEnd}));
    // The insertion pushes the end marker from row 1 to row 2 and the selection moves with it, so
    // a further command would go in below this one.
    EXPECT_EQ(selected(), 2);
    EXPECT_TRUE(errors.empty());
}

// One command of each parameter kind, and the two special rows.
INSTANTIATE_TEST_SUITE_P(
    OnePerKind, ComposeByClicking,
    testing::Values(ComposeCase{"Kind0", 0, "", 25, "0x2800  A = A + 1"},
                    ComposeCase{"Kind1", 1, "1", 1, "0x0101  A = 1"},
                    ComposeCase{"Kind2Negative", 2, "-1", 5, "0x08FF  Pout = -1"},
                    ComposeCase{"Kind2Wraps", 2, "256", 6, "0x0900  Pdir = 256"},
                    ComposeCase{"Kind3Hex", 3, "0x1FF", 9, "0x10FF  PWM1 = 0x1FF"},
                    ComposeCase{"Kind4", 4, "1000", 14, "0x19E8  Delay ms = 1000"},
                    ComposeCase{"Kind4Micro", 4, "250", 13, "0x18FA  Delay \xC2\xB5s = 250"},
                    ComposeCase{"Kind5", 5, "3", 18, "0x2000  Goto L3:"},
                    ComposeCase{"Kind6BuiltInLabel", 6, "250", 21, "0x23FA  If A>B Goto L250:"},
                    ComposeCase{"Kind7", 7, "say hello", 58, "              Rem say hello"},
                    ComposeCase{"Label", 0, "", 17, "              L1:"},
                    ComposeCase{"OrB", 0, "", 32, "0x2F00  A = A Or B"},
                    ComposeCase{"XorB", 0, "", 33, "0x3000  A = A Xor B"},
                    ComposeCase{"BinaryAsTyped", 1, "0b1 1", 2, "0x0205  B = 0b1 1"}),
    [](const testing::TestParamInfo<ComposeCase>& param) { return param.param.name; });

// The command buttons act on the selected line: no click on the list leaves it without one.
TEST_F(EditorWidgetTest, ClickBelowTheLastLineSelectsTheEndMarker) {
    app::TForm1& f = createForm();
    click(25);  // A = A + 1
    QListWidget& list = *f.ListBox1;
    QWidget& area = *list.viewport();
    const QRect last = list.visualItemRect(list.item(list.count() - 1));
    // Two line heights under the last item. The two asserts that follow make sure the point is
    // still inside the viewport and on no item; otherwise the clicks would not test the empty
    // part.
    const QPoint below(last.center().x(), last.bottom() + 2 * last.height());
    ASSERT_LT(below.y(), area.height());
    ASSERT_FALSE(list.indexAt(below).isValid());
    const QPoint onLine1 = list.visualItemRect(list.item(1)).center();

    QTest::mouseClick(&area, Qt::LeftButton, Qt::NoModifier, onLine1);
    ASSERT_EQ(selected(), 1);
    QTest::mouseClick(&area, Qt::LeftButton, Qt::NoModifier, below);
    EXPECT_EQ(selected(), 2) << "the end marker";
    QTest::mouseClick(&area, Qt::LeftButton, Qt::ControlModifier, below);
    EXPECT_EQ(selected(), 2);

    QTest::mouseClick(&area, Qt::LeftButton, Qt::NoModifier, onLine1);
    // In Qt's single selection a Ctrl-click on the selected item would deselect it, which would
    // leave the command buttons without a line to act on.
    QTest::mouseClick(&area, Qt::LeftButton, Qt::ControlModifier, onLine1);
    EXPECT_EQ(selected(), 1) << "a Ctrl-click keeps the line selected";
    // Dragged from a line into the empty part, the selection stays on the line.
    QTest::mousePress(&area, Qt::LeftButton, Qt::NoModifier, onLine1);
    // Built by hand so that the move reports the left button as held, which is what makes it a
    // drag.
    QMouseEvent drag(QEvent::MouseMove, below, area.mapToGlobal(below), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&area, &drag);
    QTest::mouseRelease(&area, Qt::LeftButton, Qt::NoModifier, below);
    EXPECT_EQ(selected(), 1);

    // And a command button still does something: the line goes in before the end marker.
    QTest::mouseClick(&area, Qt::LeftButton, Qt::NoModifier, below);
    click(25);
    EXPECT_EQ(lines(),
              (std::vector<std::string>{kStart, "0x2800  A = A + 1", "0x2800  A = A + 1", kEnd}));
    EXPECT_TRUE(errors.empty());
}

TEST_F(EditorWidgetTest, MicroSignShowsInTheList) {
    app::TForm1& f = createForm();
    click(13);
    // Field 4 starts at 250, hence the low byte 0xFA. The list keeps the sign as two UTF-8 bytes,
    // and the item shows them as one character.
    EXPECT_EQ(f.ListBox1->item(1)->text(), QString::fromUtf8("0x18FA  Delay \u00B5s = 250"));
}

TEST_F(EditorWidgetTest, LabelDefinitionCountsUpInEdit5AndEdit6) {
    createForm();
    // A value that the click must overwrite: the new label's number is counted up from field 5,
    // not from this one.
    edit(6).setText("7");
    click(17);
    EXPECT_EQ(edit(5).text(), "1");
    EXPECT_EQ(edit(6).text(), "1");
    click(17);
    EXPECT_EQ(edit(5).text(), "2");
    EXPECT_EQ(edit(6).text(), "2");
    EXPECT_EQ(lines(),
              (std::vector<std::string>{kStart, "              L1:", "              L2:", kEnd}));
}

TEST_F(EditorWidgetTest, LinesGoInClickOrderBeforeTheSelectedLine) {
    app::TForm1& f = createForm();
    click(25);                     // A = A + 1
    click(26);                     // A = A - 1
    // Rows are now start 0, A + 1 at 1, A - 1 at 2 and end 3. Each new line goes in directly above
    // the selected one, so three clicks keep their order and push the selection from row 2 to row
    // 5.
    f.ListBox1->setCurrentRow(2);  // the user picks "A = A - 1"
    click(37);
    click(38);
    click(39);
    EXPECT_EQ(lines(), (std::vector<std::string>{kStart, "0x2800  A = A + 1", "0x3400  B = A",
                                                 "0x3500  A = B", "0x3600  C = A",
                                                 "0x2900  A = A - 1", kEnd}));
    EXPECT_EQ(selected(), 5);
    EXPECT_EQ(f.ListBox1->currentItem()->text(), "0x2900  A = A - 1");
}

TEST_F(EditorWidgetTest, NothingIsInsertedBeforeTheStartMarker) {
    app::TForm1& f = createForm();
    // A line goes in above the selected one, and nothing may stand above the start marker, so the
    // click changes neither the list nor the selection.
    f.ListBox1->setCurrentRow(0);
    click(25);
    EXPECT_EQ(lines(), (std::vector<std::string>{kStart, kEnd}));
    EXPECT_EQ(selected(), 0);
}

TEST_F(EditorWidgetTest, JumpLinesFollowTheirLabelAsLinesAreInserted) {
    app::TForm1& f = createForm();
    click(17);  // L1 at address 0
    click(25);
    edit(5).setText("1");
    click(18);  // Goto L1
    EXPECT_EQ(lines()[3], "0x2000  Goto L1:");
    f.ListBox1->setCurrentRow(1);  // before the label
    click(26);
    // Addresses count words, and the label line makes none. The new line takes address 0, L1 moves
    // to 1, and the jump already in the list is rewritten from 0x2000 to 0x2001.
    EXPECT_EQ(lines(), (std::vector<std::string>{kStart, "0x2900  A = A - 1", "              L1:",
                                                 "0x2800  A = A + 1", "0x2001  Goto L1:", kEnd}));
}

TEST_F(EditorWidgetTest, DeleteKeyRemovesOnlyLinesBetweenTheMarkers) {
    app::TForm1& f = createForm();
    click(17);
    click(25);
    // This End is a command at row 3 and can be deleted, unlike the end marker at row 4.
    click(56);
    const auto before = lines();

    for (int marker : {0, 4}) {
        f.ListBox1->setCurrentRow(marker);
        QTest::keyClick(f.ListBox1, Qt::Key_Delete);
        EXPECT_EQ(lines(), before) << "marker at " << marker;
    }

    f.ListBox1->setCurrentRow(1);  // the label line
    QTest::keyClick(f.ListBox1, Qt::Key_Delete);
    EXPECT_EQ(lines(),
              (std::vector<std::string>{kStart, "0x2800  A = A + 1", "0x4900  End", kEnd}));
    // The selection stays at the same row, now on the line that moved up, so repeated Delete
    // presses work down the program.
    EXPECT_EQ(selected(), 1);

    // Shift and Ctrl make no difference to Delete: the two presses remove the two lines that are
    // left, and the selection comes to rest on the end marker.
    QTest::keyClick(f.ListBox1, Qt::Key_Delete, Qt::ShiftModifier);
    QTest::keyClick(f.ListBox1, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(lines(), (std::vector<std::string>{kStart, kEnd}));
    EXPECT_EQ(selected(), 1);

    QTest::keyClick(f.ListBox1, Qt::Key_Backspace);
    EXPECT_EQ(lines(), (std::vector<std::string>{kStart, kEnd}));
}

TEST_F(EditorWidgetTest, DeletedLabelKeepsItsAddressInJumpLines) {
    app::TForm1& f = createForm();
    click(25);
    click(17);  // L1 at address 1
    edit(5).setText("1");
    click(18);
    EXPECT_EQ(lines()[3], "0x2001  Goto L1:");
    f.ListBox1->setCurrentRow(2);
    QTest::keyClick(f.ListBox1, Qt::Key_Delete);
    f.ListBox1->setCurrentRow(1);
    QTest::keyClick(f.ListBox1, Qt::Key_Delete);
    // With the label line gone there is no address to look up, so the jump keeps the last one, 1,
    // although the word that stood before the label has gone too.
    EXPECT_EQ(lines(), (std::vector<std::string>{kStart, "0x2001  Goto L1:", kEnd}));
}

TEST_F(EditorWidgetTest, NewEmptiesTheProgramAndResetsTheLabelFields) {
    app::TForm1& f = createForm();
    edit(1).setText("42");
    click(17);
    click(17);
    click(1);
    click(61);
    EXPECT_EQ(lines(), (std::vector<std::string>{kStart, kEnd}));
    EXPECT_EQ(selected(), 1);
    EXPECT_EQ(edit(5).text(), "0");
    EXPECT_EQ(edit(6).text(), "1");
    EXPECT_EQ(edit(1).text(), "42");
    // Two labels and a command were entered, so the counter and both label fields had moved on.
    // Field 1 belongs to no label and keeps its text.
    EXPECT_EQ(f.state().editor.codeCounter, 0);
    click(17);
    EXPECT_EQ(lines()[1], "              L1:");
}

TEST_F(EditorWidgetTest, InvalidHexNumberIsReportedAndTheWindowGoesOn) {
    app::TForm1& f = createForm();
    edit(1).setText("0xG1");
    click(1);
    // The message shows the number with "$" in place of the "0x" that was typed.
    EXPECT_EQ(errors, (std::vector<std::string>{"\"$G1\" is an invalid integer"}));
    EXPECT_EQ(lines(), (std::vector<std::string>{kStart, kEnd}));
    EXPECT_EQ(f.state().editor.codeCounter, 0);

    edit(5).setText("0xZ");
    click(17);
    EXPECT_EQ(errors.size(), 2u);
    // The number is read before either label field is written, so a failure leaves both as they
    // were.
    EXPECT_EQ(edit(5).text(), "0xZ");
    EXPECT_EQ(edit(6).text(), "1");

    edit(1).setText("0x10");
    click(1);
    EXPECT_EQ(lines(), (std::vector<std::string>{kStart, "0x0110  A = 0x10", kEnd}));
    EXPECT_EQ(errors.size(), 2u);
}

TEST_F(EditorWidgetTest, LabelTakenWhileResolutionFailsStillShowsInEdit5) {
    app::TForm1& f = createForm();
    // Resolving labels reads the number in each jump line, so this one makes the step fail after
    // the new label line is already in the list.
    f.ListBox1->insert(1, "0x2000  Goto Labc:");  // as a loaded file may hold it
    click(17);
    ASSERT_EQ(errors, (std::vector<std::string>{"\"abc\" is an invalid integer"}));
    EXPECT_EQ(edit(5).text(), "1");
    EXPECT_EQ(edit(6).text(), "1");
    click(17);
    // The second click yields L2 and not L1 again, because field 5 took the first number in spite
    // of the error.
    EXPECT_EQ(lines(), (std::vector<std::string>{kStart, "0x2000  Goto Labc:", "              L1:",
                                                 "              L2:", kEnd}));
}

TEST_F(EditorWidgetTest, LabelNumberOutsideTheTableIsReported) {
    createForm();
    // Label 250 is accepted elsewhere in these tests, but 300 lies beyond the table: the click
    // reports one error and inserts no line.
    edit(5).setText("300");
    click(18);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(lines(), (std::vector<std::string>{kStart, kEnd}));
}

TEST_F(EditorWidgetTest, ListLinesKeepTheirBytes) {
    app::TForm1& f = createForm();
    // These two bytes are not valid UTF-8. A round trip through QString would replace them, so
    // line() has to return the stored bytes.
    const std::string notUtf8 = "0x0101  A = \xB5\xFF";
    f.ListBox1->insert(1, notUtf8);
    EXPECT_EQ(f.ListBox1->line(1), notUtf8);
    f.ListBox1->replace(1, "0x4A00  Nop");
    EXPECT_EQ(f.ListBox1->item(1)->text(), "0x4A00  Nop");
    // The list has three rows here, the two markers and one line, so row 7 does not exist.
    EXPECT_THROW(f.ListBox1->line(7), std::out_of_range);
}

}  // namespace
}  // namespace testing_app
