// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/label_range.h"

#include <string>

#include "editor/editing.h"

namespace editor {
namespace {

// Turns a label number into an index of the label table, throwing LabelRangeError with the number
// in its text for anything below 0 or above 255.
constexpr messages::Pattern kOutOfRange =
    KESTRUM_MESSAGE("editor", "Label number %1 is out of range: labels go from 0 to 255");

}  // namespace

std::size_t LabelIndex(std::int64_t number) {
    if (number < kLowestLabel || number > kHighestLabel)
        throw LabelRangeError(messages::Message(kOutOfRange, {std::to_string(number)}));
    return static_cast<std::size_t>(number);
}

}  // namespace editor
