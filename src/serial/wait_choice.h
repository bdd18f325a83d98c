#pragma once
// How a read waits for an answer that is about to come: by spinning on reads that never
// block, or asleep in poll(). Spinning wins on an idle machine: the answer arrives while the
// reader spins, and waking from poll() costs more than the whole answer takes on the line. It
// loses on a busy machine, where the spin takes the processor that the far end needs to
// answer. So the reader keeps to the way that brought prompt answers sooner lately, and now
// and then tries the other to see whether things changed.

#include <chrono>

namespace serial {

class WaitChoice {
  public:
    // Answers that take longer do not count: the board was slow or silent, and both ways
    // then cost the same.
    static constexpr std::chrono::microseconds kPromptAnswer{2000};
    // Every this many waits, the way that is not in favour is tried.
    static constexpr int kTryOtherEvery = 16;

    // True: the next wait spins first. A way not tried yet is tried.
    bool spinNext();
    // A wait that spun first (or not) had its answer after `took`.
    void note(bool spun, std::chrono::nanoseconds took);

  private:
    // Nanoseconds a prompt answer took, as a moving average over the last waits.
    struct Average {
        bool known = false;
        double nanos = 0;
        void add(double sample);
    };

    Average spinning_;
    Average sleeping_;
    int waits_ = 0;
};

}  // namespace serial
