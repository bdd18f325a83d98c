// SPDX-License-Identifier: GPL-3.0-or-later
#include "recording/recording.h"

#include <chrono>
#include <utility>
#include <vector>

#include "lab/readout.h"

namespace recording {
namespace {

// Turns samples and readouts into rows of text and hands them to a RecordingWriter. The writer is
// made late, by the first accepted sample or by startReadoutFile, because its header depends on
// what is recorded; that step also fixes the mode, and a sample of another mode ends the
// recording. Failures met here are kept in ownFailure_, and rows are ignored once it is set or a
// stop is requested.
constexpr messages::Pattern kOtherMode =
    KESTRUM_MESSAGE("recording", "The recording ended: its file holds \"%1\" sweeps, not \"%2\"");

std::vector<std::string_view> ReadoutNames() {
    std::vector<std::string_view> names;
    for (const lab::ReadoutRow& row : lab::kReadoutRows)
        names.push_back(row.name());
    return names;
}

}  // namespace

// startMillis_ and startWall_ stand for the same moment. Row times are counted from this pair, so
// a later change of the system clock does not shift them.
Recording::Recording(std::string path, double startMillis, RecordingLimits limits,
                     lab::ValueScale values)
    : path_(std::move(path)),
      limits_(limits),
      values_(values),
      startMillis_(startMillis),
      startWall_(lab::WallClock::now()) {}

Recording::~Recording() {
    stop();
}

void Recording::startFile(const lab::SampleRecord& record) {
    std::string header = lab::RecordingHeader(lab::TraceNamesOf(record));
    for (std::size_t trace = 0;
         trace < static_cast<std::size_t>(lab::VoltTraceCount(record, values_)); ++trace)
        header.append(",").append(lab::VoltColumnName(record.traceNames[trace]));
    makeFile(std::move(header), record.mode);
}

void Recording::startReadoutFile() {
    makeFile(lab::RecordingHeader(ReadoutNames()), lab::kReadoutMode);
}

// If making the writer throws, writer_ stays null and mode_ keeps its value.
void Recording::makeFile(std::string header, std::string_view mode) {
    writer_ = std::make_unique<RecordingWriter>(path_, std::move(header), limits_);
    mode_ = mode;
}

// Takes only the newest row, so it must be called once for each new sample. A sweep that began
// before the recording is skipped whole.
void Recording::addSample(const lab::SampleRecord& record, double firstMillis) {
    if (stopRequested_ || ownFailure_ || record.rows.empty() || firstMillis < startMillis_) return;
    if (!writer_) {
        try {
            startFile(record);
        } catch (const std::exception& error) {
            // A file that cannot be made becomes the failure status() reports, whereas
            // startReadoutFile lets the exception reach its caller.
            return endWith(messages::MessageOf(error));
        }
    }
    if (record.mode != mode_)
        return endWith(messages::Message(kOtherMode, {mode_, std::string(record.mode)}));
    const lab::SampleRow& row = record.rows.back();
    // With a start at 1000, a sweep at 1200 and a row at 50, the sample was taken at 1250, 250 ms
    // into the recording.
    const double taken = firstMillis + row.timeMillis;
    std::string text = lab::RecordingRow(
        isoTimeAt(taken), taken - startMillis_, record.mode, row.index,
        std::span<const int>(row.traces.data(), static_cast<std::size_t>(record.traceCount)),
        row.unanswered);
    lab::AppendVoltFields(text, record, row, values_);
    writer_->add(std::move(text));
}

void Recording::addReadout(std::span<const int> values, const lab::ReadoutRows& stale,
                           double nowMillis) {
    // Readouts do not make the file themselves: before startReadoutFile they are dropped and use
    // up no tick number.
    if (stopRequested_ || ownFailure_ || !writer_) return;
    writer_->add(lab::RecordingRow(isoTimeAt(nowMillis), nowMillis - startMillis_, mode_,
                                   static_cast<int>(ticks_++), values,
                                   std::bitset<lab::kMaxTraces>(stale.to_ulong())));
}

std::string Recording::isoTimeAt(double millis) {
    const auto offset = std::chrono::duration<double, std::milli>(millis - startMillis_);
    return isoTime_(startWall_ + std::chrono::duration_cast<lab::WallClock::duration>(offset));
}

void Recording::endWith(messages::Message message) {
    ownFailure_ = std::move(message);
    if (writer_) writer_->stop();
}

RecordingStatus Recording::status() const {
    RecordingStatus status = writer_ ? writer_->status() : RecordingStatus{};
    if (!writer_ && !ownFailure_) status.running = true;  // waits for its first sweep
    if (stopRequested_) status.running = false;
    // Comes last so that the recording's own failure replaces whatever the writer reports.
    if (ownFailure_) {
        status.failure = ownFailure_;
        status.running = false;
    }
    return status;
}

void Recording::requestStop() {
    stopRequested_ = true;
    if (writer_) writer_->requestStop();
}

// Asks the writer itself, since after requestStop status() says not running even if the writer
// still is.
bool Recording::finished() const {
    return !writer_ || !writer_->status().running;
}

void Recording::stop() {
    stopRequested_ = true;
    if (writer_) writer_->stop();
}

}  // namespace recording
