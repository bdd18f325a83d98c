// SPDX-License-Identifier: GPL-3.0-or-later
// A user's road through the application: compose a counting program by clicking command
// buttons, download it with Run or EEPROM, watch the counts arrive in the output line, stop
// and resume the board, and find the stored program running again after the board restarts.

#include <QLineEdit>
#include <QString>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/core_services.h"
#include "app/form_fixture.h"
#include "app/program_list_box.h"
#include "app/ui/output_line_edit.h"
#include "board/board_process.h"
#include "board/serial_host.h"
#include "board/virtual_board.h"

namespace testing_e2e {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The program as the clicks compose it: label 1 stands in front of the second code line, so
// its address is 1 and the jump back to it carries 01.
const std::vector<std::string> kCountingProgram = {
    testing_app::kStart, "0x0100  A = 0",         "              L1:", "0x2800  A = A + 1",
    "0x4200  Print A",   "0x1932  Delay ms = 50", "0x2001  Goto L1:",  testing_app::kEnd,
};
// The download echo: the count of code lines, then each instruction word in decimal.
constexpr std::string_view kWords = "5  256 10240 16896 6450 8193 ";

// The output line shows each printed number as its digits, a blank and the CR that the blank
// stands in front of, then the LF the board sends.
constexpr std::string_view kLineEnd = " \r\n";

// The numbers an output line shows, in order. The piece after the last line end is still
// arriving and is left out; so is the first piece unless `fromLineStart`, since it may be
// the tail of a number cut off when the first tick after a download discarded the input.
// A piece that is not a plain decimal number gives -1.
std::vector<int> ShownNumbers(std::string_view text, bool fromLineStart) {
    std::vector<int> numbers;
    bool first = true;
    for (std::size_t end = text.find(kLineEnd); end != std::string_view::npos;
         end = text.find(kLineEnd)) {
        std::string_view piece = text.substr(0, end);
        text.remove_prefix(end + kLineEnd.size());
        if (std::exchange(first, false) && !fromLineStart) continue;
        int value = piece.empty() || piece.size() > 3 ? -1 : 0;
        for (char c : piece) {
            if (c < '0' || c > '9') {
                value = -1;
                break;
            }
            if (value >= 0) value = value * 10 + (c - '0');
        }
        numbers.push_back(value);
    }
    return numbers;
}

// True when each number is the one before it plus 1, modulo 256.
bool Counts(const std::vector<int>& numbers) {
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (numbers[i] < 0 || numbers[i] > 255) return false;
        if (i > 0 && numbers[i] != (numbers[i - 1] + 1) % 256) return false;
    }
    return !numbers.empty();
}

// The bytes with CR and LF made visible, for failure messages.
std::string Visible(std::string_view bytes) {
    std::string shown;
    for (char c : bytes) {
        if (c == '\r') {
            shown += "\\r";
        } else if (c == '\n') {
            shown += "\\n";
        } else {
            shown += c;
        }
    }
    return shown;
}

class EndToEnd : public testing_app::FormTest {
  protected:
    // Clicks the program together as a user would: "A = " with 0, "Label L", "A = A + 1",
    // "Print A", "Delay ms = " with 50 and "Goto L " with label 1.
    void composeCountingProgram() {
        edit(1).setText("0");
        click(1);
        click(17);
        EXPECT_EQ(edit(5).text().toStdString(), "1");
        click(25);
        click(51);
        edit(4).setText("50");
        click(14);
        edit(5).setText("1");
        click(18);
    }

    std::string output() { return form().Edit8->text(); }

    // Waits until the output line shows at least `count` numbers after `from` bytes.
    bool waitForNumbers(std::size_t count, std::size_t from = 0, bool fromLineStart = false) {
        return QTest::qWaitFor(
            [&] {
                std::string text = output();
                return text.size() >= from &&
                       ShownNumbers(std::string_view(text).substr(from), fromLineStart).size() >=
                           count;
            },
            15000);
    }

    // Waits until the output line has stayed the same for `quiet`.
    bool waitForQuietOutput(std::chrono::milliseconds quiet) {
        std::string last = output();
        Clock::time_point since = Clock::now();
        return QTest::qWaitFor(
            [&] {
                std::string text = output();
                if (text != last) {
                    last = std::move(text);
                    since = Clock::now();
                    return false;
                }
                return Clock::now() - since >= quiet;
            },
            10000);
    }

    // After Run or EEPROM: the echo is replaced by the board's output, which counts.
    void expectCountsArrive() {
        ASSERT_TRUE(waitForNumbers(6)) << Visible(output());
        std::string text = output();
        std::vector<int> numbers = ShownNumbers(text, false);
        EXPECT_TRUE(Counts(numbers)) << Visible(text);
        EXPECT_EQ(text.find("p5"), std::string::npos) << Visible(text);
        EXPECT_EQ(text.find("e5"), std::string::npos) << Visible(text);
    }

    // Reads what the board prints straight from its terminal, sending nothing.
    static std::string ReadBoard(const std::string& path, int lines) {
        board_test::SerialHost host(path);
        EXPECT_TRUE(host.isOpen()) << path << ": " << host.openError();
        return host.readLines(lines, 10s);
    }

    // Numbers read straight from the terminal: digits, CR, LF each.
    static std::vector<int> LineNumbers(const std::string& bytes) {
        std::string shown;
        for (char c : bytes) {
            if (c == '\r') shown += ' ';
            shown += c;
        }
        return ShownNumbers(shown, false);
    }
};

