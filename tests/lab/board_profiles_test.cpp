// SPDX-License-Identifier: GPL-3.0-or-later
// Board profiles without widgets: what Devices sets and sends from the window's start state,
// with slider moves running their handlers as the scroll bars do; the ADC reference and
// PWM frequency handlers; the computed captions in both decimal marks.

#include "lab/board_profiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lab/lab_fakes.h"
#include "serial/port.h"
#include "serial/recording_device.h"

namespace {

using lab_test::FakeSlider;
using lab_test::RecordedCaption;
using lab_test::Shown;

// Drives the board profile functions with fake sliders and captions and a recording serial device,
// and checks commands, slider states and captions together. Applying a profile may move a slider,
// and a move runs the handler that sends a command and sets a caption, so one call can leave
// several entries. Each recorded caption also holds what had been sent by then, which lets the
// tests check the order of sending and showing.
TEST(DividedFrequencyCaption, RoundsToATenthOfAKilohertzInTheGivenMark) {
    struct Case {
        int base;
        int divisor;
        char mark;
        const char* caption;
    };
    // The quotient is in tenths of a kilohertz: 2500 / 166 is about 15.06, which rounds to 15 and
    // reads 1,5 kHz. An exact half goes to the even neighbour, and a zero after the mark is
    // dropped.
    const Case cases[] = {
        {2500, 250, ',', "1 kHz"},   {2500, 166, ',', "1,5 kHz"},
        {2500, 166, '.', "1.5 kHz"}, {2500, 1, ',', "250 kHz"},
        {1875, 2, ',', "93,8 kHz"},  {1875, 2, '.', "93.8 kHz"},  // 937.5 gives 938
        {1875, 38, ',', "4,9 kHz"},  {1875, 7, '.', "26.8 kHz"},
        {1875, 1, ',', "187,5 kHz"}, {2500, 8, ',', "31,2 kHz"},  // 312.5 gives 312
        {1875, 187, '.', "1 kHz"},   {1875, 18, ',', "10,4 kHz"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(
            lab::DividedFrequencyCaption(c.base, c.divisor, lab::DecimalMarkFormatter(c.mark)),
            c.caption)
            << c.base << " / " << c.divisor;
    }
}

// The lab panel's two profile sliders and captions as the window has them at start, wired
// to the handlers as the window wires them.
struct ProfilePanel {
    // The captions take the device so that each change can be stored with the bytes sent before
    // it.
    explicit ProfilePanel(const serial::RecordingDevice& line)
        : adcCaption(line), frequencyCaption(line) {
        // The handlers hold this object's address and read boardName when they run, so a panel
        // must stay where it was made.
        adcSlider.onChange([this](int p) { lab::AdcReferenceChange(boardName, p, adcCaption); });
        frequencySlider.onChange(
            [this](int p) { lab::PwmFrequencyChange(boardName, p, frequencyCaption, format); });
    }

    // Devices with this board name.
    bool devices(const std::string& name) {
        // The name has to be set first, because ApplyBoardProfile can move the sliders and their
        // handlers look up the board by boardName.
        boardName = name;
        lab::ProfileControls controls{adcSlider, adcCaption, frequencySlider, frequencyCaption};
        return lab::ApplyBoardProfile(boardName, controls);
    }

    std::string boardName;
    // The full stop differs from the comma in the profiles' own captions, so a recorded text such
    // as "1.2 kHz" shows that the handler wrote it.
    lab::DecimalFormatter format = lab::DecimalMarkFormatter('.');
    // The two numbers are the slider's maximum and its starting position.
    FakeSlider adcSlider{5, 2};         // ScrollBar3
    FakeSlider frequencySlider{10, 0};  // ScrollBar4
    RecordedCaption adcCaption;         // Label11
    RecordedCaption frequencyCaption;   // Label12
};

class ProfileTest : public testing::Test {
  protected:
    void SetUp() override {
        // Without an open port the checks on sent bytes would mean nothing, so a failure ends the
        // test here. Clearing afterwards makes each test start from an empty record.
        ASSERT_EQ(serial::PortOpen("COM4:1000000,N,8,1"), 1);
        line.clearWritten();
    }

    // The device is declared before the panel because members are built in this order and the
    // panel's captions are given the device.
    serial::RecordingDevice line;
    ProfilePanel panel{line};
};

TEST_F(ProfileTest, StartUpSendsOnlyWhatTheProfileMoves) {
    struct Case {
        const char* board;
        const char* sent;
        int frequencyMaximum;
        int frequencyPosition;
        std::vector<Shown> frequencyShown;
        bool adcEnabled;
        int adcMaximum;
        int adcPosition;
        std::vector<Shown> adcShown;
    };
    // A command goes out only when a slider really moves. For Tiny the frequency slider goes from
    // 0 to 2 and sends V5, then the ADC slider goes from 2 to 3 and sends W3. For Nano the ADC
    // slider already stands at 2, so no W command follows. Pico moves neither slider and sends
    // nothing, yet both captions are set.
    const Case cases[] = {
        {"Pico", "", 10, 0, {{"1 kHz", ""}}, false, 5, 2, {{"3,3 V", ""}}},
        {"Nano",
         "V2\r",
         4,
         2,
         {{"490 Hz", "V2\r"}, {"490 Hz", "V2\r"}},
         true,
         2,
         2,
         {{"VDD", "V2\r"}}},
        // The slider handler's caption uses a full stop; the profile's a comma.
        {"Tiny",
         "V5\rW3\r",
         7,
         2,
         {{"1.2 kHz", "V5\r"}, {"1,2 kHz", "V5\r"}},
         true,
         5,
         3,
         {{"2,5 V", "V5\rW3\r"}, {"2,5 V", "V5\rW3\r"}}},
        // A computed caption is shown before its command goes out.
        {"CH32",
         "V1\r",
         10,
         10,
         {{"187.5 kHz", ""}, {"187,5 kHz", "V1\r"}},
         false,
         5,
         2,
         {{"VDD", "V1\r"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.board);
        line.clearWritten();
        // A new panel gives each board the start positions 0 and 2; a shared one would carry over
        // the maximum and position of the board before.
        ProfilePanel fresh(line);
        EXPECT_TRUE(fresh.devices(c.board));
        const FakeSlider& adcSlider = fresh.adcSlider;
        const FakeSlider& frequencySlider = fresh.frequencySlider;
        const RecordedCaption& adcCaption = fresh.adcCaption;
        const RecordedCaption& frequencyCaption = fresh.frequencyCaption;
        EXPECT_EQ(line.written(), c.sent);
        EXPECT_EQ(frequencySlider.maximum(), c.frequencyMaximum);
        EXPECT_EQ(frequencySlider.position(), c.frequencyPosition);
        EXPECT_EQ(frequencyCaption.shown, c.frequencyShown);
        EXPECT_EQ(adcSlider.enabled(), c.adcEnabled);
        EXPECT_EQ(adcSlider.maximum(), c.adcMaximum);
        EXPECT_EQ(adcSlider.position(), c.adcPosition);
        EXPECT_EQ(adcCaption.shown, c.adcShown);
    }
}

TEST_F(ProfileTest, NanoAfterCh32PullsThePositionDownThenMovesIt) {
    // CH32 leaves the frequency slider at 10. Nano's maximum of 4 pulls it down to 4, which runs
    // the handler and sends V4; the move to Nano's own position 2 then sends V2. The third caption
    // comes from the profile itself.
    panel.devices("CH32");
    line.clearWritten();
    panel.frequencyCaption.shown.clear();
    panel.devices("Nano");
    EXPECT_EQ(line.written(), "V4\rV2\r");
    EXPECT_EQ(
        panel.frequencyCaption.shown,
        (std::vector<Shown>{{"31 kHz", "V4\r"}, {"490 Hz", "V4\rV2\r"}, {"490 Hz", "V4\rV2\r"}}));
    EXPECT_EQ(panel.frequencySlider.maximum(), 4);
    EXPECT_EQ(panel.frequencySlider.position(), 2);
}

TEST_F(ProfileTest, AnyOtherNameChangesNothing) {
    // Names must match exactly: another case, a trailing blank, an empty name and a shortened name
    // are all unknown.
    for (const char* name : {"nano", "Pico ", "", "CH3"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(panel.devices(name));
        // Position 1 would be valid for a known board, so here the name alone keeps the handlers
        // silent.
        lab::PwmFrequencyChange(name, 1, panel.frequencyCaption, panel.format);
        lab::AdcReferenceChange(name, 1, panel.adcCaption);
        EXPECT_EQ(line.written(), "");
        EXPECT_TRUE(panel.frequencyCaption.shown.empty());
        EXPECT_TRUE(panel.adcCaption.shown.empty());
        EXPECT_EQ(panel.frequencySlider.maximum(), 10);
        EXPECT_EQ(panel.adcSlider.position(), 2);
    }
}

TEST_F(ProfileTest, AdcReferenceIsSentForTinyAndNanoOnly) {
    struct Case {
        const char* board;
        int position;
        const char* sent;
        const char* caption;  // "" for unchanged
    };
    // Nano has captions for positions 0 to 2 only. At 3 and 5 the command still goes out, but the
    // caption stays as it was.
    const Case cases[] = {
        {"Tiny", 0, "W0\r", "0,55 V"}, {"Tiny", 1, "W1\r", "1,1 V"}, {"Tiny", 2, "W2\r", "1,5 V"},
        {"Tiny", 3, "W3\r", "2,5 V"},  {"Tiny", 4, "W4\r", "4,3 V"}, {"Tiny", 5, "W5\r", "VDD"},
        {"Nano", 0, "W0\r", "1,1 V"},  {"Nano", 1, "W1\r", "Ext"},   {"Nano", 2, "W2\r", "VDD"},
        {"Nano", 3, "W3\r", ""},       {"Nano", 5, "W5\r", ""},      {"Pico", 1, "", ""},
        {"CH32", 4, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.board) + " " + std::to_string(c.position));
        line.clearWritten();
        panel.adcCaption.shown.clear();
        lab::AdcReferenceChange(c.board, c.position, panel.adcCaption);
        EXPECT_EQ(line.written(), c.sent);
        EXPECT_EQ(panel.adcCaption.text(), c.caption);
        // The command goes out before the caption changes.
        if (!panel.adcCaption.shown.empty()) {
            // An equal record means the command had already been sent when the caption changed.
            EXPECT_EQ(panel.adcCaption.shown[0].sentBefore, c.sent);
        }
    }
}

TEST_F(ProfileTest, APositionPastTheBoardsTableSendsNothing) {
    for (const lab::BoardProfile& profile : lab::BoardProfiles()) {
        SCOPED_TRACE(std::string(profile.name));
        // The addresses are compared, so the lookup has to return the table's own entry and not a
        // copy.
        EXPECT_EQ(lab::FindBoardProfile(profile.name), &profile);
        // These are the nearest positions outside the slider's range: for Nano, with a maximum of
        // 4, they are -1 and 5.
        for (int position : {-1, profile.frequencySlider.maximum + 1}) {
            lab::PwmFrequencyChange(profile.name, position, panel.frequencyCaption, panel.format);
        }
        EXPECT_EQ(line.written(), "");
        EXPECT_TRUE(panel.frequencyCaption.shown.empty());
    }
}

}  // namespace
