// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/csv_lines.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>

#include "editor/readable_quote.h"
#include "lab/samples_file.h"

namespace lab {

std::string Quoted(std::string_view text) {
    return "\"" + editor::ReadableQuote(text, kQuotedCharacters) + "\"";
}

std::string QuotedName(std::string_view name) {
    return "\"" + std::string(name) + "\"";
}

std::string_view CsvLines::next() {
    ++lineNumber_;
    const std::size_t end = text_.find('\n', position_);
    std::string_view line = text_.substr(
        position_, end == std::string_view::npos ? std::string_view::npos : end - position_);
    position_ = end == std::string_view::npos ? text_.size() : end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

void CsvLines::fail(const std::string& what) const {
    throw SamplesFileError(QuotedName(fileName_) + ", line " + std::to_string(lineNumber_) + ": " +
                           what);
}

std::vector<std::string_view> CsvLines::fieldsOf(std::string_view line, std::size_t count) const {
    std::vector<std::string_view> fields = Fields(line);
    if (fields.size() != count)
        fail(std::to_string(fields.size()) + " columns where the header has " +
             std::to_string(count));
    return fields;
}

int CsvLines::valueIn(std::string_view field, std::string_view column, int maxValue) const {
    const std::optional<int> number = WholeNumber(field);
    if (!number || *number < 0 || *number > maxValue)
        fail(Quoted(field) + " in column " + Quoted(column) + " is not a whole number from 0 to " +
             std::to_string(maxValue));
    return *number;
}

double CsvLines::millisIn(std::string_view field, std::string_view column, double earliest) const {
    const std::optional<double> millis = Millis(field);
    if (!millis) fail(Quoted(field) + " in column " + Quoted(column) + " is not a time in ms");
    if (*millis < earliest) fail("the time " + std::string(field) + " lies before the row above");
    return *millis;
}

std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = line.find(',', start);
        fields.push_back(line.substr(
            start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) return fields;
        start = comma + 1;
    }
}

std::optional<int> WholeNumber(std::string_view field) {
    int value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (error != std::errc() || end != field.data() + field.size()) return std::nullopt;
    return value;
}

std::optional<double> Millis(std::string_view field) {
    double value = 0;
    const auto [end, error] =
        std::from_chars(field.data(), field.data() + field.size(), value, std::chars_format::fixed);
    if (error != std::errc() || end != field.data() + field.size() || !(value >= 0) ||
        value > kMaxMillis)
        return std::nullopt;
    return value;
}

std::string ReadCappedFile(const std::string& path, std::size_t maxBytes, std::string_view what) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw SamplesFileError("Cannot read " + QuotedName(path) + ": " + std::strerror(errno));
    std::string text(maxBytes + 1, '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (file.bad())
        throw SamplesFileError("Cannot read " + QuotedName(path) + ": " + std::strerror(errno));
    text.resize(static_cast<std::size_t>(file.gcount()));
    if (text.size() > maxBytes) FailAsTooLarge(path, maxBytes, what);
    return text;
}

void FailAsTooLarge(const std::string& path, std::size_t maxBytes, std::string_view what) {
    throw SamplesFileError(QuotedName(path) + " is no " + std::string(what) +
                           ": it is larger than " + std::to_string(maxBytes / 1024) + " KiB");
}

}  // namespace lab
