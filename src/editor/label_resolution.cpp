// SPDX-License-Identifier: GPL-3.0-or-later
// Pass 1 gives every label line's number the address of the code line below it; pass 2
// writes the address of its label into bytes 5 and 6 of every jump line.

#include "editor/label_resolution.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "editor/label_range.h"
#include "editor/number_notation.h"

namespace editor {
namespace {

constexpr std::string_view kCodeLineStart = "0x";
constexpr std::string_view kLabelLineStart = "              L";
constexpr std::string_view kBuiltInGosubStart = "0x21F";  // Gosub to F0..FF: left alone
constexpr std::int32_t kFirstJumpOpcode = 0x20;
constexpr std::int32_t kLastJumpOpcode = 0x26;
constexpr std::size_t kWordEnd = 6;  // bytes 1 to 6 hold the instruction word

// The text from `start` up to, but not including, the last byte (the ":").
std::string_view NumberBeforeLastByte(std::string_view line, std::size_t start) {
    if (start + 1 >= line.size()) return {};
    return line.substr(start, line.size() - 1 - start);
}

std::size_t LabelOfLabelLine(std::string_view line) {
    return LabelIndex(IntegerFromText(NumberBeforeLastByte(line, kLabelLineStart.size())));
}

// The number after the first "L"; without an "L", all but the last byte.
std::size_t LabelOfJumpLine(std::string_view line) {
    const std::size_t l = line.find('L');
    const std::size_t start = l == std::string_view::npos ? 0 : l + 1;
    return LabelIndex(IntegerFromText(NumberBeforeLastByte(line, start)));
}

bool IsJumpLine(std::string_view line) {
    const std::int32_t opcode = ParseNumber(line.substr(0, 4));
    return opcode >= kFirstJumpOpcode && opcode <= kLastJumpOpcode;
}

void ResolveLabelAddresses(const ProgramList& list, LabelTable& table, int last) {
    unsigned addressCount = 0;
    for (int i = 1; i <= last; ++i) {
        const std::string line = list.line(i);
        if (line.starts_with(kCodeLineStart)) ++addressCount;
        if (line.starts_with(kLabelLineStart)) {
            table[LabelOfLabelLine(line)] = static_cast<std::uint8_t>(addressCount & 0xFF);
        }
    }
}

void RewriteJumpLines(ProgramList& list, const LabelTable& table, int last) {
    for (int i = 1; i <= last; ++i) {
        const std::string line = list.line(i);
        if (!IsJumpLine(line) || line.starts_with(kBuiltInGosubStart)) continue;
        std::string resolved = line.substr(0, 4) + HexByte(table[LabelOfJumpLine(line)]);
        if (line.size() > kWordEnd) resolved.append(line, kWordEnd);
        list.replace(i, resolved);
    }
}

}  // namespace

void LabelKorrektur(ProgramList& list, LabelTable& labelTable) {
    const int count = list.count();
    if (count < 3) return;
    ResolveLabelAddresses(list, labelTable, count - 2);
    RewriteJumpLines(list, labelTable, count - 2);
}

}  // namespace editor
