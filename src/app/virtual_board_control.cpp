// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/virtual_board_control.h"

#include <utility>

namespace app {

namespace {

// Holds one replaceable source function, empty until set; each VirtualBoardControl call asks it
// afresh and gives nullptr while there is none.
std::function<board::BoardControl*()>& Source() {
    static std::function<board::BoardControl*()> source;
    return source;
}

}  // namespace

board::BoardControl* VirtualBoardControl() {
    return Source() ? Source()() : nullptr;
}

void SetVirtualBoardControlSource(std::function<board::BoardControl*()> source) {
    Source() = std::move(source);
}

}  // namespace app
