// SPDX-License-Identifier: GPL-3.0-or-later
#include <windows.h>
// after windows.h, whose types they build on
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>

#include "cli/process_setup.h"
#include "serial/windows_text.h"

namespace cli {
// Fetches the arguments as wide text and converts them to UTF-8, and switches both output streams
// to binary mode.
std::vector<std::string> Utf8Arguments(int argc, char** argv) {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    // If the wide list is unavailable or its count differs from argc, the narrow arguments are
    // used unchanged. Either way the list must be released with LocalFree.
    if (wide == nullptr || count != argc) {
        if (wide != nullptr) LocalFree(wide);
        return std::vector<std::string>(argv, argv + argc);
    }
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i)
        arguments.push_back(serial::Utf8Of(wide[i]));
    LocalFree(wide);
    return arguments;
}

void KeepOutputBytesAsWritten() {
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

}  // namespace cli
