// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a samples file: a record of one sweep, or SamplesFileError; nothing else. A
// record read writes back to the same bytes' rows, and reads again as the same record.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "lab/samples_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    lab::SampleRecord record;
    try {
        record = lab::ParseSamplesCsv(std::string_view(reinterpret_cast<const char*>(data), size),
                                      "fuzz.csv");
    } catch (const lab::SamplesFileError&) {
        return 0;
    }
    const std::string text = lab::SamplesCsvText(record);
    if (lab::SamplesCsvText(lab::ParseSamplesCsv(text, "again.csv")) != text) std::abort();
    return 0;
}
