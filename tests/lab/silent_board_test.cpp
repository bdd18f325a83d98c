// SPDX-License-Identifier: GPL-3.0-or-later
// A board that stops taking data or answering, at the far end of a pseudo-terminal: a write
// that waits out its time-out ends the rest of its operation at once and says why, the next
// operation after the board reads again goes out whole; a readout tick stops at its first
// unanswered request; and an answer that comes late never lands under another label.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "lab/answering_board.h"
#include "lab/readout.h"
#include "lab/setters.h"
#include "lab/signal_generator.h"
#include "serial/pending_events.h"
#include "serial/port.h"
#include "support/event_hooks.h"
#include "support/pseudo_terminal.h"

namespace {

using namespace std::chrono_literals;
using kestrum_testing::MillisOf;
using kestrum_testing::PseudoTerminal;

std::string Reason() {
    const std::optional<serial::PortFailure> failure = serial::LastPortFailure();
    return failure ? serial::PortFailureText(*failure) : std::string();
}

// What the board reads once it reads again, without the filler it could not read before.
std::string ReadAgain(PseudoTerminal& board) {
    std::string bytes = board.receiveUntilQuiet(100ms);
    std::erase(bytes, '\0');
    return bytes;
}

std::string WholeSine() {
    std::string bytes = "Q";
    for (int i = 0; i < lab::kWaveformValues; ++i)
        bytes += std::to_string(lab::WaveformValue(lab::Waveform::Sine, i, {})) + "\r";
    return bytes;
}

struct Operation {
    const char* name;
    std::function<bool()> run;
    std::string bytes;  // all it sends to a board that reads
};

class TakesNoDataTest : public testing::Test {
  protected:
    void TearDown() override { serial::PortClose(); }
    device::LinkState link;
};

// Each operation against a board that stopped reading, with the time-out after a reopen
// (300) and the one of start-up (1200): it ends after the first write waited out its time-out
// (10 ms a byte + c), having sent no more than a beginning of its bytes, and the port says
// "the board takes no data". Once the board reads again the same operation goes out whole.
TEST_F(TakesNoDataTest, AnOperationEndsAtItsFirstRefusedWriteAndWorksOnceTheBoardReads) {
    const std::vector<Operation> operations = {
        {"[Sin]", [] { return lab::SendWaveform(lab::Waveform::Sine, {}, [] {}); }, WholeSine()},
        {"setter A=", [this] { return lab::SendSetter(lab::Setter::RegisterA, "123", link); },
         "R123\r"},
    };
    for (const int timeout : {300, 1200}) {
        for (const Operation& operation : operations) {
            SCOPED_TRACE(std::string(operation.name) + " c=" + std::to_string(timeout));
            PseudoTerminal board;
            ASSERT_GT(board.stopReading(), 0u);
            ASSERT_EQ(serial::PortOpen(board.settings()), 1);
            serial::PortSetTimeouts(timeout);
            bool worked = true;
            const double took = MillisOf([&] { worked = operation.run(); });
            EXPECT_FALSE(worked);
            EXPECT_GE(took, timeout);  // the write did wait out its time-out
            EXPECT_LT(took, 3000.0);
            EXPECT_EQ(Reason(), board.path() + ": the board takes no data");
            EXPECT_EQ(serial::CurrentPortState(), serial::PortState::Open);

            const std::string drained = ReadAgain(board);
            EXPECT_LT(drained.size(), operation.bytes.size()) << "it went on after the refusal";
            EXPECT_EQ(drained, operation.bytes.substr(0, drained.size()));

            EXPECT_TRUE(operation.run());
            EXPECT_EQ(ReadAgain(board), operation.bytes);
            serial::PortClose();
        }
    }
}

// A readout tick of a board that never answers asks "A" only and costs one read time-out;
// the labels keep what they showed and the port says why.
TEST_F(TakesNoDataTest, ASilentBoardCostsATickOneReadTimeOut) {
    struct Shown : lab::ReadoutLabels {
        void show(int, std::string_view text) override { texts.emplace_back(text); }
        std::vector<std::string> texts;
    };
    for (const int timeout : {300, 1200}) {
        SCOPED_TRACE(timeout);
        lab_test::AnsweringBoard board;
        ASSERT_EQ(serial::PortOpen(board.settings()), 1);
        serial::PortSetTimeouts(timeout);
        lab::Readout readout;
        Shown labels;
        const double took = MillisOf([&] { EXPECT_TRUE(readout.tick(true, labels)); });
        EXPECT_FALSE(readout.answered());
        EXPECT_GE(took, timeout);
        EXPECT_LT(took, timeout + 700.0);
        EXPECT_TRUE(labels.texts.empty());
        EXPECT_TRUE(kestrum_testing::Eventually([&] { return board.received() == "A"; }));
        std::this_thread::sleep_for(50ms);
        EXPECT_EQ(board.received(), "A");
        EXPECT_EQ(Reason(), board.settings().substr(0, board.settings().find(':')) +
                                ": no answer from the board");
        serial::PortClose();
    }
}

// A board that answers every request `delay` late, read with the time-out after a reopen
// (300) and with the one of start-up (1200), ticks one second apart as Timer2 runs them:
// every label shows its own value or keeps the one it had, never another request's answer.
TEST_F(TakesNoDataTest, ALateAnswerNeverLandsUnderAnotherLabel) {
    struct Case {
        int timeout;
        int delay;
        bool allAnswered;  // every tick gets its eight answers
        bool noneShown;    // no answer ever comes in time
    };
    const Case cases[] = {
        {300, 0, true, false},   {300, 150, true, false},  {300, 300, false, false},
        {300, 600, false, true}, {1200, 300, true, false}, {1200, 1500, false, true},
    };
    struct OwnValues : lab::ReadoutLabels {
        void show(int labelNumber, std::string_view text) override {
            shown.emplace_back(labelNumber, std::string(text));
        }
        std::vector<std::pair<int, std::string>> shown;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("time-out " + std::to_string(c.timeout) + ", answers " +
                     std::to_string(c.delay) + " ms late");
        lab_test::AnsweringBoard board;
        for (const lab::ReadoutRow& row : lab::kReadoutRows) {
            board.answer(row.letter, std::to_string(row.labelNumber * 11) + "\r");
            board.delay(row.letter, std::chrono::milliseconds(c.delay));
        }
        ASSERT_EQ(serial::PortOpen(board.settings()), 1);
        serial::PortSetTimeouts(c.timeout);
        lab::Readout readout;
        OwnValues labels;
        // Ticks due every whole second, one that falls due inside a running tick skipped,
        // as Timer2 runs them; a tick still running at 3 s is ended there.
        const auto start = std::chrono::steady_clock::now();
        const auto end = start + 3s;
        kestrum_testing::SetEventHook([&] {
            if (std::chrono::steady_clock::now() >= end) readout.finish();
        });
        int ticks = 0;
        int answeredTicks = 0;
        for (auto due = start; due < end;) {
            std::this_thread::sleep_until(due);
            if (readout.tick(true, labels)) {
                ++ticks;
                if (readout.answered()) ++answeredTicks;
            }
            while (due <= std::chrono::steady_clock::now())
                due += 1s;
        }
        kestrum_testing::SetEventHook(nullptr);
        EXPECT_GE(ticks, 1);
        for (const auto& [label, text] : labels.shown) {
            const std::string own = std::to_string(label * 11);
            EXPECT_TRUE(text.size() > own.size() && text.ends_with("=" + own))
                << "label " << label << " shows " << text;
        }
        if (c.allAnswered) {
            EXPECT_EQ(answeredTicks, ticks);
            EXPECT_GE(labels.shown.size(), 8u);
        }
        if (c.noneShown) {
            EXPECT_TRUE(labels.shown.empty());
        }
        serial::PortClose();
    }
}

}  // namespace
