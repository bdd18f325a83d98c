// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the window tells nobody in particular: a settings file it could not read or write
// because no file stands under its name. Written to the standard error output
// ("kestrum: <message>"), where a session's log keeps it; the window goes on as usual.

#include <string_view>

namespace app {

void NoteOnStandardError(std::string_view message);

}  // namespace app
