// SPDX-License-Identifier: GPL-3.0-or-later
// The command line against the window, byte for byte: for each case the window's own button,
// field or timer acts on one board and kestrum-cli on another, each at the far end of a
// pseudo-terminal, and both boards receive the same bytes, with the same pauses for the
// downloads and the same sample schedule for a plot mode.

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/form_fixture.h"
#include "app/program_list_box.h"
#include "app/ui/fitting_label.h"
#include "cli/board_peer.h"
#include "cli/cli_process.h"
#include "cli/command_cases.h"
#include "files/data_file.h"
#include "files/program_file.h"
#include "lab/last_cycle.h"

namespace testing_app {
namespace {

using cli_test::Arrival;
using cli_test::BoardPeer;
using cli_test::Bytes;
using cli_test::CliResult;
using cli_test::CrTimes;
using cli_test::kQuiet;
using cli_test::kWithin;
using cli_test::MedianGapMillis;
using cli_test::MedianOf;
using cli_test::StepsOfCsvTimes;

std::vector<double> StepsOfRecord(const lab::SampleRecord& record) {
    std::vector<double> steps;
    for (std::size_t i = 1; i < record.rows.size(); ++i)
        steps.push_back(record.rows[i].timeMillis - record.rows[i - 1].timeMillis);
    return steps;
}

class CliAgainstWindow : public FormTest {
  protected:
    void SetUp() override {
        FormTest::SetUp();
        cli_test::AnswerRequests(windowBoard);
        cli_test::AnswerRequests(cliBoard);
        writeSettings(windowBoard.path() + ":\r\nPico\r\n");
        createForm();
        form().Panel1->show();  // as the lab panel's menu item shows it
        EXPECT_TRUE(windowBoard.waitForQuiet(kQuiet, kWithin));
        program = file("words.pbas", cli_test::ProgramText());
        dataFile = file("ramp.dat", cli_test::RampText());
    }

