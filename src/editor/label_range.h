// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The label table has 256 entries: label numbers outside 0 to 255 are refused.

#include <cstddef>
#include <cstdint>

namespace editor {

inline constexpr std::int64_t kLowestLabel = 0;
inline constexpr std::int64_t kHighestLabel = 255;

// The label table index of `number`; raises LabelRangeError when it is outside 0 to 255.
std::size_t LabelIndex(std::int64_t number);

}  // namespace editor
