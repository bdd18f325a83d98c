// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/system_error_text.h"

#include <cstring>

#include "files/input_file.h"

namespace files {
namespace {

// Builds the messages for failed file operations by filling the numbered places of a pattern with
// a name and a reason, a size or a kind of object. Nothing here throws or reads errno: the caller
// passes the error in and raises the result itself.
constexpr messages::Pattern kTooLarge =
    KESTRUM_MESSAGE("files", "Cannot read \"%1\": the file is larger than %2 MB");
constexpr messages::Pattern kDevice = KESTRUM_MESSAGE("files", "\"%1\" is a device, not a file");
constexpr messages::Pattern kNamedPipe =
    KESTRUM_MESSAGE("files", "\"%1\" is a named pipe, not a file");
constexpr messages::Pattern kSocket = KESTRUM_MESSAGE("files", "\"%1\" is a socket, not a file");

}  // namespace

messages::Message FileErrorMessage(const messages::Pattern& what, const std::string& name,
                                   int error) {
    return messages::Message(what, {name, std::strerror(error)});
}

messages::Message FileTooLargeMessage(const std::string& name, std::size_t largest) {
    // Megabytes of 1,000,000 bytes, rounded down: 2,500,000 shows as 2.
    return messages::Message(kTooLarge, {name, std::to_string(largest / 1'000'000)});
}

messages::Message NotAFileMessage(const std::string& path, NotAFile what) {
    // The device wording is the fallback for a value that is neither NamedPipe nor Socket.
    const messages::Pattern* kind = &kDevice;
    if (what == NotAFile::NamedPipe) kind = &kNamedPipe;
    if (what == NotAFile::Socket) kind = &kSocket;
    return messages::Message(*kind, {path});
}

}  // namespace files
