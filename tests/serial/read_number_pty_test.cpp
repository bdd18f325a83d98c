// SPDX-License-Identifier: GPL-3.0-or-later
// ReadNumber over a real pseudo-terminal: what the board sends, what comes back, how long it
// takes, and that pending events get their turn after every byte.

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>

#include "serial/pending_events.h"
#include "serial/port.h"
#include "serial/read_number.h"
#include "support/event_hooks.h"
#include "support/pseudo_terminal.h"

namespace {

using namespace std::chrono_literals;
using kestrum_testing::MillisOf;
using kestrum_testing::PseudoTerminal;

constexpr double kTimeoutMillis = 301.0;  // 1 + c with the c that PortOpen sets

struct Reading {
    int value = -1;
    int hookCalls = 0;
    double millis = 0;
};

class ReadNumberOnPseudoTerminal : public ::testing::Test {
  protected:
    // The calls counted are ReadNumber's own, one after each byte: the line lets events run
    // in its waits too, through the sleeping hook, which does nothing here.
    void SetUp() override {
        ASSERT_EQ(serial::PortOpen(board.settings()), 1);
        kestrum_testing::SetEventHook([this] { ++hookCalls_; });
        kestrum_testing::SetSleepHook([](double) {});
    }
    void TearDown() override {
        kestrum_testing::SetEventHook(nullptr);
        kestrum_testing::SetSleepHook(nullptr);
        serial::PortClose();
    }

    Reading read() {
        hookCalls_ = 0;
        Reading reading;
        reading.millis = MillisOf([&] { reading.value = serial::ReadNumber(); });
        reading.hookCalls = hookCalls_;
        return reading;
    }

    PseudoTerminal board;

  private:
    int hookCalls_ = 0;
};

struct Case {
    const char* what;
    std::string sent;
    int value;
    int bytesRead;  // including the read that found nothing
    bool waitsOneTimeout;
    bool answered;  // the number ended before the read time-out ran out
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.what;
}

class ReadNumberCases : public ReadNumberOnPseudoTerminal,
                        public ::testing::WithParamInterface<Case> {};

TEST_P(ReadNumberCases, GivesTheNumberModulo256) {
    const Case& c = GetParam();
    board.send(c.sent);
    const Reading reading = read();
    EXPECT_EQ(reading.value, c.value);
    EXPECT_EQ(reading.hookCalls, c.bytesRead) << "pending events run once after every byte";
    if (c.waitsOneTimeout) {
        EXPECT_GE(reading.millis, kTimeoutMillis);
        EXPECT_LT(reading.millis, kTimeoutMillis + 100.0);
    } else {
        EXPECT_LT(reading.millis, 50.0);
    }
    // The same bytes again: the value is the same, and whether the board answered is told.
    board.send(c.sent);
    const serial::NumberRead again = serial::ReadNumberOrSilence({});
    EXPECT_EQ(again.value, c.value);
    EXPECT_EQ(again.answered, c.answered);
}

INSTANTIATE_TEST_SUITE_P(
    BoardAnswers, ReadNumberCases,
    ::testing::Values(Case{"123 CR", "123\r", 123, 4, false, true},
                      Case{"255 CR", "255\r", 255, 4, false, true},
                      Case{"LF skipped", "\n42\r", 42, 4, false, true},
                      Case{"1234 is 210", "1234\r", 210, 5, false, true},
                      Case{"minus ignored", "-5\r", 5, 3, false, true},
                      Case{"blank and letter skipped", " x7\r", 7, 4, false, true},
                      Case{"five digits, CR sixth", "99999\r", 99999 % 256, 6, false, true},
                      Case{"CR alone", "\r", 0, 1, false, true},
                      Case{"six bytes end it", "\n\n\n\n\n\n", 0, 6, false, true},
                      Case{"digits then silence", "12", 12, 3, true, false},
                      Case{"LF then silence", "\n", 0, 2, true, false},
                      Case{"silence", "", 0, 1, true, false}),
    [](const ::testing::TestParamInfo<Case>& param) {
        std::string name;
        for (const char ch : std::string(param.param.what)) {
            name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        }
        return name;
    });

TEST_F(ReadNumberOnPseudoTerminal, SixthByteEndsTheNumberAndIsLost) {
    board.send("123456\r");
    const Reading first = read();
    EXPECT_EQ(first.value, 12345 % 256);
    EXPECT_EQ(first.hookCalls, 6);
    // The CR after the lost 6 still waits and ends the next number at once.
    const Reading second = read();
    EXPECT_EQ(second.value, 0);
    EXPECT_EQ(second.hookCalls, 1);
    EXPECT_LT(second.millis, 50.0);
}

TEST_F(ReadNumberOnPseudoTerminal, StreamOfNumbersIsReadOneByOne) {
    board.send("1\r22\r\n333\r");
    EXPECT_EQ(read().value, 1);
    EXPECT_EQ(read().value, 22);
    EXPECT_EQ(read().value, 333 % 256);  // the LF counts toward the five bytes
}

TEST_F(ReadNumberOnPseudoTerminal, HookMayTalkToThePortBetweenBytes) {
    // An event handler running inside ReadNumber can take bytes of the number being read.
    board.send("12\r");
    bool tookOne = false;
    kestrum_testing::SetEventHook([&] {
        if (!tookOne) {
            tookOne = true;
            serial::PortReadByte();
        }
    });
    EXPECT_EQ(serial::ReadNumber(), 1);
}

TEST_F(ReadNumberOnPseudoTerminal, AReaderToldToGiveUpReturnsAtOnceWithTheDigitsSoFar) {
    // A handler running after the first digit discards the rest of the answer, as the lab
    // panel's menu item does, and asks the reader to stop: no read timeout is waited out.
    board.send("12\r");
    bool stop = false;
    kestrum_testing::SetEventHook([&] {
        serial::PortPurge();
        stop = true;
    });
    int value = -1;
    const double millis = MillisOf([&] { value = serial::ReadNumber([&] { return stop; }); });
    EXPECT_EQ(value, 1);
    EXPECT_LT(millis, kTimeoutMillis / 2);
    // Cut short so, the digits read are no answer.
    board.send("56\r");
    stop = false;
    const serial::NumberRead cut = serial::ReadNumberOrSilence([&] { return stop; });
    EXPECT_EQ(cut.value, 5);
    EXPECT_FALSE(cut.answered);
    // Without the request to give up, the same reader waits for the rest.
    board.send("34\r");
    const double waited = MillisOf([&] { value = serial::ReadNumber(); });
    EXPECT_EQ(value, 3);
    EXPECT_GE(waited, kTimeoutMillis - 1);
}

}  // namespace
