// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/sample_source.h"

#include <cstddef>

#include "device/protocol.h"
#include "serial/port.h"
#include "serial/read_number.h"

namespace lab {
namespace {

// Marks the value and notes the trouble, but leaves what was read in `values`.
void NoteNoAnswer(Sample& sample, std::size_t value) {
    sample.unanswered.set(value);
    serial::NotePortTrouble(messages::Message(device::kNoAnswerFromTheBoard));
}

}  // namespace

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
    const std::size_t reads = requestLetters_.empty() ? static_cast<std::size_t>(streamedValues_)
                                                      : requestLetters_.size();
    for (std::size_t i = 0; i < reads; ++i) {
        // The first value is always asked for and read; a stop counts only from the second on. If
        // it comes during "E" of "EFG", values 1 and 2 are marked here and stay 0, without a note
        // of trouble, as the board was never asked for them.
        if (i > 0 && giveUp_ && giveUp_()) {
            for (std::size_t rest = i; rest < reads; ++rest)
                sample.unanswered.set(rest);
            break;
        }
        // Each letter goes out just before its own answer is read, so the answers come in the
        // order of the letters.
        if (!requestLetters_.empty()) device::SendLetter(requestLetters_[i]);
        const serial::NumberRead read = serial::ReadNumberOrSilence(giveUp_);
        sample.values[i] = read.value;
        if (!read.answered) NoteNoAnswer(sample, i);
    }
    return sample;
}

}  // namespace lab