class EndToEndOnSim : public EndToEnd {
  protected:
    void SetUp() override {
        EndToEnd::SetUp();
        writeSettings("SIM:\r\nPico\r\n");
        createForm();
        composeCountingProgram();
    }

    // Lives longer than the window, which FormTest closes in TearDown.
    app::CoreServices services;
};

TEST_F(EndToEndOnSim, ClickedProgramRunsAndCounts) {
    EXPECT_EQ(lines(), kCountingProgram);
    EXPECT_EQ(selected(), 7);

    click(62);
    EXPECT_EQ(output(), "p" + std::string(kWords));
    EXPECT_TRUE(form().state().link.portReady);
    EXPECT_TRUE(errors.empty());
    expectCountsArrive();

    // What the user sees: the newest count followed by a return mark.
    std::vector<int> numbers = ShownNumbers(output(), false);
    ASSERT_FALSE(numbers.empty());
    QCoreApplication::processEvents();
    EXPECT_TRUE(form().Edit8->displayText().contains(QString::number(numbers.back()) +
                                                     QStringLiteral(" \u21B5")))
        << form().Edit8->displayText().toStdString();
}

TEST_F(EndToEndOnSim, StopPausesTheCountAndGoContinuesIt) {
    click(62);
    ASSERT_TRUE(waitForNumbers(4)) << Visible(output());

    click(64);
    // What the board had sent before the stop still drains; then nothing more comes, though
    // Timer1 keeps reading.
    ASSERT_TRUE(waitForQuietOutput(800ms)) << Visible(output());
    EXPECT_TRUE(form().Timer1->isActive());
    const std::string stopped = output();
    ASSERT_TRUE(stopped.ends_with(kLineEnd)) << Visible(stopped);
    std::vector<int> before = ShownNumbers(stopped, false);
    ASSERT_TRUE(Counts(before)) << Visible(stopped);

    click(65);
    // Go neither downloads nor clears the line; the count goes on from where it stopped.
    EXPECT_TRUE(output().starts_with(stopped)) << Visible(output());
    ASSERT_TRUE(waitForNumbers(3, stopped.size(), true)) << Visible(output());
    const std::string resumed = output();
    ASSERT_TRUE(resumed.starts_with(stopped)) << Visible(resumed);
    std::vector<int> after = ShownNumbers(std::string_view(resumed).substr(stopped.size()), true);
    EXPECT_EQ(after.front(), (before.back() + 1) % 256) << Visible(resumed);
    EXPECT_TRUE(Counts(after)) << Visible(resumed);
    EXPECT_TRUE(errors.empty());
}

// The standalone board keeps its EEPROM in a file: a program stored through the window runs
// again when a new board process starts on that file, with nothing downloaded.
TEST_F(EndToEnd, EepromProgramRunsAgainOnTheNextBoardProcess) {
    const std::string eeprom = directory() + "/eeprom.txt";
    {
        board_test::BoardProcess board({KESTRUM_BOARD_PATH, "--eeprom", eeprom});
        ASSERT_TRUE(board.started());
        const std::string path = board.firstLine(10s);
        ASSERT_FALSE(path.empty());

        writeSettings(path + ":\r\nNano\r\n");
        createForm();
        composeCountingProgram();
        ASSERT_EQ(lines(), kCountingProgram);
        click(63);
        EXPECT_EQ(output(), "e" + std::string(kWords));
        EXPECT_TRUE(errors.empty());
        expectCountsArrive();

        std::ifstream file(eeprom, std::ios::binary);
        std::stringstream stored;
        stored << file.rdbuf();
        EXPECT_EQ(stored.str(), "256\n10240\n16896\n6450\n8193\n");

        board.terminate();
        EXPECT_EQ(board.waitForExit(10s), 0);
    }

    board_test::BoardProcess board({KESTRUM_BOARD_PATH, "--eeprom", eeprom});
    const std::string path = board.firstLine(10s);
    ASSERT_FALSE(path.empty());
    const std::string bytes = ReadBoard(path, 6);
    std::vector<int> numbers = LineNumbers(bytes);
    EXPECT_GE(numbers.size(), 4u) << Visible(bytes);
    EXPECT_TRUE(Counts(numbers)) << Visible(bytes);
}

// The in-process board keeps its EEPROM in memory: the stored program survives a stop and
// a start of the board.
TEST_F(EndToEnd, EepromProgramSurvivesARestartOfTheInProcessBoard) {
    board::VirtualBoard virtualBoard;
    const std::string path = virtualBoard.start();
    ASSERT_FALSE(path.empty());
    writeSettings(path + ":\r\nPico\r\n");
    createForm();
    composeCountingProgram();
    click(63);
    EXPECT_EQ(output(), "e" + std::string(kWords));
    expectCountsArrive();

    virtualBoard.stop();
    const std::string restarted = virtualBoard.start();
    ASSERT_FALSE(restarted.empty());
    const std::string bytes = ReadBoard(restarted, 6);
    std::vector<int> numbers = LineNumbers(bytes);
    EXPECT_GE(numbers.size(), 4u) << Visible(bytes);
    EXPECT_TRUE(Counts(numbers)) << Visible(bytes);
}

}  // namespace
}  // namespace testing_e2e
