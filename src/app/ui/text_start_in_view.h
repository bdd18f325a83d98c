// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A field too narrow for its text shows the text's start, not its end, whenever nobody is
// typing in it: after a text is set while the field has no focus, and when the user leaves
// it (by Tab or a click elsewhere). Typing is left alone, and so is a field that only lost
// the focus to its context menu or to another window, so that the user goes on where they
// left off.

class QLineEdit;

namespace ui {

// Watches the field for as long as it lives, starting with its present text.
void KeepTextStartInView(QLineEdit& field);

}  // namespace ui
