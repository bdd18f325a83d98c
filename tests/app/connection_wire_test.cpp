// Start-up and closing as a board at the far end of a pseudo-terminal sees them: the bytes
// start-up sends for each board, and the burst of exactly 1000 "H" at closing, also when the
// settings file cannot be written.

#include <QDir>
#include <QFile>
#include <chrono>
#include <string>

#include "app/form_fixture.h"
#include "app/ui/output_line_edit.h"
#include "serial/port.h"
#include "support/pseudo_terminal.h"

namespace testing_app {
namespace {

using kestrum_testing::MillisOf;
using kestrum_testing::PseudoTerminal;
using std::chrono::milliseconds;

class ConnectionOnTheWire : public FormTest {
  protected:
    void SetUp() override {
        FormTest::SetUp();
        ASSERT_GE(board.masterFd(), 0);
    }
    void TearDown() override {
        FormTest::TearDown();
        serial::PortClose();
    }
    app::TForm1& startWith(const std::string& boardName) {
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
                             return std::string(param.param.board);
                         });

// Two pauses of 100 ms and 1000 sends each followed by 1 ms: at least 1.2 s.
constexpr double kShortestClosingMillis = 1200;

TEST_F(ConnectionOnTheWire, ClosingSendsExactlyAThousandH) {
    app::TForm1& f = startWith("Nano");
    ASSERT_EQ(board.receiveUntilQuiet(milliseconds(300)), "V2\r");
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
    ASSERT_TRUE(QDir().mkdir("Kestrum.ini"));
    f.MenuItem3->trigger();
    f.close();
    EXPECT_EQ(errors.size(), 1U);
    EXPECT_FALSE(f.isVisible());
    EXPECT_FALSE(f.Panel1->isVisibleTo(&f));
    EXPECT_EQ(board.receive(1001, milliseconds(1500)), std::string(1000, 'H'));
}

}  // namespace
}  // namespace testing_app
