// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/board_profiles.h"

#include <charconv>
#include <cmath>

#include "device/protocol.h"

namespace lab {

namespace {

// Keeps one constant table per board and turns slider positions into commands and captions.
// ApplyBoardProfile sets the sliders to a board's ranges and starting positions; the two change
// functions then look a position up, send the setting and update the caption, while AdcReferenceOf
// only reads the tables. Each of them finds the profile by name on every call, so no current board
// is remembered here. The assertions below tie table lengths to slider ranges at compile time.
constexpr std::array<int, 5> kNanoFrequencyValues = {0, 1, 2, 3, 4};
constexpr std::array<std::string_view, 5> kNanoFrequencyCaptions = {"30 Hz", "120 Hz", "490 Hz",
                                                                    "3,9 kHz", "31 kHz"};
constexpr std::array<std::string_view, 3> kNanoAdcCaptions = {"1,1 V", "Ext", "VDD"};
// Runs parallel to the captions above: the same index names the reference and gives its volts,
// with no value for Ext and VDD.
constexpr std::array<std::optional<double>, 3> kNanoAdcVolts = {1.1, std::nullopt, std::nullopt};

// The slider's right end is the highest frequency: the value sent is 7 minus the position.
constexpr std::array<int, 8> kTinyFrequencyValues = {7, 6, 5, 4, 3, 2, 1, 0};
constexpr std::array<std::string_view, 8> kTinyFrequencyCaptions = {
    "76 Hz", "305 Hz", "1.2 kHz", "4.9 kHz", "9.8 kHz", "19.5 kHz", "39.1 kHz", "78.1 kHz"};
constexpr std::array<std::string_view, 6> kTinyAdcCaptions = {"0,55 V", "1,1 V", "1,5 V",
                                                              "2,5 V",  "4,3 V", "VDD"};
constexpr std::array<std::optional<double>, 6> kTinyAdcVolts = {0.55, 1.1, 1.5,
                                                                2.5,  4.3, std::nullopt};
constexpr double kPicoAdcVolts = 3.3;

// Counted in tenths of a kilohertz so that 187.5 kHz stays a whole number, 1875.
constexpr int kPicoBaseTenthsKilohertz = 2500;  // 250 kHz
constexpr int kCh32BaseTenthsKilohertz = 1875;  // 187.5 kHz

// The starting caption has to agree with the table entry at the starting position, which the
// assertions do not compare. Pico starts at position 0, divisor 250, so 2500 / 250 = 10 tenths, "1
// kHz"; CH32 starts at position 10, divisor 1, "187,5 kHz".
constexpr std::array<BoardProfile, 4> kBoardProfiles = {{
    {
        .name = "Pico",
        .frequencySlider = {10, 0},
        .frequencyCaption = "1 kHz",
        .adcSlider = std::nullopt,
        .adcCaption = "3,3 V",
        .frequencyValues = PicoDivisorTable,
        .frequencyCaptions = {},
        .frequencyBaseTenthsKilohertz = kPicoBaseTenthsKilohertz,
        .adcCaptions = {},
        .fixedAdcVolts = kPicoAdcVolts,
        .adcVolts = {},
    },
    {
        .name = "Nano",
        .frequencySlider = {4, 2},
        .frequencyCaption = "490 Hz",
        .adcSlider = SliderSetting{2, 2},
        .adcCaption = "VDD",
        .frequencyValues = kNanoFrequencyValues,
        .frequencyCaptions = kNanoFrequencyCaptions,
        .frequencyBaseTenthsKilohertz = 0,
        .adcCaptions = kNanoAdcCaptions,
        .fixedAdcVolts = std::nullopt,
        .adcVolts = kNanoAdcVolts,
    },
    {
        .name = "Tiny",
        .frequencySlider = {7, 2},
        .frequencyCaption = "1,2 kHz",
        .adcSlider = SliderSetting{5, 3},
        .adcCaption = "2,5 V",
        .frequencyValues = kTinyFrequencyValues,
        .frequencyCaptions = kTinyFrequencyCaptions,
        .frequencyBaseTenthsKilohertz = 0,
        .adcCaptions = kTinyAdcCaptions,
        .fixedAdcVolts = std::nullopt,
        .adcVolts = kTinyAdcVolts,
    },
    {
        .name = "CH32",
        .frequencySlider = {10, 10},
        .frequencyCaption = "187,5 kHz",
        .adcSlider = std::nullopt,
        .adcCaption = "VDD",
        .frequencyValues = CH32DivisorTable,
        .frequencyCaptions = {},
        .frequencyBaseTenthsKilohertz = kCh32BaseTenthsKilohertz,
        .adcCaptions = {},
        .fixedAdcVolts = std::nullopt,
        .adcVolts = {},
    },
}};

// Every position a profile lets a slider reach has its entry in the tables.
constexpr bool TablesCoverTheSliders(const BoardProfile& profile) {
    // Positions run from 0 up to and including the maximum, so a maximum of 10 needs 11 entries.
    const auto positions = static_cast<std::size_t>(profile.frequencySlider.maximum) + 1;
    // A board without fixed captions needs a positive base frequency to compute them from; one
    // with captions may leave the base at 0.
    const bool frequencyCovered =
        profile.frequencyValues.size() == positions &&
        (profile.frequencyCaptions.empty() ? profile.frequencyBaseTenthsKilohertz > 0
                                           : profile.frequencyCaptions.size() == positions);
    // Captions and volts must be equally long, because AdcReferenceOf checks a position against
    // the volts and then indexes both.
    const bool adcCovered =
        !profile.adcSlider ||
        (profile.adcCaptions.size() == static_cast<std::size_t>(profile.adcSlider->maximum) + 1 &&
         profile.adcVolts.size() == profile.adcCaptions.size());
    return frequencyCovered && adcCovered;
}
// Each profile has its own assertion, so a new board needs another line here as well as a larger
// array size.
static_assert(TablesCoverTheSliders(kBoardProfiles[0]));
static_assert(TablesCoverTheSliders(kBoardProfiles[1]));
static_assert(TablesCoverTheSliders(kBoardProfiles[2]));
static_assert(TablesCoverTheSliders(kBoardProfiles[3]));

constexpr std::string_view kKilohertz = " kHz";

}  // namespace

std::span<const BoardProfile> BoardProfiles() {
    // The span views static storage and stays valid for the whole run, as do pointers from
    // FindBoardProfile.
    return kBoardProfiles;
}

const BoardProfile* FindBoardProfile(std::string_view boardName) {
    for (const BoardProfile& profile : kBoardProfiles) {
        if (profile.name == boardName) return &profile;
    }
    return nullptr;
}

DecimalFormatter DecimalMarkFormatter(char mark) {
    // The mark is captured by value, so the formatter can outlive this call.
    return [mark](double value, int decimals) {
        std::array<char, 64> digits{};
        // std::to_chars writes a full stop whatever the locale is, so replacing that one character
        // is enough: 1.5 with one decimal and a comma mark becomes "1,5".
        const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value,
                                          std::chars_format::fixed, decimals);
        std::string text(digits.data(), result.ptr);
        for (char& c : text) {
            if (c == '.') c = mark;
        }
        return text;
    };
}

