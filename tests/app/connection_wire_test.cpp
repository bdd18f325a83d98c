// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up and closing as a board at the far end of a pseudo-terminal sees them: the bytes
// start-up sends for each board, and the burst of exactly 1000 "H" at closing, also when the
// settings file cannot be written; a changed program offered for saving first, where Cancel
// keeps the window open with nothing sent.

#include <QDir>
#include <QFile>
#include <QTimer>
#include <chrono>
#include <string>

#include "app/form_fixture.h"
#include "app/ui/output_line_edit.h"
#include "scripted_file_dialog.h"
#include "serial/port.h"
#include "support/pseudo_terminal.h"

namespace testing_app {
namespace {

using kestrum_testing::MillisOf;
using kestrum_testing::PseudoTerminal;
using std::chrono::milliseconds;

// Each test runs the real window against `board`, a pseudo-terminal whose path stands in the
// settings file as the port's name, and reads at the other end what the program sent. Start-up and
// closing write to the same stream, so a test whose board gets bytes at start-up has to read them
// before it closes the window.
class ConnectionOnTheWire : public FormTest {
  protected:
    void SetUp() override {
        FormTest::SetUp();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no window opens on a
        // terminal that was not created.
        ASSERT_GE(board.masterFd(), 0);
    }
    void TearDown() override {
        FormTest::TearDown();
        // The port is reached through free functions and is no member of the fixture, so it is let
        // go here, while `board` still exists: members are destroyed only after TearDown.
        serial::PortClose();
    }
    app::TForm1& startWith(const std::string& boardName) {
        // The file has to be there before createForm(), which opens the port it names. The first
        // line is the port with a closing colon, the second the board.
        writeSettings(board.path() + ":\r\n" + boardName + "\r\n");
        return createForm();
    }

