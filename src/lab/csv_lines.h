// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the readers of our CSV files share: a text read line by line that knows the number of
// the line it is on (for the messages), the fields of a line, the numbers in them, and the
// file's bytes read up to a cap.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lab {

// Bytes of a file in double quotes, for the messages: control bytes escaped, and cut after
// kQuotedCharacters characters (editor/readable_quote.h).
inline constexpr std::size_t kQuotedCharacters = 80;
std::string Quoted(std::string_view text);
// A file's name in double quotes, as it is.
std::string QuotedName(std::string_view name);

class CsvLines {
  public:
    CsvLines(std::string_view text, const std::string& fileName)
        : text_(text), fileName_(fileName) {}

    bool atEnd() const { return position_ >= text_.size(); }
    // The next line without its CR LF or LF.
    std::string_view next();
    // Raises SamplesFileError: "<file>", line <n>: <what>
    [[noreturn]] void fail(const std::string& what) const;
    // The fields of `line`, which must number `count` like the header's columns.
    std::vector<std::string_view> fieldsOf(std::string_view line, std::size_t count) const;
    // `field` of the column `column`: a whole number from 0 to `maxValue`.
    int valueIn(std::string_view field, std::string_view column, int maxValue) const;
    // `field` of the column `column`: a time in ms, not before `earliest`.
    double millisIn(std::string_view field, std::string_view column, double earliest = 0) const;
    // Hands each line after the current one to `read`; an empty line is refused, but for an
    // empty last line (the line end of the one before it).
    template <typename Read>
    void readRows(Read&& read) {
        while (!atEnd()) {
            const std::string_view line = next();
            if (line.empty()) {
                if (atEnd()) return;
                fail("an empty line among the samples");
            }
            read(line);
        }
    }

  private:
    std::string_view text_;
    const std::string& fileName_;
    std::size_t position_ = 0;
    int lineNumber_ = 0;
};

std::vector<std::string_view> Fields(std::string_view line);
std::optional<int> WholeNumber(std::string_view field);
// A time in milliseconds: digits with an optional fraction, not negative, and not beyond
// kMaxMillis (some 30,000 years: a time no sweep or recording has, whose three decimals and
// microseconds would no longer fit the writers' numbers).
inline constexpr double kMaxMillis = 1e15;
std::optional<double> Millis(std::string_view field);

// The bytes of the file at `path`; raises SamplesFileError when it cannot be read or holds
// more than `maxBytes` (`what` names what it should be: "samples file").
std::string ReadCappedFile(const std::string& path, std::size_t maxBytes, std::string_view what);
// Raises SamplesFileError: "<path>" is no <what>: it is larger than <maxBytes in KiB> KiB
[[noreturn]] void FailAsTooLarge(const std::string& path, std::size_t maxBytes,
                                 std::string_view what);

}  // namespace lab
