// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The four boards differ in what their ADC reference and their PWM frequency can be set to.
// Each board is one profile table: what Devices sets on the two sliders ScrollBar3 (ADC
// reference, command "W") and ScrollBar4 (PWM frequency, command "V") and their captions
// Label11 and Label12, and what each slider position sends and shows. Adding a board is
// adding a table to kBoardProfiles. Board names compare exactly, byte for byte and with case;
// a name that is no board's changes nothing and sends nothing.

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "lab/lab_controls.h"

namespace lab {

struct SliderSetting {
    int maximum;
    int position;
};

struct BoardProfile {
    std::string_view name;

    // Devices, in this order: ScrollBar4's maximum and position, Label12, ScrollBar3
    // enabled with this maximum and position (none: disabled, range and position kept),
    // Label11.
    SliderSetting frequencySlider;
    std::string_view frequencyCaption;
    std::optional<SliderSetting> adcSlider;
    std::string_view adcCaption;

    // ScrollBar4Change: the value "V" sends, by position. With fixed captions (by position)
    // the command goes out first and the caption follows; without them the caption is the
    // base frequency divided by the value, computed in the user's locale and shown before
    // the command goes out.
    std::span<const int> frequencyValues;
    std::span<const std::string_view> frequencyCaptions;
    int frequencyBaseTenthsKilohertz = 0;  // 2500: 250 kHz

    // ScrollBar3Change: "W" and the position, then the caption of that position; a
    // position past the captions sends and keeps the caption. No captions: no command.
    std::span<const std::string_view> adcCaptions;

    // The ADC reference in volts: the fixed one of a board that offers no choice, or the
    // one of each ScrollBar3 position. None where the reference is the board's supply (VDD)
    // or an external pin (Ext), whose voltage the program cannot know.
    std::optional<double> fixedAdcVolts{};
    std::span<const std::optional<double>> adcVolts{};
};

// The PWM frequency divisors of the boards whose timer divides a base clock.
inline constexpr std::array<int, 11> PicoDivisorTable = {250, 166, 125, 100, 50, 25,
                                                         20,  10,  5,   2,   1};
inline constexpr std::array<int, 11> CH32DivisorTable = {187, 125, 93, 75, 38, 18, 15, 7, 3, 2, 1};

// "Pico", "Nano", "Tiny", "CH32".
std::span<const BoardProfile> BoardProfiles();
// The profile of exactly this name; none for any other text.
const BoardProfile* FindBoardProfile(std::string_view boardName);

// How the user's locale writes a number with this many decimals ("93,8" under a comma
// locale, "93.8" under a full-stop one). The window passes one over QLocale::system().
using DecimalFormatter = std::function<std::string(double value, int decimals)>;
// A locale-free formatter with the given decimal mark.
DecimalFormatter DecimalMarkFormatter(char mark);

// The caption of a divided frequency: base ÷ divisor in tenths of a kHz, rounded to the
// nearest (halves to even: 937.5 gives 938), shown with one decimal when it has one and
// none otherwise, then " kHz": 2500 ÷ 166 gives "1,5 kHz", 2500 ÷ 1 "250 kHz".
std::string DividedFrequencyCaption(int baseTenthsKilohertz, int divisor,
                                    const DecimalFormatter& format);

// The controls Devices sets.
struct ProfileControls {
    Slider& adcSlider;          // ScrollBar3
    Caption& adcCaption;        // Label11
    Slider& frequencySlider;    // ScrollBar4
    Caption& frequencyCaption;  // Label12
};

// Devices: applies the named board's profile in the order above; any other name changes
// nothing. A maximum or position that moves a slider runs its change handler at once (see
// Slider), which sends that position's command and sets its caption; the profile's caption
// then replaces it. Returns false when no profile has this name.
bool ApplyBoardProfile(std::string_view boardName, ProfileControls& controls);

// The ADC reference the board measures against: its voltage where the profile knows it,
// and the caption that names it ("3,3 V", "VDD", "Ext"). A count of 0 to 255 spans 0 V to
// the reference. "Pico": 3.3 V, fixed. "Nano": chosen, 1.1 V, Ext or VDD. "Tiny": chosen,
// 0.55, 1.1, 1.5, 2.5, 4.3 V or VDD. "CH32": VDD, fixed. A name that is no board's, or a
// position past the board's table, knows no voltage and has no caption.
struct AdcReference {
    std::optional<double> volts;
    std::string_view caption;
};
AdcReference AdcReferenceOf(std::string_view boardName, int adcPosition);

// ScrollBar3Change: for a board with ADC captions, "W" and the position, then the caption.
void AdcReferenceChange(std::string_view boardName, int position, Caption& caption);

// ScrollBar4Change: "V" and the value of the position, with the caption before or after it
// as the board's profile says. A position outside the board's table sends nothing.
void PwmFrequencyChange(std::string_view boardName, int position, Caption& caption,
                        const DecimalFormatter& format);

}  // namespace lab
