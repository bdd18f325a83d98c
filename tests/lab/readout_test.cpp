// SPDX-License-Identifier: GPL-3.0-or-later
// The readout tick without widgets, on a recording line that answers like a board: purge,
// then "A" to "H" each read before the next goes out, each label set as its answer comes;
// nothing without a ready port; the first request left unanswered ends the tick; a tick that falls
// due inside a running one (ReadNumber lets events run) is skipped; a tick finished by the window's
// closing (which runs inside its ReadNumber) sends nothing more.

#include "lab/readout.h"
#include "support/event_hooks.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "serial/pending_events.h"
#include "serial/port.h"
#include "serial/recording_device.h"

namespace {

using Calls = std::vector<std::string>;
using Labels = std::vector<std::pair<int, std::string>>;

class RecordedLabels : public lab::ReadoutLabels {
  public:
    void show(int labelNumber, std::string_view text) override {
        shown.emplace_back(labelNumber, std::string(text));
    }
    Labels shown;
};

class ReadoutTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(serial::PortOpen("COM4:1000000,N,8,1"), 1);
        line.clearCalls();
    }
    void TearDown() override { kestrum_testing::SetEventHook(nullptr); }

    // The board answers each request letter from `answers`.
    void answer(std::map<char, std::string> answers) {
        line.setResponder([answers = std::move(answers)](std::string_view sent) {
            const auto found = sent.size() == 1 ? answers.find(sent[0]) : answers.end();
            return found == answers.end() ? std::string() : found->second;
        });
    }

    serial::RecordingDevice line;
    lab::Readout readout;
    RecordedLabels labels;
};

TEST_F(ReadoutTest, AsksAToHInTurnAndShowsEachAnswerInItsLabel) {
    answer({{'A', "17\r"},
            {'B', "0\r"},
            {'C', "300\r"},  // modulo 256
            {'D', "\n255\r"},
            {'E', "200\r"},
            {'F', "1\r"},
            {'G', "99\r"},
            {'H', "255\r"}});
    line.feed("stale\r");  // discarded by the purge
    EXPECT_TRUE(readout.tick(true, labels));
    EXPECT_EQ(labels.shown, (Labels{{1, "A=17"},
                                    {2, "B=0"},
                                    {3, "C=44"},
                                    {4, "D=255"},
                                    {6, "AD0=200"},
                                    {7, "AD1=1"},
                                    {8, "AD2=99"},
                                    {5, "Pin=255"}}));
    // Purge first; each letter is one write and its answer is read before the next.
    const Calls calls = line.calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "purge");
    Calls writes = line.calls("write");
    EXPECT_EQ(writes, (Calls{"write A", "write B", "write C", "write D", "write E", "write F",
                             "write G", "write H"}));
    EXPECT_EQ(line.written(), "ABCDEFGH");
    for (std::size_t i = 1; i < calls.size(); ++i) {
        if (calls[i].starts_with("write ") && calls[i] != "write A") {
            EXPECT_TRUE(calls[i - 1].starts_with("read 13")) << calls[i];
        }
    }
}

TEST_F(ReadoutTest, WithoutAReadyPortNothingIsSentAndNoLabelChanges) {
    answer({{'A', "17\r"}});
    EXPECT_FALSE(readout.tick(false, labels));
    EXPECT_TRUE(line.calls().empty());
    EXPECT_TRUE(labels.shown.empty());
}

