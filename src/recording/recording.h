// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A recording under way: the plot's sweeps or the readout's ticks as rows of a CSV file
// (lab/recording_rows.h), written by a RecordingWriter on a thread of its own. Each
// sample is formatted and queued the moment it is taken, so a stop or a crash finds every
// sample taken so far on its way to the file; nothing here waits for the disk.
//
// A plot recording takes the sweeps that begin after it started, from their first sample
// on; its header names the traces of the first sweep's mode, so its file is made then (or at
// once when the mode is known at the start). A sample of another mode ends it with a message,
// as a failing disk does; the rows written stay. With values in volts, a plot recording's
// header and rows give each analogue trace a column of its volts after the counts
// ("AD0 (V)"), as "Save samples..." does; the reader reads such a file by its counts.

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "lab/last_cycle.h"
#include "lab/readout.h"
#include "lab/recording_rows.h"
#include "lab/value_scale.h"
#include "messages/message.h"
#include "recording/recording_writer.h"

namespace recording {

class Recording {
  public:
    // `startMillis`: now on the plot clock, which the rows' elapsed times count from.
    // `values`: counts, or the volts the plot's sweeps are recorded in too.
    Recording(std::string path, double startMillis, RecordingLimits limits = {},
              lab::ValueScale values = {});
    ~Recording();

    // Makes the file now with the header of `record`'s traces; raises std::runtime_error
    // (Cannot write "<path>": <reason>) when it cannot be made.
    void startFile(const lab::SampleRecord& record);
    // The same with the readout's header.
    void startReadoutFile();

    // A sample was taken: it is the last row of `record`, whose first row was taken at
    // `firstMillis`.
    void addSample(const lab::SampleRecord& record, double firstMillis);
    // A readout tick read `values` (in the order of the exchange) at `nowMillis`; the fields
    // of the `stale` rows, which it did not read, are left empty.
    void addReadout(std::span<const int> values, const lab::ReadoutRows& stale, double nowMillis);

    // While a stop's rows are still being written, it no longer counts as running.
    RecordingStatus status() const;
    // Ends the recording without waiting for the disk: its thread writes what waits and
    // flushes; finished() tells when it has.
    void requestStop();
    bool finished() const;
    // Ends it and waits until every row is in the file.
    void stop();
    const std::string& path() const { return path_; }

  private:
    // The file with the header of these traces, for sweeps (or ticks) of `mode`.
    void makeFile(std::string header, std::string_view mode);
    std::string isoTimeAt(double millis);
    void endWith(messages::Message message);

    std::string path_;
    RecordingLimits limits_;
    lab::ValueScale values_;
    double startMillis_;
    lab::WallClock::time_point startWall_;
    lab::IsoTimeText isoTime_;
    std::unique_ptr<RecordingWriter> writer_;
    std::string mode_;  // of the sweeps in the file
    long long ticks_ = 0;
    std::optional<messages::Message> ownFailure_;
    bool stopRequested_ = false;
};

}  // namespace recording
