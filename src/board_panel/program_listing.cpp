// SPDX-License-Identifier: GPL-3.0-or-later
#include "board_panel/program_listing.h"

#include <array>
#include <charconv>
#include <optional>
#include <string_view>

#include "editor/command_table.h"

namespace board_panel {
namespace {

// Turns one stored 16-bit program word into a line of text: the address, the word in hex and the
// command it stands for. ListingLine splits the word into an opcode byte and a parameter byte,
// finds the opcode's row through a 256-entry index and has CommandText word that row. The index is
// filled from the editor's command table on first use and only read afterwards, so wording and
// opcodes both come from that table.
constexpr std::string_view kLabelMark = " L";  // the editor's jumps end in " L"

// The opcode of a command row, or nothing for the label and remark rows.
std::optional<std::uint8_t> RowOpcode(const editor::CommandRow& row) {
    std::string_view text = row.opcodeText;
    if (text.substr(0, 2) != "0x") return std::nullopt;
    unsigned value = 0;
    // Starts past the "0x" because from_chars in base 16 does not accept the prefix. A bare "0x"
    // has no digits and ends as nullopt.
    auto result = std::from_chars(text.data() + 2, text.data() + text.size(), value, 16);
    if (result.ec != std::errc{}) return std::nullopt;
    return static_cast<std::uint8_t>(value);
}

// Row number + 1 for each opcode (0: no row), built once from the editor's table.
const std::array<int, 256>& RowsByOpcode() {
    static const std::array<int, 256> rows = [] {
        std::array<int, 256> table{};
        for (int row = 0; row < editor::kCommandCount; ++row) {
            // Storing row + 1 keeps row 0 distinct from the zero-filled "no row" entries. If two
            // rows share an opcode, the later one wins.
            if (auto opcode = RowOpcode(editor::CommandTable(row))) table[*opcode] = row + 1;
        }
        return table;
    }();
    return rows;
}

std::string HexWord(std::uint16_t word) {
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    std::string text = "0x";
    // Highest digit first, always four: 0x1964 gives 1, 9, 6, 4 at shifts 12, 8, 4 and 0.
    for (int shift = 12; shift >= 0; shift -= 4)
        text += kDigits[(word >> shift) & 0xF];
    return text;
}

std::string PaddedAddress(std::size_t address) {
    std::string number = std::to_string(address);
    // The size is tested first because 3 - size is unsigned and would wrap to a huge count for a
    // four-digit address.
    return std::string(number.size() < 3 ? 3 - number.size() : 0, ' ') + number;
}

std::string CommandText(const editor::CommandRow& row, std::uint8_t parameter) {
    std::string mnemonic(row.mnemonic);
    if (!editor::TakesField(row.parameterKind)) return mnemonic;
    const bool jump = editor::TakesLabel(row.parameterKind);
    // Dropping the mark also drops its space, which the next step puts back before the address.
    // For other commands the number follows the mnemonic directly, so any space between them must
    // be part of the mnemonic.
    if (jump && mnemonic.ends_with(kLabelMark))
        mnemonic.resize(mnemonic.size() - kLabelMark.size());
    if (jump) mnemonic += ' ';
    return mnemonic + std::to_string(parameter);
}

}  // namespace

std::string ListingLine(std::size_t address, std::uint16_t word) {
    const auto opcode = static_cast<std::uint8_t>(word >> 8);
    const auto parameter = static_cast<std::uint8_t>(word & 0xFF);
    const int row = RowsByOpcode()[opcode];
    std::string line = PaddedAddress(address) + "  " + HexWord(word) + "  ";
    // Undoes the + 1 of the index; 0 must be caught first, or row -1 would be asked for.
    line += row == 0 ? std::string("?") : CommandText(editor::CommandTable(row - 1), parameter);
    return line;
}

}  // namespace board_panel
