#include "lab/sample_source.h"

#include <cstddef>

#include "device/protocol.h"
#include "serial/port.h"
#include "serial/read_number.h"

namespace lab {

SerialSampleSource::SerialSampleSource(std::string_view requestLetters, int streamedValues)
    : requestLetters_(requestLetters), streamedValues_(streamedValues) {}

void SerialSampleSource::setReadTimeout(int c) {
    serial::PortSetTimeouts(c);
}

void SerialSampleSource::discardInput() {
    serial::PortPurge();
}

bool SerialSampleSource::inputWaiting() {
    return serial::PortBytesWaiting() > 0;
}

Sample SerialSampleSource::take() {
    Sample sample;
    if (requestLetters_.empty()) {
        for (int i = 0; i < streamedValues_; ++i)
            sample.values[static_cast<std::size_t>(i)] = serial::ReadNumber();
    } else {
        for (std::size_t i = 0; i < requestLetters_.size(); ++i)
            sample.values[i] = device::Request(requestLetters_[i]);
    }
    return sample;
}

}  // namespace lab
