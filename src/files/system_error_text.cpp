// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/system_error_text.h"

#include <cstring>

#include "files/input_file.h"

namespace files {

std::string FileErrorMessage(std::string_view what, const std::string& name, int error) {
    return std::string(what) + " \"" + name + "\": " + std::strerror(error);
}

std::string FileTooLargeMessage(const std::string& name, std::size_t largest) {
    return "Cannot read \"" + name + "\": the file is larger than " +
           std::to_string(largest / 1'000'000) + " MB";
}

std::string NotAFileMessage(const std::string& path, NotAFile what) {
    const char* kind = "a device";
    if (what == NotAFile::NamedPipe) kind = "a named pipe";
    if (what == NotAFile::Socket) kind = "a socket";
    return "\"" + path + "\" is " + kind + ", not a file";
}

}  // namespace files
