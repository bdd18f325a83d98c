// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/key_codes.h"

#include <Qt>

namespace ui {

// Maps Qt keys to virtual key codes: a switch covers the named keys, a range check the letters and
// digits, and the rest give 0.
int VirtualKeyCode(int qtKey) {
    switch (qtKey) {
        // Qt tells the main Return key from the keypad's Enter; handlers see one code for both.
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return kEnterKeyCode;
        case Qt::Key_Delete:
            return kDeleteKeyCode;
        case Qt::Key_Backspace:
            return 8;
        case Qt::Key_Tab:
            return 9;
        case Qt::Key_Escape:
            return 27;
        case Qt::Key_Space:
            return 32;
        case Qt::Key_Insert:
            return 45;
        default:
            break;
    }
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)) {
        return qtKey;  // Qt's codes of letters and digits are their upper-case characters
    }
    return 0;
}

}  // namespace ui