    PseudoTerminal board;
};

struct BoardBytes {
    const char* board;
    std::string sent;
};

class StartUpOnTheWire : public ConnectionOnTheWire,
                         public testing::WithParamInterface<BoardBytes> {};

TEST_P(StartUpOnTheWire, SendsWhatTheBoardsProfileMoves) {
    app::TForm1& f = startWith(GetParam().board);
    EXPECT_TRUE(f.state().link.portReady);
    EXPECT_EQ(f.Edit8->text(), "");
    EXPECT_EQ(board.receiveUntilQuiet(milliseconds(300)), GetParam().sent);
}

INSTANTIATE_TEST_SUITE_P(Boards, StartUpOnTheWire,
                         testing::Values(BoardBytes{"Pico", ""}, BoardBytes{"Nano", "V2\r"},
                                         BoardBytes{"Tiny", "V5\rW3\r"},
                                         BoardBytes{"CH32", "V1\r"}),
                         [](const testing::TestParamInfo<BoardBytes>& param) {
                             // GoogleTest takes only letters, digits and underscores in these
                             // names, which the four boards satisfy.
                             return std::string(param.param.board);
                         });

// Two pauses of 100 ms and 1000 sends each followed by 1 ms: at least 1.2 s.
constexpr double kShortestClosingMillis = 1200;

TEST_F(ConnectionOnTheWire, ClosingSendsExactlyAThousandH) {
    app::TForm1& f = startWith("Nano");
    // Takes the profile's three bytes off the line. Left there, they would head the later read,
    // which would then reach its 1001 bytes (3 + 1000 are waiting) and not match.
    ASSERT_EQ(board.receiveUntilQuiet(milliseconds(300)), "V2\r");
    // The burst goes out inside close(), so timing that one call covers its pauses and sends.
    const double closingMillis = MillisOf([&] { f.close(); });
    EXPECT_GE(closingMillis, kShortestClosingMillis);
    EXPECT_FALSE(f.isVisible());
    // One more byte is asked for than should come: the wait runs out with exactly 1000.
    EXPECT_EQ(board.receive(1001, milliseconds(1500)), std::string(1000, 'H'));
    EXPECT_TRUE(errors.empty());
}

TEST_F(ConnectionOnTheWire, ClosingWithSettingsThatCannotBeWrittenStillSendsTheBurst) {
    app::TForm1& f = startWith("Pico");
    ASSERT_TRUE(QFile::remove("Kestrum.ini"));
    // A folder under the settings file's name makes the write fail; mkdir needs the name free,
    // hence the removal first.
    ASSERT_TRUE(QDir().mkdir("Kestrum.ini"));
    f.MenuItem3->trigger();
    f.close();
    EXPECT_EQ(errors.size(), 1U);
    EXPECT_FALSE(f.isVisible());
    // Inside a closed window isVisible() is false for any child; isVisibleTo() tells whether the
    // panel itself was hidden.
    EXPECT_FALSE(f.Panel1->isVisibleTo(&f));
    EXPECT_EQ(board.receive(1001, milliseconds(1500)), std::string(1000, 'H'));
}

struct ClosingCase {
    const char* name;
    ui::SaveAnswer answer;
    // Matters only for the answer Save: whether the file dialog then gives a name or is cancelled.
    bool saveDialogAccepted;
    bool closes;
};

class ClosingAChangedProgram : public ConnectionOnTheWire,
                               public testing::WithParamInterface<ClosingCase> {};

TEST_P(ClosingAChangedProgram, ClosesAfterDiscardOrASaveAndOtherwiseSendsAndWritesNothing) {
    const ClosingCase& c = GetParam();
    app::TForm1& f = startWith("Nano");
    ASSERT_EQ(board.receiveUntilQuiet(milliseconds(300)), "V2\r");
    ScriptedDialog saveDialog;
    f.SaveDialog1.setRunner(&saveDialog);
    // Without a queued answer the dialog counts as cancelled, which is the "SaveCancelled" case.
    if (c.saveDialogAccepted) saveDialog.answers.push_back({true, directory() + "/mine", 1});
    // Changes the program, so that closing has something to ask about.
    click(25);
    // Start-up needed this file; with it gone, finding it again after close() proves that the
    // closing wrote it.
    ASSERT_TRUE(QFile::remove("Kestrum.ini"));
    saveAnswers.push_back(c.answer);

    EXPECT_EQ(f.close(), c.closes);
    EXPECT_EQ(questions, std::vector<std::string>{"Save changes to the program?"});
    // The dialog answers "mine" without an extension, yet the file is expected as "mine.pbas".
    EXPECT_EQ(QFile::exists("mine.pbas"), c.saveDialogAccepted);
    EXPECT_EQ(f.isVisible(), !c.closes);
    EXPECT_EQ(QFile::exists("Kestrum.ini"), c.closes);
    EXPECT_TRUE(errors.empty());
    if (c.closes) {
        EXPECT_EQ(board.receive(1001, milliseconds(1500)), std::string(1000, 'H'));
        return;
    }
    EXPECT_EQ(board.receiveUntilQuiet(milliseconds(300)), "");
    // A closing that goes through stops this timer, so a running one shows that the question came
    // before any of the closing's steps.
    EXPECT_TRUE(f.Timer3->isActive()) << "the closing did not begin";
    EXPECT_FALSE(f.state().windowClosing);
    EXPECT_EQ(lines().size(), 3u);  // the program is still there
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ClosingAChangedProgram,
    testing::Values(ClosingCase{"Discard", ui::SaveAnswer::Discard, false, true},
                    ClosingCase{"Save", ui::SaveAnswer::Save, true, true},
                    ClosingCase{"SaveCancelled", ui::SaveAnswer::Save, false, false},
                    ClosingCase{"Cancel", ui::SaveAnswer::Cancel, false, false}),
    [](const testing::TestParamInfo<ClosingCase>& param) { return std::string(param.param.name); });

TEST_F(ConnectionOnTheWire, ClosingAnUnchangedProgramAsksNothing) {
    app::TForm1& f = startWith("Pico");
    // "Pico" gets no bytes at start-up, so nothing has to be read off before the burst.
    EXPECT_TRUE(f.close());
    EXPECT_TRUE(questions.empty());
    EXPECT_EQ(board.receive(1001, milliseconds(1500)), std::string(1000, 'H'));
}

}  // namespace
}  // namespace testing_app
