// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The values of the commands' options, read strictly: a text that is no such value is a
// usage error naming the option, never taken as 0.

#include <string>
#include <string_view>

namespace cli {

// Seconds above 0 ("3", "0.5", "2e-3"); raises CliError (usage) otherwise.
double PositiveSeconds(std::string_view option, const std::string& text);
// A whole number of 0 or more; raises CliError (usage) otherwise.
int Count(std::string_view option, const std::string& text);
// True when `text` is a number in the editor's notation ("0x1F", "0b101", "-5", "17").
bool IsNumberText(std::string_view text);

}  // namespace cli
