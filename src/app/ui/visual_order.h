// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The order in which a reader takes in a window: row by row from the top, each row from the
// left. A control joins the row of the topmost control above it when its top lies within
// half the height of the smaller of the two (a field beside its row of buttons sits a few
// pixels lower; a tall list at the left shares only the first row).

#include <QWidget>
#include <vector>

namespace ui {

// `controls` (siblings, or placed in the same coordinates) in reading order.
std::vector<QWidget*> InVisualOrder(std::vector<QWidget*> controls);

// Chains the focus of `controls` in the order given, so Tab goes from each to the next.
void ChainFocus(const std::vector<QWidget*>& controls);

}  // namespace ui
