// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/system_error_text.h"

#include <cstring>

namespace files {

// Turns an errno value that the caller passes in into text through strerror, leaving errno itself
// unread.
std::string FileErrorMessage(std::string_view what, const std::string& name, int error) {
    return std::string(what) + " \"" + name + "\": " + std::strerror(error);
}

}  // namespace files
