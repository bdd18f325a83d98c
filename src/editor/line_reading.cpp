// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/line_reading.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "editor/command_table.h"
#include "editor/label_range.h"
#include "editor/number_notation.h"

namespace editor {
namespace {

// Reads program lines back into the command row and field text that compose them, and composes
// such readings into lines again. ReadPastedText splits a text and hands each line that is not
// blank to ReadProgramLine, which picks a reader by how the line starts. A reader gives either a
// row with its text or a problem, with a detail for some problems, so bad input is reported in the
// result. ComposeReadLine goes the other way and needs a reading that succeeded, since it looks up
// the command by the row.
constexpr std::string_view kCodeLineStart = "0x";
constexpr std::string_view kLabelLineStart = "              L";
constexpr std::string_view kRemarkLineStart = "              Rem ";
constexpr std::string_view kValueSeparator = "  ";
constexpr std::size_t kOpcodeEnd = 4;  // "0x" and the opcode's two digits
constexpr std::size_t kWordEnd = 6;    // and the parameter's two digits

bool IsUpperHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

// Whether `bytes` is well-formed UTF-8 (no overlong forms, no surrogates, up to U+10FFFF).
bool IsUtf8(std::string_view bytes) {
    // Each round takes one character: the lead byte gives its length and first bits, and each
    // following byte adds 6 bits.
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        std::size_t length = 0;
        std::uint32_t lowest = 0;
        std::uint32_t code = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2, lowest = 0x80, code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, lowest = 0x800, code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, lowest = 0x10000, code = lead & 0x07;
        } else {
            return false;
        }
        // Checked before the loop below, which would otherwise read past the end of a character
        // cut short.
        if (i + length > bytes.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        // C0 80 decodes to 0, below the 0x80 that two bytes must reach, and is refused as
        // overlong; ED A0 80 decodes to 0xD800, a surrogate.
        if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

LineReading Refused(LineProblem problem, std::string detail = {}) {
    LineReading reading;
    reading.problem = problem;
    reading.detail = std::move(detail);
    return reading;
}

LineReading Read(int row, std::string parameterText) {
    LineReading reading;
    reading.row = row;
    reading.parameterText = std::move(parameterText);
    return reading;
}

// The whole text must match, upper and lower case included; if rows share an opcode text, the
// first one wins.
std::optional<int> RowOfOpcodeText(std::string_view opcodeText) {
    for (int row = 0; row < kCommandCount; ++row) {
        if (CommandTable(row).opcodeText == opcodeText) return row;
    }
    return std::nullopt;
}

// What "Label L" writes: the label number in decimal, without sign or leading zeros.
bool IsLabelNumberAsComposed(std::string_view text) {
    // At most three digits also keeps std::stoi below from overflowing. "0" and "255" pass; "07"
    // and "256" do not.
    if (text.empty() || text.size() > 3) return false;
    if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    if (text.size() > 1 && text.front() == '0') return false;
    return std::stoi(std::string(text)) <= kHighestLabel;
}

// A jump's label number as label resolution reads it, within the label table.
bool IsResolvableLabelNumber(std::string_view text) {
    std::int32_t value = 0;
    return TryIntegerFromText(text, value) && value >= kLowestLabel && value <= kHighestLabel;
}

LineReading ReadLabelLine(std::string_view line) {
    if (!line.ends_with(':')) return Refused(LineProblem::BadLabelNumber, std::string(line));
    // The line starts with the label prefix, which ends in "L", and also ends in ":", so it is at
    // least one byte longer than the prefix and the length cannot wrap below zero.
    const std::string_view number =
        line.substr(kLabelLineStart.size(), line.size() - kLabelLineStart.size() - 1);
    if (!IsLabelNumberAsComposed(number))
        return Refused(LineProblem::BadLabelNumber, std::string(number));
    return Read(kLabelRow, std::string(number));
}

// The two address digits in the line are not compared with anything: they depend on the label
// table, and ComposeReadLine takes them from the table it is given.
LineReading ReadJumpValue(int row, std::string_view value) {
    if (!value.ends_with(':')) return Refused(LineProblem::NoColon);
    const std::string_view number = value.substr(0, value.size() - 1);
    if (!IsResolvableLabelNumber(number))
        return Refused(LineProblem::BadLabelNumber, std::string(number));
    return Read(row, std::string(number));
}

// Checks the line by composing it again from its own value and comparing the whole text. The
// parameter byte is the low 8 bits of the number, so a value of 300 (0x12C) must stand beside the
// digits 2C.
LineReading ReadNumberValue(int row, std::string_view line, std::string_view value) {
    const CommandRow& command = CommandTable(row);
    ParameterFields fields;
    fields[FieldIndexOf(command.parameterKind)] = std::string(value);
    std::string composed;
    try {
        // An empty table will do, because jump rows went to ReadJumpValue and a plain number never
        // looks into it.
        composed = ComposedCodeLine(row, fields, LabelTable{});
    } catch (const ConversionError& error) {
        return Refused(LineProblem::BadNumber, error.what());
    }
    if (composed != line)
        return Refused(LineProblem::DigitsNotValue, composed.substr(kOpcodeEnd, 2));
    return Read(row, std::string(value));
}

LineReading ReadCodeLine(std::string_view line) {
    // A line shorter than four bytes just gives a shorter text here, which is then looked up like
    // the others.
    const std::optional<int> row = RowOfOpcodeText(line.substr(0, kOpcodeEnd));
    if (!row || *row == kLabelRow || *row == kRemarkRow)
        return Refused(LineProblem::UnknownOpcode, std::string(line.substr(0, kOpcodeEnd)));
    // The size test comes first so that both digit positions exist when they are read.
    if (line.size() < kWordEnd || !IsUpperHexDigit(line[kOpcodeEnd]) ||
        !IsUpperHexDigit(line[kOpcodeEnd + 1]))
        return Refused(LineProblem::BadParameterDigits);
    const CommandRow& command = CommandTable(*row);
    const std::string expectedStart = std::string(kValueSeparator) + std::string(command.mnemonic);
    const std::string_view afterWord = line.substr(kWordEnd);
    if (!afterWord.starts_with(expectedStart))
        return Refused(LineProblem::WrongCommandText, std::string(command.mnemonic));
    const std::string_view value = afterWord.substr(expectedStart.size());
    if (!TakesField(command.parameterKind)) {
        if (!value.empty())
            return Refused(LineProblem::TextAfterCommand, std::string(command.mnemonic));
        // A command without a parameter is composed with "00", so other digits are refused.
        if (line.substr(kOpcodeEnd, 2) != "00") return Refused(LineProblem::DigitsNotValue, "00");
        return Read(*row, {});
    }
    if (TakesLabel(command.parameterKind)) return ReadJumpValue(*row, value);
    return ReadNumberValue(*row, line, value);
}

// The lines of a text, as program files are read: a line ends at CR LF, LF or CR.
std::vector<std::string_view> TextLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    // A line end at the very end of the text starts no further line: "a" with CR LF gives one
    // line, while two LF in a row give an empty line between.
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
        // CR LF counts as one line end; taken as two, it would add an empty line and throw off the
        // line numbers reported for refused text.
        if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
    }
    return lines;
}

bool OnlyBlanks(std::string_view line) {
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

}  // namespace

LineReading ReadProgramLine(std::string_view line) {
    // Tested before the line's kind, so the texts taken from a line, remarks included, are
    // well-formed UTF-8.
    if (!IsUtf8(line)) return Refused(LineProblem::NotUtf8);
    if (line == kStartMarker || line == kEndMarker) return Refused(LineProblem::Marker);
    if (line.starts_with(kCodeLineStart)) return ReadCodeLine(line);
    // The prefix ends in a blank, so "Rem" with nothing after it is not read as a remark. What
    // follows the prefix is kept as it stands.
    if (line.starts_with(kRemarkLineStart))
        return Read(kRemarkRow, std::string(line.substr(kRemarkLineStart.size())));
    if (line.starts_with(kLabelLineStart)) return ReadLabelLine(line);
    return Refused(LineProblem::NoProgramLine);
}

std::string ComposeReadLine(const LineReading& reading, const LabelTable& table) {
    // Written directly rather than through CommandClicked, which would number the label anew and
    // change NextLabel; here the label keeps the number that was read.
    if (reading.row == kLabelRow) return std::string(kLabelLineStart) + reading.parameterText + ":";
    if (reading.row == kRemarkRow) return std::string(kRemarkLineStart) + reading.parameterText;
    const CommandRow& command = CommandTable(reading.row);
    ParameterFields fields;
    if (TakesField(command.parameterKind))
        fields[FieldIndexOf(command.parameterKind)] = reading.parameterText;
    return ComposedCodeLine(reading.row, fields, table);
}

PastedText ReadPastedText(std::string_view text) {
    PastedText pasted;
    std::size_t number = 0;
    for (std::string_view line : TextLines(text)) {
        // Counts from 1 and before blank lines are skipped, so the number matches the line's place
        // in the pasted text.
        ++number;
        if (OnlyBlanks(line)) continue;
        LineReading reading = ReadProgramLine(line);
        if (!reading.read()) {
            // One refused line refuses the whole text: the lines read so far are dropped, so a
            // caller never gets half of it.
            pasted.lines.clear();
            pasted.refusedLineNumber = number;
            pasted.refusedLine = std::string(line);
            pasted.refusal = std::move(reading);
            return pasted;
        }
        pasted.lines.push_back(std::move(reading));
    }
    return pasted;
}

}  // namespace editor