std::string DividedFrequencyCaption(int baseTenthsKilohertz, int divisor,
                                    const DecimalFormatter& format) {
    // The quotient is already in tenths of a kilohertz: 1875 / 2 = 937.5 rounds to 938 and shows
    // as 93.8. The divisor must not be 0.
    const double quotient = static_cast<double>(baseTenthsKilohertz) / divisor;
    const auto tenths = static_cast<long>(std::nearbyint(quotient));  // halves to even
    // Decided on the rounded tenths, not on the exact quotient: 1875 / 187 is about 10.03, rounds
    // to 10 and shows as "1 kHz" without a decimal.
    const int decimals = tenths % 10 == 0 ? 0 : 1;
    return format(static_cast<double>(tenths) / 10.0, decimals) + std::string(kKilohertz);
}

bool ApplyBoardProfile(std::string_view boardName, ProfileControls& controls) {
    const BoardProfile* profile = FindBoardProfile(boardName);
    if (profile == nullptr) return false;
    // The maximum goes first so that the new position lies within the range: coming from Nano with
    // a maximum of 4, position 10 of CH32 would lie outside it.
    controls.frequencySlider.setMaximum(profile->frequencySlider.maximum);
    controls.frequencySlider.setPosition(profile->frequencySlider.position);
    controls.frequencyCaption.setText(profile->frequencyCaption);
    controls.adcSlider.setEnabled(profile->adcSlider.has_value());
    if (profile->adcSlider) {
        controls.adcSlider.setMaximum(profile->adcSlider->maximum);
        controls.adcSlider.setPosition(profile->adcSlider->position);
    }
    controls.adcCaption.setText(profile->adcCaption);
    return true;
}

AdcReference AdcReferenceOf(std::string_view boardName, int adcPosition) {
    const BoardProfile* profile = FindBoardProfile(boardName);
    if (profile == nullptr) return {};
    // A board without a choice ignores adcPosition, even a negative one. For CH32 the volts are
    // empty too, but the caption "VDD" is still given.
    if (!profile->adcSlider) return {profile->fixedAdcVolts, profile->adcCaption};
    if (adcPosition < 0 || static_cast<std::size_t>(adcPosition) >= profile->adcVolts.size())
        return {};
    const auto index = static_cast<std::size_t>(adcPosition);
    return {profile->adcVolts[index], profile->adcCaptions[index]};
}

void AdcReferenceChange(std::string_view boardName, int position, Caption& caption) {
    const BoardProfile* profile = FindBoardProfile(boardName);
    if (profile == nullptr || profile->adcCaptions.empty()) return;
    // The position itself is the value sent, with no table in between, so the range check below
    // concerns the caption only.
    device::SendSetting(device::kSetAdcReference, position);
    if (position >= 0 && static_cast<std::size_t>(position) < profile->adcCaptions.size()) {
        caption.setText(profile->adcCaptions[static_cast<std::size_t>(position)]);
    }
}

void PwmFrequencyChange(std::string_view boardName, int position, Caption& caption,
                        const DecimalFormatter& format) {
    const BoardProfile* profile = FindBoardProfile(boardName);
    // Unlike the ADC change, a position outside the table is dropped before sending, because there
    // is no value to look up for it.
    if (profile == nullptr || position < 0 ||
        static_cast<std::size_t>(position) >= profile->frequencyValues.size()) {
        return;
    }
    const auto index = static_cast<std::size_t>(position);
    // The position is not what goes out: position 1 on Pico sends 166, and position 7 on Tiny
    // sends 0.
    const int value = profile->frequencyValues[index];
    if (profile->frequencyCaptions.empty()) {
        // Here the value is also the divisor, so a table used without fixed captions must not
        // contain 0.
        caption.setText(
            DividedFrequencyCaption(profile->frequencyBaseTenthsKilohertz, value, format));
        device::SendSetting(device::kSetPwmFrequency, value);
    } else {
        device::SendSetting(device::kSetPwmFrequency, value);
        caption.setText(profile->frequencyCaptions[index]);
    }
}

}  // namespace lab
