// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/label_range.h"

#include <string>

#include "editor/editing.h"

namespace editor {

// Turns a label number into a table index; the range check runs on the 64-bit value before the
// cast, so -1 or 256 throws instead of wrapping or indexing past the table.
std::size_t LabelIndex(std::int64_t number) {
    if (number < kLowestLabel || number > kHighestLabel) {
        throw LabelRangeError("Label number " + std::to_string(number) +
                              " is out of range: labels go from 0 to 255");
    }
    return static_cast<std::size_t>(number);
}

}  // namespace editor
