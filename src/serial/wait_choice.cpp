#include "serial/wait_choice.h"

namespace serial {
namespace {

// Each new sample moves the average by this part of its distance: the last dozen or so
// waits decide.
constexpr double kSampleWeight = 1.0 / 8;

}  // namespace

bool WaitChoice::spinNext() {
    if (!spinning_.known) return true;
    if (!sleeping_.known) return false;
    const bool spinningIsFaster = spinning_.nanos <= sleeping_.nanos;
    ++waits_;
    const bool tryOther = waits_ % kTryOtherEvery == 0;
    return spinningIsFaster != tryOther;
}

void WaitChoice::note(bool spun, std::chrono::nanoseconds took) {
    if (took > kPromptAnswer) return;
    (spun ? spinning_ : sleeping_).add(static_cast<double>(took.count()));
}

void WaitChoice::Average::add(double sample) {
    nanos = known ? nanos + (sample - nanos) * kSampleWeight : sample;
    known = true;
}

}  // namespace serial
