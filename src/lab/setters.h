// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The lab panel's setters: the ten buttons that send the number in their edit field to a
// register, the port output, direction, pull-ups, pull-downs or a PWM output, and the two
// PWM sliders. Each sends its letter and the decimal value in one write, then CR; nothing
// is read back and the port's state is not checked (a closed port sends nothing). Each
// returns false when the open port refused its first write (the board takes no data, or went
// away): the CR is not sent then, and LastPortFailure says why.

#include <array>
#include <string_view>

#include "device/link_state.h"
#include "lab/lab_controls.h"

namespace lab {

// In the order of the buttons Button77 to Button80, Button86 to Button91.
enum class Setter {
    RegisterA,
    RegisterB,
    RegisterC,
    RegisterD,
    PortOutput,
    PortDirection,
    Pullups,
    Pulldowns,
    Pwm1,
    Pwm2,
};

char SetterLetter(Setter setter);  // "R", "S", "T", "U", "L", "K", "M", "N", "O", "P"

// A setter click: ParseNumber of the edit field's text, stored as link.currentValue, then
// sent with the setter's letter as it is, without a range check ("0x1F" sends R31, "-5"
// R-5, 300 R300). A malformed "0x" text raises editor::ConversionError before anything is
// stored or sent.
bool SendSetter(Setter setter, std::string_view text, device::LinkState& link);

enum class PwmChannel { One, Two };  // ScrollBar1 with Label9, ScrollBar2 with Label10

// A PWM slider change: the label shows "PWM1 = " or "PWM2 = " and the position, then "O"
// or "P" and the position go out.
bool PwmSliderChange(PwmChannel channel, int position, Caption& label);

}  // namespace lab
