// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/csv_lines.h"

#include <cerrno>
#include <charconv>
#include <utility>

#include "editor/readable_quote.h"
#include "files/system_error_text.h"
#include "lab/samples_file.h"

namespace lab {
namespace {

// Reads CSV lines from memory or from a file and turns their fields into checked numbers.
// TextLines and FileLines cut the lines; CsvLines draws on such a source, copies the current line
// and holds one more fetched ahead, so that it knows what follows. Fields, WholeNumber and Millis
// parse without raising errors, and the CsvLines methods turn their refusals into a
// SamplesFileError that names the file and line.
constexpr messages::Pattern kAtLine = KESTRUM_MESSAGE("lab", "%1, line %2: %3");
constexpr messages::Pattern kCutShort =
    KESTRUM_MESSAGE("lab", "the last row is cut short and was left out");
constexpr messages::Pattern kTooLong = KESTRUM_MESSAGE("lab", "a line longer than %1 KiB");
constexpr messages::Pattern kColumnCount =
    KESTRUM_MESSAGE("lab", "%1 columns where the header has %2");
constexpr messages::Pattern kNotAValue =
    KESTRUM_MESSAGE("lab", "%1 in column %2 is not a whole number from 0 to %3");
constexpr messages::Pattern kNotATime =
    KESTRUM_MESSAGE("lab", "%1 in column \"%2\" is not a time in ms");
constexpr messages::Pattern kTimeBefore =
    KESTRUM_MESSAGE("lab", "the time %1 lies before the row above");
constexpr messages::Pattern kTooLarge =
    KESTRUM_MESSAGE("lab", "%1 is no samples file: it is larger than %2 KiB");

}  // namespace

std::string Quoted(std::string_view text) {
    return "\"" + editor::ReadableQuote(text, kQuotedCharacters) + "\"";
}

// The name goes in whole, without the ReadableQuote step that Quoted applies to text from fields.
std::string QuotedName(std::string_view name) {
    return "\"" + std::string(name) + "\"";
}

std::optional<SourceLine> TextLines::next() {
    // A line end at the very end starts no further line: "a\n" gives one line, "a\n\n" gives "a"
    // and an empty one.
    if (position_ >= text_.size()) return std::nullopt;
    const std::size_t end = text_.find('\n', position_);
    SourceLine line;
    line.text = text_.substr(
        position_, end == std::string_view::npos ? std::string_view::npos : end - position_);
    position_ = end == std::string_view::npos ? text_.size() : end + 1;
    line.ended = end != std::string_view::npos;
    // One CR is taken off and counts as a line end by itself, so a last line "1,2\r" is not seen
    // as cut short. A CR in the middle of a line stays in its text.
    if (!line.text.empty() && line.text.back() == '\r') {
        line.text.remove_suffix(1);
        line.ended = true;
    }
    return line;
}

namespace {
constexpr std::size_t kBlockBytes = 64 * 1024;
}  // namespace

FileLines::FileLines(files::InputFile& file, std::uint64_t start) : file_(file), offset_(start) {
    // From here on offset_ is the file position of the byte at position_, not of the last byte
    // read, which runs ahead by whatever is buffered.
    file_.seek(start);
}

bool FileLines::fill() {
    if (atEndOfFile_) return false;
    // Dropping the used bytes keeps the buffer to the unfinished line plus one block. It also
    // moves the rest, so earlier views and indexes into the buffer no longer hold.
    if (position_ > 0) {
        buffer_.erase(0, position_);
        position_ = 0;
    }
    const std::size_t had = buffer_.size();
    buffer_.resize(had + kBlockBytes);
    const std::size_t got = file_.read(buffer_.data() + had, kBlockBytes);
    buffer_.resize(had + got);
    // Only a read of nothing marks the end; a short read is followed by another.
    if (got == 0) atEndOfFile_ = true;
    return got > 0;
}

// Passes over the rest of a line that is too long to keep, up to and with its line end.
void FileLines::skipRestOfLine() {
    for (;;) {
        const std::size_t end = buffer_.find('\n', position_);
        if (end != std::string::npos) {
            offset_ += end + 1 - position_;
            position_ = end + 1;
            return;
        }
        // Everything buffered is given up before the next fill, so a line of any length needs
        // little memory while offset_ still counts all its bytes.
        offset_ += buffer_.size() - position_;
        position_ = buffer_.size();
        if (!fill()) return;
    }
}

std::optional<SourceLine> FileLines::next() {
    std::size_t end = std::string::npos;
    for (;;) {
        end = buffer_.find('\n', position_);
        // Stops once more than the longest allowed line is buffered without a line end, so a file
        // with no line ends is not loaded whole.
        if (end != std::string::npos || buffer_.size() - position_ > kLongestCsvLine) break;
        if (!fill()) break;
    }
    if (position_ >= buffer_.size() && end == std::string::npos) return std::nullopt;
    SourceLine line;
    const std::size_t length = (end == std::string::npos ? buffer_.size() : end) - position_;
    // Checked again because one block can bring both the excess bytes and the line end.
    if (length > kLongestCsvLine) {
        skipRestOfLine();
        line.tooLong = true;
        line.ended = true;
        return line;
    }
    // This view points into the buffer and holds only until the next call, which may refill it.
    line.text = std::string_view(buffer_).substr(position_, length);
    line.ended = end != std::string::npos;
    // The length still includes a CR here, so "ab\r\n" moves both counters by 3 + 1 = 4; the CR
    // must be stripped afterwards.
    offset_ += length + (line.ended ? 1 : 0);
    position_ += length + (line.ended ? 1 : 0);
    if (!line.text.empty() && line.text.back() == '\r') {
        line.text.remove_suffix(1);
        line.ended = true;
    }
    return line;
}

files::InputFile OpenCsvFile(const std::string& path) {
    // Cleared first so that an older error is not reported as the reason; EINVAL stands in when
    // the failed open sets none.
    errno = 0;
    std::optional<files::InputFile> file = files::InputFile::Open(path);
    if (!file)
        throw SamplesFileError(
            files::FileErrorMessage(files::kCannotRead, path, errno != 0 ? errno : EINVAL));
    return std::move(*file);
}

CsvLines::CsvLines(LineSource& source, const std::string& fileName, int lineNumber)
    : source_(source), fileName_(fileName), lineNumber_(lineNumber) {
    // The source must already stand at the first wanted line. The line number passed in is that of
    // the line before it: with 0, the first next() makes it 1.
    fetch();
}

void CsvLines::fetch() {
    // The offset has to be taken before next() moves the source past the line.
    pendingOffset_ = source_.offset();
    pending_ = source_.next();
}

std::string_view CsvLines::next() {
    ++lineNumber_;
    if (!pending_) {
        current_.clear();
        currentEnded_ = false;
        return current_;
    }
    // Raised only when the line's turn comes, not when it was fetched ahead, so the message
    // carries the right number.
    if (pending_->tooLong)
        fail(messages::Message(kTooLong, {std::to_string(kLongestCsvLine / 1024)}));
    // The copy must come before fetch(), which may overwrite the buffer the pending text points
    // into.
    current_.assign(pending_->text);
    currentEnded_ = pending_->ended;
    currentOffset_ = pendingOffset_;
    fetch();
    return current_;
}

void CsvLines::noteCutRow() {
    // Kept as a note instead of being raised, so reading can finish; a later note replaces it.
    note_ = messages::Message(kAtLine, {QuotedName(fileName_), std::to_string(lineNumber_),
                                        messages::Message(kCutShort)});
}

void CsvLines::fail(const messages::Message& what) const {
    throw SamplesFileError(
        messages::Message(kAtLine, {QuotedName(fileName_), std::to_string(lineNumber_), what}));
}

std::vector<std::string_view> CsvLines::fieldsOf(std::string_view line, std::size_t count) const {
    std::vector<std::string_view> fields = Fields(line);
    if (fields.size() != count)
        fail(messages::Message(kColumnCount,
                               {std::to_string(fields.size()), std::to_string(count)}));
    return fields;
}

int CsvLines::valueIn(std::string_view field, std::string_view column, int maxValue) const {
    const std::optional<int> number = WholeNumber(field);
    // With a maximum of 255, "-1", "256" and "abc" all end in the same message.
    if (!number || *number < 0 || *number > maxValue)
        fail(messages::Message(kNotAValue,
                               {Quoted(field), Quoted(column), std::to_string(maxValue)}));
    return *number;
}

std::optional<int> CsvLines::answerIn(std::string_view field, std::string_view column,
                                      int maxValue) const {
    // An empty field stands for a value without an answer; valueIn would refuse it.
    if (field.empty()) return std::nullopt;
    return valueIn(field, column, maxValue);
}

double CsvLines::millisIn(std::string_view field, std::string_view column, double earliest) const {
    const std::optional<double> millis = Millis(field);
    if (!millis) fail(messages::Message(kNotATime, {Quoted(field), column}));
    // A time equal to the earliest one is accepted.
    if (*millis < earliest) fail(messages::Message(kTimeBefore, {field}));
    return *millis;
}

std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = line.find(',', start);
        // Empty fields are kept: "1,,3" gives three, "1," gives two and an empty line gives one.
        // Quotation marks have no special meaning.
        fields.push_back(line.substr(
            start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) return fields;
        start = comma + 1;
    }
}

std::optional<int> WholeNumber(std::string_view field) {
    int value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    // from_chars stops at the first character that does not fit, so the end check refuses "12a"; a
    // number too large for int comes back as an error.
    if (error != std::errc() || end != field.data() + field.size()) return std::nullopt;
    return value;
}

std::optional<double> Millis(std::string_view field) {
    double value = 0;
    const auto [end, error] =
        std::from_chars(field.data(), field.data() + field.size(), value, std::chars_format::fixed);
    // The fixed format leaves the exponent of "1e3" unread, so the end check refuses it. The test
    // is written as !(value >= 0) because NaN, which from_chars can read, would pass value < 0.
    if (error != std::errc() || end != field.data() + field.size() || !(value >= 0) ||
        value > kMaxMillis)
        return std::nullopt;
    return value;
}

void FailAsTooLarge(const std::string& path, std::size_t maxBytes) {
    // Names no line, since the file is refused as a whole.
    throw SamplesFileError(
        messages::Message(kTooLarge, {QuotedName(path), std::to_string(maxBytes / 1024)}));
}

}  // namespace lab
