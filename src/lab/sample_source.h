// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a plot's samples come from. A timed mode asks the board for each value with a
// request letter and reads the answer; a streaming mode reads the numbers the board prints
// by itself. Either way a value is what ReadNumber gives: 0 to 255, 0 when the board is
// silent for a read timeout; a value whose number did not end before the read timeout is
// marked unanswered in the sample. Tests substitute their own source.

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "lab/sample.h"

namespace lab {

class SampleSource {
  public:
    virtual ~SampleSource() = default;
    virtual void setReadTimeout(int c) = 0;  // PortSetTimeouts
    virtual void discardInput() = 0;         // PortPurge
    virtual bool inputWaiting() = 0;         // PortBytesWaiting above 0
    virtual Sample take() = 0;
};

// The board on the serial port. With request letters ("E", "EF", "EFG", "H") a sample is,
// for each letter in turn, the letter alone in one write and the answer read; without
// letters it is `streamedValues` numbers read from what the board prints. Once `giveUp`
// holds (a stop request came in while an answer was read), the sample ends at once: the
// rest of the answer is not waited for and no further letter is sent; the values not read
// whole are unanswered. A value the board did not answer notes "no answer from the board"
// for LastPortFailure.
class SerialSampleSource : public SampleSource {
  public:
    SerialSampleSource(std::string_view requestLetters, int streamedValues);

    void giveUpWhen(std::function<bool()> giveUp) { giveUp_ = std::move(giveUp); }

    void setReadTimeout(int c) override;
    void discardInput() override;
    bool inputWaiting() override;
    Sample take() override;

  private:
    std::string requestLetters_;
    int streamedValues_;
    std::function<bool()> giveUp_;
};

}  // namespace lab
