// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two cursors of the plot, each on a kept sample. A click places cursor 1, the next
// cursor 2, and every further click moves the nearer of the two (cursor 2 when both are as
// near); from the keyboard either can be put on a sample. The readout gives each cursor's time,
// their distance Δt and 1/Δt, and each trace's value at both cursors with the difference. Times are
// milliseconds in the timed modes and sample numbers in the others (which have no hertz).

#include <optional>
#include <string_view>
#include <vector>

#include "lab/last_cycle.h"

namespace lab {

enum class CursorId { First, Second };

class PlotCursors {
  public:
    // A click on sample `index`; the cursor it placed or moved.
    CursorId place(int index);
    // Cursor `which` on sample `index` (from the keyboard); cursor 2 with no cursor 1 sets
    // cursor 1 there too, so that cursor 2 never stands alone.
    void moveTo(CursorId which, int index);
    std::optional<int> at(CursorId which) const {
        return which == CursorId::First ? first_ : second_;
    }
    void clear();

    std::optional<int> first() const { return first_; }
    std::optional<int> second() const { return second_; }
    bool any() const { return first_.has_value(); }

  private:
    std::optional<int> first_;
    std::optional<int> second_;
};

struct CursorTraceValues {
    std::string_view name;
    std::optional<int> atFirst;
    std::optional<int> atSecond;
    std::optional<int> difference;  // second minus first
};

struct CursorReadout {
    bool timed = false;
    std::optional<double> t1;
    std::optional<double> t2;
    std::optional<double> deltaT;  // t2 - t1
    std::optional<double> hertz;   // 1 / Δt for timed modes when Δt is not 0
    std::vector<CursorTraceValues> traces;
};

// The readout of `cursors` on `record`; a cursor beyond the kept rows has no values, and a
// trace has none where the board did not answer.
CursorReadout ReadCursors(const PlotCursors& cursors, const SampleRecord& record);

}  // namespace lab
