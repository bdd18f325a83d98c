// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Names typed in any case ("ad0", "Pullup", "nano").

#include <string_view>

namespace cli {

// True when both texts hold the same ASCII letters, whatever their case.
bool SameLettersIgnoringCase(std::string_view a, std::string_view b);

}  // namespace cli
