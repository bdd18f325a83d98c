// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/standard_error_note.h"

#include <cstdio>

namespace app {

// The length is passed to "%.*s" because a string_view need not end in null.
void NoteOnStandardError(std::string_view message) {
    std::fprintf(stderr, "kestrum: %.*s\n", static_cast<int>(message.size()), message.data());
    std::fflush(stderr);
}

}  // namespace app
