// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/setters.h"

#include <string>

#include "device/protocol.h"
#include "editor/number_notation.h"

namespace lab {

namespace {

// Sends numbers from the lab panel to the board, each with the letter of its target. SendSetter
// finds the letter by the Setter's numeric value, so this table must keep the order of the enum.
// PwmSliderChange uses SliderOf to get letter and label text from one row.
constexpr std::array<char, 10> kSetterLetters = {
    device::kSetRegisterA,  device::kSetRegisterB,     device::kSetRegisterC, device::kSetRegisterD,
    device::kSetPortOutput, device::kSetPortDirection, device::kSetPullups,   device::kSetPulldowns,
    device::kSetPwm1,       device::kSetPwm2,
};

struct PwmSlider {
    std::string_view labelText;
    char letter;
};

constexpr PwmSlider kPwmSliders[] = {
    {"PWM1 = ", device::kSetPwm1},
    {"PWM2 = ", device::kSetPwm2},
};

const PwmSlider& SliderOf(PwmChannel channel) {
    return kPwmSliders[channel == PwmChannel::One ? 0 : 1];
}

}  // namespace

char SetterLetter(Setter setter) {
    return kSetterLetters[static_cast<std::size_t>(setter)];
}

bool SendSetter(Setter setter, std::string_view text, device::LinkState& link) {
    // The value stays stored even when the sending below returns false.
    link.currentValue = editor::ParseNumber(text);
    return device::SendSetting(SetterLetter(setter), link.currentValue);
}

bool PwmSliderChange(PwmChannel channel, int position, Caption& label) {
    const PwmSlider& slider = SliderOf(channel);
    // Set before sending, so the label follows the slider even if the write is refused.
    label.setText(std::string(slider.labelText) + device::DecimalText(position));
    return device::SendSetting(slider.letter, position);
}

}  // namespace lab
