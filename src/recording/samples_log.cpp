// SPDX-License-Identifier: GPL-3.0-or-later
#include "recording/samples_log.h"

namespace recording {
namespace {

// Turns each sample into one CSV line and hands it straight to the output; the record built at
// construction gives header and rows the same columns.
constexpr double kFlushMillis = 1000;
constexpr const char* kLineEnd = "\r\n";

}  // namespace

SamplesLog::SamplesLog(const lab::PlotModeTraits& modeRow, LogOutput& output)
    : modeRow_(modeRow), record_(lab::EmptyRecordOf(modeRow)), output_(output) {
    output_.write(lab::SamplesCsvHeader(record_) + kLineEnd);
}

bool SamplesLog::add(double takenAtMillis, const lab::Sample& sample) {
    // The first sample sets the zero: samples taken at 5000 and 5020 ms get the times 0 and 20.
    if (written_ == 0) origin_ = takenAtMillis;
    bool written = output_.write(lab::SampleCsvLine(
        record_, lab::MakeSampleRow(modeRow_, takenAtMillis - origin_, written_, sample)));
    ++written_;
    if (sample.unanswered.any()) ++unanswered_;
    if (takenAtMillis >= lastFlush_ + kFlushMillis) {
        // flush() stands first in the condition so that it runs even when the row's write failed.
        written = output_.flush() && written;
        lastFlush_ = takenAtMillis;
    }
    return written;
}

}  // namespace recording
