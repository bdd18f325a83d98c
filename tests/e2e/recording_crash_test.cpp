// SPDX-License-Identifier: GPL-3.0-or-later
// A recording survives a crash: kestrum recording "AD0" from a board on a pseudo-terminal is
// killed with SIGKILL in the middle of a sweep, and its file then holds, row by row, the
// answers the board gave, less at most the last second's.

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "board/board_process.h"
#include "e2e/recorded_rows.h"
#include "lab/answering_board.h"

namespace {

using namespace std::chrono_literals;
using testing_e2e::CountingAnswer;
using testing_e2e::FileRow;
using testing_e2e::FileRows;
using testing_e2e::FileText;

constexpr double kSampleMillis = 10;  // "0,5" s/div: a sample every 10 ms, a sweep in 5 s
constexpr std::size_t kSamplesBeforeTheKill = 300;

TEST(RecordingCrash, AKilledRecordingHoldsEverySampleTakenButTheLastSecondAtMost) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    lab_test::AnsweringBoard board;
    board.answerEach('E', CountingAnswer);
    const std::string settings = board.settings();
    const std::string file = folder.path().toStdString() + "/crash.csv";
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    board_test::BoardProcess kestrum(
        {KESTRUM_RECORDING_UNTIL_KILLED_PATH, folder.path().toStdString(),
         settings.substr(0, settings.rfind(':')), file, "0,5"},
        true);
    ASSERT_TRUE(kestrum.started());
    ASSERT_EQ(kestrum.firstLine(20s), "recording") << kestrum.errorOutput(1s);
    const auto end = std::chrono::steady_clock::now() + 30s;
    while (board.count('E') < kSamplesBeforeTheKill && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(5ms);
    ASSERT_GE(board.count('E'), kSamplesBeforeTheKill);
    kestrum.signal(SIGKILL);
    ASSERT_EQ(kestrum.waitForExit(10s), 128 + SIGKILL);
    const std::string asked = board.receivedSoFar();
    const std::size_t taken = static_cast<std::size_t>(std::count(asked.begin(), asked.end(), 'E'));

    const std::string text = FileText(file);
    ASSERT_EQ(text.substr(0, text.find("\r\n")), "Clock time,Elapsed (ms),Mode,Index,AD0");
    const std::vector<FileRow> rows = FileRows(text);
    // One sweep of 500 is not over: row k is sample k, the board's answer k.
    ASSERT_LE(rows.size(), taken);
    for (std::size_t k = 0; k < rows.size(); ++k) {
        ASSERT_EQ(rows[k].index, static_cast<int>(k)) << "row " << k;
        ASSERT_EQ(rows[k].value, static_cast<int>(k % 256)) << "row " << k;
    }
    const std::size_t lost = taken - rows.size();
    std::printf("[ MEASURED ] %zu samples taken, %zu in the file, %zu lost\n", taken, rows.size(),
                lost);
    EXPECT_LE(static_cast<double>(lost), 1000 / kSampleMillis) << "more than a second lost";
}

}  // namespace
