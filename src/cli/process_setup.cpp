// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/process_setup.h"

namespace cli {

// POSIX hands them over as the bytes the user typed, UTF-8 on every current system.
std::vector<std::string> Utf8Arguments(int argc, char** argv) {
    return std::vector<std::string>(argv, argv + argc);
}

// POSIX streams pass bytes as they are.
void KeepOutputBytesAsWritten() {}

}  // namespace cli
