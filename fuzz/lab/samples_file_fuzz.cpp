// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a samples file: a record of one sweep, or SamplesFileError; nothing else. A
// record read writes back to the same bytes' rows, and reads again as the same record. The
// same bytes as a recording: sweeps of at least one row each, each of which reads back the
// same once saved; and as the column "AD0" the virtual board would play: times rising, as
// many as values or none.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "lab/played_column.h"
#include "lab/recording_reader.h"
#include "lab/samples_file.h"

namespace {

// Saved as samples, `record` reads back as the same rows.
void CheckSavedAgainAlike(const lab::SampleRecord& record) {
    const std::string text = lab::SamplesCsvText(record);
    if (lab::SamplesCsvText(lab::ParseSamplesCsv(text, "again.csv")) != text) std::abort();
}

void AsSamplesFile(std::string_view bytes) {
    lab::SampleRecord record;
    try {
        record = lab::ParseSamplesCsv(bytes, "fuzz.csv");
    } catch (const lab::SamplesFileError&) {
        return;
    }
    CheckSavedAgainAlike(record);
}

void AsRecording(std::string_view bytes) {
    std::vector<lab::RecordedSweep> sweeps;
    try {
        sweeps = lab::ParseRecordingCsv(bytes, "fuzz.csv");
    } catch (const lab::SamplesFileError&) {
        return;
    }
    for (const lab::RecordedSweep& sweep : sweeps) {
        if (sweep.record.rows.empty()) std::abort();
        CheckSavedAgainAlike(sweep.record);
    }
}

void AsPlayedColumn(std::string_view bytes) {
    lab::PlayedColumn played;
    try {
        played = lab::ParsePlayedColumn(bytes, "fuzz.csv", "AD0");
    } catch (const lab::SamplesFileError&) {
        return;
    }
    if (played.values.empty()) std::abort();
    if (!played.millis.empty() && played.millis.size() != played.values.size()) std::abort();
    if (!std::is_sorted(played.millis.begin(), played.millis.end())) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    AsSamplesFile(bytes);
    AsRecording(bytes);
    AsPlayedColumn(bytes);
    return 0;
}
