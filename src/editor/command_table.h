// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The 58 program commands that the command buttons add to a program. A button's Tag is
// the row number.

#include <string_view>

namespace editor {

struct CommandRow {
    std::string_view opcodeText;  // "0x" + two upper-case hex digits, or 14 spaces
    std::string_view mnemonic;    // trailing spaces belong to it
    int parameterKind;            // 0 to 7: where the parameter comes from
};

inline constexpr int kCommandCount = 58;
inline constexpr int kLabelRow = 16;
inline constexpr int kRemarkRow = 57;

// Throws std::out_of_range for a row outside 0 to 57.
const CommandRow& CommandTable(int row);

}  // namespace editor
