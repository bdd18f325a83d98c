// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A kept sweep of "AD0/1" seen as AD0 against AD1: each sample becomes a pair as "XY" draws
// it, AD0 the vertical value and AD1 the horizontal one, so that with the signal generator
// on one input the other draws the transfer curve. A sample without both values is a gap.

#include "lab/last_cycle.h"

namespace lab {

// Whether `record` is a sweep of "AD0/1" with samples in it.
bool HasXyPairs(const SampleRecord& record);
// The rows of `record` as a record of "XY" (index and time kept); empty when it has no pairs.
SampleRecord XyPairsOf(const SampleRecord& record);

}  // namespace lab