// The first request without a whole answer (none at all, or digits without their CR) ends
// the tick: the labels before it show their answers, it and the ones after keep their
// texts, set apart as stale, and the port says why. A board that answers all eight leaves
// nothing to say and nothing stale.
TEST_F(ReadoutTest, TheFirstUnansweredRequestEndsTheTick) {
    struct Case {
        const char* name;
        std::map<char, std::string> answers;
        const char* written;
        Labels shown;
        bool answered;
        const char* stale;  // the letters of the rows whose labels show no fresh value
    };
    const std::map<char, std::string> all = {{'A', "1\r"}, {'B', "2\r"}, {'C', "3\r"},
                                             {'D', "4\r"}, {'E', "5\r"}, {'F', "6\r"},
                                             {'G', "7\r"}, {'H', "8\r"}};
    const Case cases[] = {
        {"silent", {}, "A", {}, false, "ABCDEFGH"},
        {"silent from D on",
         {{'A', "1\r"}, {'B', "2\r"}, {'C', "3\r"}},
         "ABCD",
         {{1, "A=1"}, {2, "B=2"}, {3, "C=3"}},
         false,
         "DEFGH"},
        {"D's digits without CR",
         {{'A', "1\r"}, {'B', "2\r"}, {'C', "3\r"}, {'D', "12"}},
         "ABCD",
         {{1, "A=1"}, {2, "B=2"}, {3, "C=3"}},
         false,
         "DEFGH"},
        {"all answered",
         all,
         "ABCDEFGH",
         {{1, "A=1"},
          {2, "B=2"},
          {3, "C=3"},
          {4, "D=4"},
          {6, "AD0=5"},
          {7, "AD1=6"},
          {8, "AD2=7"},
          {5, "Pin=8"}},
         true,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(serial::PortOpen("COM4:1000000,N,8,1"), 1);
        line.clearCalls();
        line.clearWritten();
        labels.shown.clear();
        answer(c.answers);
        EXPECT_TRUE(readout.tick(true, labels));
        EXPECT_EQ(line.written(), c.written);
        EXPECT_EQ(labels.shown, c.shown);
        EXPECT_EQ(readout.answered(), c.answered);
        std::string stale;
        for (std::size_t row = 0; row < lab::kReadoutRows.size(); ++row)
            if (readout.stale().test(row)) stale += lab::kReadoutRows[row].letter;
        EXPECT_EQ(stale, c.stale);
        const std::optional<serial::PortFailure> failure = serial::LastPortFailure();
        if (c.answered) {
            EXPECT_FALSE(failure.has_value());
        } else {
            ASSERT_TRUE(failure.has_value());
            EXPECT_TRUE(serial::PortFailureText(*failure).ends_with(": no answer from the board"))
                << serial::PortFailureText(*failure);
        }
    }
}

// A lost port leaves every label stale until a tick reads the board again.
TEST_F(ReadoutTest, ALostPortMakesEveryValueStaleUntilTheNextWholeTick) {
    EXPECT_TRUE(readout.stale().none());  // nothing read yet, nothing stale
    readout.markStale();
    EXPECT_TRUE(readout.stale().all());
    ASSERT_EQ(serial::PortOpen("COM4:1000000,N,8,1"), 1);
    answer({{'A', "1\r"}, {'B', "2\r"}});
    EXPECT_TRUE(readout.tick(true, labels));
    EXPECT_EQ(readout.stale(), lab::ReadoutRows("11111100"));  // A and B fresh
}

TEST_F(ReadoutTest, ATickFallingDueInsideARunningOneIsSkipped) {
    answer({{'A', "1\r"},
            {'B', "2\r"},
            {'C', "3\r"},
            {'D', "4\r"},
            {'E', "5\r"},
            {'F', "6\r"},
            {'G', "7\r"},
            {'H', "8\r"}});
    std::vector<bool> nestedRan;
    RecordedLabels nestedLabels;
    kestrum_testing::SetEventHook([&] { nestedRan.push_back(readout.tick(true, nestedLabels)); });
    EXPECT_TRUE(readout.tick(true, labels));
    EXPECT_EQ(line.written(), "ABCDEFGH");
    EXPECT_GE(nestedRan.size(), 8u);  // events ran after every byte read
    EXPECT_EQ(std::count(nestedRan.begin(), nestedRan.end(), true), 0);
    EXPECT_TRUE(nestedLabels.shown.empty());
    EXPECT_EQ(labels.shown.size(), 8u);
    // Once it has finished, the next tick runs again.
    kestrum_testing::SetEventHook(nullptr);
    EXPECT_FALSE(readout.running());
    EXPECT_TRUE(readout.tick(true, labels));
    EXPECT_EQ(line.written(), "ABCDEFGHABCDEFGH");
}

// The window closes while the tick reads the answer to "C": the tick sends nothing more and
// does not show that answer, and no later tick runs.
TEST_F(ReadoutTest, FinishedWhileItWaitsItSendsNothingMore) {
    answer({{'A', "1\r"}, {'B', "2\r"}, {'C', "3\r"}, {'D', "4\r"}});
    kestrum_testing::SetEventHook([&] {
        if (line.written() == "ABC") readout.finish();
    });
    EXPECT_TRUE(readout.tick(true, labels));
    EXPECT_EQ(line.written(), "ABC");
    EXPECT_EQ(labels.shown, (Labels{{1, "A=1"}, {2, "B=2"}}));
    EXPECT_FALSE(readout.running());
    line.clearCalls();
    EXPECT_FALSE(readout.tick(true, labels));
    EXPECT_TRUE(line.calls().empty());
}

}  // namespace
