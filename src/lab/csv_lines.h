// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the readers of our CSV files share: the lines of a text, from memory or from a file
// read a block at a time (so that a recording of any size takes little memory), read one
// by one by a reader that knows the number of the line it is on (for the messages), the
// fields of a line and the numbers in them.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/input_file.h"
#include "messages/message.h"

namespace lab {

// What the readers of our CSV files say of a line, where more than one of them says it.
inline constexpr messages::Pattern kIndexNotInTurn =
    KESTRUM_MESSAGE("lab", "%1 in column \"Index\" where %2 belongs");
inline constexpr messages::Pattern kFileChanged =
    KESTRUM_MESSAGE("lab", "the file changed since it was opened");

// Bytes of a file in double quotes, for the messages: control bytes escaped, and cut after
// kQuotedCharacters characters (editor/readable_quote.h).
inline constexpr std::size_t kQuotedCharacters = 80;
std::string Quoted(std::string_view text);
// A file's name in double quotes, as it is.
std::string QuotedName(std::string_view name);

// The largest value a field of samples holds: a byte the board read (0 or 1 for a bit).
inline constexpr int kLargestFieldValue = 255;

// No line of our files comes near this: a longer one is refused, not kept in memory.
inline constexpr std::size_t kLongestCsvLine = 64 * 1024;

// One line as a source gives it, without its line end.
struct SourceLine {
    std::string_view text;  // valid until the source's next call
    bool ended = false;     // a line end (LF, or a CR at the very end) closed it
    bool tooLong = false;   // longer than kLongestCsvLine: `text` is empty
};

class LineSource {
  public:
    virtual ~LineSource() = default;
    // The next line, nothing at the end of the text. A line ends at LF; a CR before it is
    // no part of the line.
    virtual std::optional<SourceLine> next() = 0;
    // Where the next line begins, in bytes from the start of the text.
    virtual std::uint64_t offset() const = 0;
};

class TextLines : public LineSource {
  public:
    explicit TextLines(std::string_view text) : text_(text) {}
    std::optional<SourceLine> next() override;
    std::uint64_t offset() const override { return position_; }

  private:
    std::string_view text_;
    std::size_t position_ = 0;
};

// The lines of an open file from `start` (a line's beginning) on, read 64 KiB at a time.
class FileLines : public LineSource {
  public:
    explicit FileLines(files::InputFile& file, std::uint64_t start = 0);
    std::optional<SourceLine> next() override;
    std::uint64_t offset() const override { return offset_; }

  private:
    bool fill();  // reads the next block onto the buffer; false at the end of the file
    void skipRestOfLine();

    files::InputFile& file_;
    std::string buffer_;
    std::size_t position_ = 0;  // of the next line in buffer_
    std::uint64_t offset_ = 0;  // of the next line in the file
    bool atEndOfFile_ = false;
};

// Raises SamplesFileError when the file does not open ("Cannot read "<path>": <reason>"),
// and files::NotAFileError when a device, a named pipe or a socket stands in its place.
files::InputFile OpenCsvFile(const std::string& path);

class CsvLines {
  public:
    CsvLines(LineSource& source, const std::string& fileName, int lineNumber = 0);

    bool atEnd() const { return !pending_; }
    // The next line without its CR LF or LF; it stays valid until the next call.
    std::string_view next();
    // Whether a line end closed the line next() gave last.
    bool lineEnded() const { return currentEnded_; }
    // Where the line that next() gave last begins in the text, and where the one it gives
    // next begins; the number of the line it gave last.
    std::uint64_t offsetOfCurrent() const { return currentOffset_; }
    std::uint64_t offsetOfNext() const { return pendingOffset_; }
    int lineNumber() const { return lineNumber_; }
    // The line that next() gives next, without taking it (empty at the end, or for a line
    // too long to keep); valid until next().
    std::string_view peek() const { return pending_ ? pending_->text : std::string_view(); }
    // Raises SamplesFileError: "<file>", line <n>: <what>
    [[noreturn]] void fail(const messages::Message& what) const;
    // The fields of `line`, which must number `count` like the header's columns.
    std::vector<std::string_view> fieldsOf(std::string_view line, std::size_t count) const;
    // `field` of the column `column`: a whole number from 0 to `maxValue`.
    int valueIn(std::string_view field, std::string_view column, int maxValue) const;
    // The same, but an empty field is no value: the board gave none for it.
    std::optional<int> answerIn(std::string_view field, std::string_view column,
                                int maxValue) const;
    // `field` of the column `column` (one of our files' time columns, "Time (ms)" or
    // "Elapsed (ms)"): a time in ms, not before `earliest`.
    double millisIn(std::string_view field, std::string_view column, double earliest = 0) const;

    // How a last line without a line end is taken: a file written whole may end without
    // one; a recording ends every row, so that one without is a row a crash cut short.
    enum class LastLine { ReadWhenWhole, AlwaysCut };
    // Hands each line after the current one to `read`; an empty line is refused, but for an
    // empty last line (the line end of the one before it). A last line without a line end
    // that is cut short (one that does not read, or any for AlwaysCut) is left out, and
    // note() says so.
    template <typename Read>
    void readRows(Read&& read, LastLine last = LastLine::ReadWhenWhole) {
        while (!atEnd()) {
            const std::string_view line = next();
            if (line.empty()) {
                if (atEnd()) return;
                fail(messages::Message(kEmptyLine));
            }
            if (atEnd() && !lineEnded()) {
                readLastLine(read, line, last);
                return;
            }
            read(line);
        }
    }
    // Says that the last row was cut short and left out: "<file>", line <n>: the last row
    // is cut short and was left out
    const std::optional<messages::Message>& note() const { return note_; }

  private:
    static constexpr messages::Pattern kEmptyLine =
        KESTRUM_MESSAGE("lab", "an empty line among the samples");

    void fetch();
    void noteCutRow();
    template <typename Read>
    void readLastLine(Read& read, std::string_view line, LastLine last);

    LineSource& source_;
    const std::string& fileName_;
    int lineNumber_;
    std::string current_;
    bool currentEnded_ = false;
    std::optional<SourceLine> pending_;
    std::uint64_t currentOffset_ = 0;
    std::uint64_t pendingOffset_ = 0;
    std::optional<messages::Message> note_;
};

template <typename Read>
void CsvLines::readLastLine(Read& read, std::string_view line, LastLine last) {
    if (last == LastLine::AlwaysCut) {
        noteCutRow();
        return;
    }
    try {
        read(line);
    } catch (const std::runtime_error&) {
        noteCutRow();
    }
}

std::vector<std::string_view> Fields(std::string_view line);
std::optional<int> WholeNumber(std::string_view field);
// A time in milliseconds: digits with an optional fraction, not negative, and not beyond
// kMaxMillis (some 30,000 years: a time no sweep or recording has, whose three decimals and
// microseconds would no longer fit the writers' numbers).
inline constexpr double kMaxMillis = 1e15;
std::optional<double> Millis(std::string_view field);

// Raises SamplesFileError: "<path>" is no samples file: it is larger than <maxBytes in KiB> KiB
[[noreturn]] void FailAsTooLarge(const std::string& path, std::size_t maxBytes);

}  // namespace lab
