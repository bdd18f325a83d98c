// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Key-down handlers take the classic virtual key codes of the keyboard (13 for Enter, 46 for
// Delete, "A" to "Z" and "0" to "9" as their upper-case characters), whatever the platform
// reports.

namespace ui {

inline constexpr int kEnterKeyCode = 13;
inline constexpr int kDeleteKeyCode = 46;

// The virtual key code of a Qt key, or 0 for a key without one.
int VirtualKeyCode(int qtKey);

}  // namespace ui
