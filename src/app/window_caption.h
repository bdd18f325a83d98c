// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's caption: the mode's prefix followed by the board name, byte for byte.
// The editor's prefix is kCaptionPrefix (form_state.h); the lab panel and the help view show
// kLabCaptionPrefix.

#include <string_view>

class QWidget;

namespace app {

inline constexpr std::string_view kLabCaptionPrefix = "Kestrum 3.1  ";

void SetCaption(QWidget& window, std::string_view prefix, std::string_view boardName);

}  // namespace app