    std::string file(const std::string& name, const std::string& bytes) {
        const std::string path = directory() + "/" + name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    std::vector<Arrival> windowSends(const std::function<void()>& act) {
        return cli_test::ArrivalsDuring(windowBoard, act);
    }
    std::vector<Arrival> cliSends(const std::vector<std::string>& arguments, CliResult& result) {
        return cli_test::CliSends(cliBoard, cliBoard.path(), arguments, cli_test::BuiltCli(),
                                  result);
    }

    void clickWith(QPushButton* button, QLineEdit* field, const char* text) {
        field->setText(QString::fromUtf8(text));
        QTest::mouseClick(button, Qt::LeftButton);
    }

    void loadProgram() { files::LoadProgramFile(program, *form().ListBox1, form().state().editor); }

    BoardPeer windowBoard;
    BoardPeer cliBoard;
    std::string program;
    std::string dataFile;
};

TEST_F(CliAgainstWindow, EachCommandSendsTheBytesOfTheWindowsControl) {
    app::TForm1& f = form();
    const std::map<std::string, std::function<void()>> windowActions = {
        {"stop", [&] { QTest::mouseClick(f.Button64, Qt::LeftButton); }},
        {"go", [&] { QTest::mouseClick(f.Button65, Qt::LeftButton); }},
        {"set A", [&] { clickWith(f.Button77, f.Edit11, "0x1F"); }},
        {"set B C D",
         [&] {
             clickWith(f.Button78, f.Edit12, "0b11");
             clickWith(f.Button79, f.Edit13, "-5");
             clickWith(f.Button80, f.Edit14, "300");
         }},
        {"set port",
         [&] {
             clickWith(f.Button86, f.Edit15, "0x5A");
             clickWith(f.Button87, f.Edit16, "255");
             clickWith(f.Button88, f.Edit17, "15");
             clickWith(f.Button89, f.Edit18, "2");
             clickWith(f.Button90, f.Edit19, "128");
             clickWith(f.Button91, f.Edit20, "7");
         }},
        {"read", [&] { f.Timer2Timer(); }},
        {"wave sin", [&] { QTest::mouseClick(f.Button83, Qt::LeftButton); }},
        {"wave rect", [&] { QTest::mouseClick(f.Button84, Qt::LeftButton); }},
        {"wave tri", [&] { QTest::mouseClick(f.Button85, Qt::LeftButton); }},
        {"wave file",
         [&] {
             files::LoadDataFile(dataFile, f.state().dataTable);
             QTest::mouseClick(f.Button92, Qt::LeftButton);
         }},
    };
    for (const cli_test::CommandCase& c : cli_test::CommandCases(dataFile)) {
        SCOPED_TRACE(c.name);
        const auto action = windowActions.find(c.name);
        ASSERT_NE(action, windowActions.end());
        const std::string window = Bytes(windowSends(action->second));
        CliResult result;
        const std::string cli = Bytes(cliSends(c.arguments, result));
        EXPECT_EQ(result.code, 0) << result.err;
        EXPECT_EQ(result.out, c.stdoutText);
        EXPECT_FALSE(window.empty());
        EXPECT_EQ(cli, window);
    }
    // The readout's labels show what read printed.
    EXPECT_EQ(f.Label6->text().toStdString(), "AD0=200");
    EXPECT_EQ(f.Label5->text().toStdString(), "Pin=129");
}

// Run and EEPROM: the same header and words, and between the words the same pauses (Run
// 1 ms before and after each word, EEPROM 10 ms after each). The pauses are measured where
// they are made, on the sending side: a download takes at least its pauses, in the window
// (the click returns when the download has ended) as on the command line (the process ends
// with it). Where the board receives them, a loaded machine may deliver the words in bunches.
TEST_F(CliAgainstWindow, DownloadsSendTheSameWordsWithTheSamePauses) {
    struct Case {
        const char* command;
        QPushButton* button;
        double pauseMillis;
    };
    loadProgram();
    const Case cases[] = {{"run", form().Button62, 2}, {"eeprom", form().Button63, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        double windowMillis = 0;
        const auto window = windowSends([&] {
            const auto start = std::chrono::steady_clock::now();
            QTest::mouseClick(c.button, Qt::LeftButton);
            windowMillis =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
        });
        CliResult result;
        const auto cli = cliSends({c.command, program}, result);
        EXPECT_EQ(result.code, 0) << result.err;
        EXPECT_EQ(Bytes(cli), Bytes(window));
        EXPECT_TRUE(Bytes(cli).starts_with(std::string(1, c.command[0] == 'r' ? 'p' : 'e') +
                                           "41\r10240\r10241\r"))
            << Bytes(cli);
        const double pauses = 41 * c.pauseMillis;
        EXPECT_GE(windowMillis, pauses * 0.9);
        EXPECT_LE(windowMillis, pauses * 1.5 + 500);
        EXPECT_GE(result.millis, pauses * 0.9);
        EXPECT_LE(result.millis, pauses * 1.5 + 2000);
        // Where the board is not starved, it sees the same pauses too.
        EXPECT_LE(MedianGapMillis(CrTimes(window)), c.pauseMillis + 6);
        EXPECT_LE(MedianGapMillis(CrTimes(cli)), c.pauseMillis + 6);
    }
}

// "AD0" with the time fields as they start (0,2 s a column: a sample every 4 ms) and no
// repeat: 500 requests "E", from the first to the last in 499 intervals, within 2 %.
TEST_F(CliAgainstWindow, SampleAsksOnThePlotsSchedule) {
    app::TForm1& f = form();
    f.Edit10->setText("0,2");
    f.Edit21->setText("0");
    const auto window = windowSends([&] { QTest::mouseClick(f.Button70, Qt::LeftButton); });
    CliResult result;
    const auto cli = cliSends({"sample", "AD0"}, result);
    EXPECT_EQ(result.code, 0) << result.err;
    EXPECT_EQ(Bytes(cli), std::string(500, 'E'));
    EXPECT_EQ(Bytes(cli), Bytes(window));
    // The schedule where it is kept, on the sending side: the times at which the samples
    // were taken, as both write them into their rows, a step of 4 ms apart. (Where the
    // board receives the requests, a loaded machine may deliver them in bunches.)
    const std::vector<double> windowSteps = StepsOfRecord(f.state().lastCycle.record());
    const std::vector<double> cliSteps = StepsOfCsvTimes(result.out);
    ASSERT_EQ(windowSteps.size(), 499u);
    ASSERT_EQ(cliSteps.size(), 499u);
    EXPECT_NEAR(MedianOf(windowSteps), 4.0, 4.0 * 0.02);
    EXPECT_NEAR(MedianOf(cliSteps), 4.0, 4.0 * 0.02);
    // The rows as "Save samples..." writes them: a header and one row a sample.
    EXPECT_TRUE(result.out.starts_with("Time (ms),Index,AD0\r\n0.000,0,200\r\n")) << result.out;
    EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), 501);
}

}  // namespace
}  // namespace testing_app
