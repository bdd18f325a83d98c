// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one way a file is opened for reading: without waiting (a named pipe nobody writes, a
// terminal, a device that never answers cannot hold anyone up) and only a regular file. A
// device, a named pipe or a socket under the name is refused at once with the reason.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "messages/message.h"

namespace files {

// What stands under a name when it is no regular file or folder.
enum class NotAFile { Device, NamedPipe, Socket };

// "<path>" is a device, not a file (or a named pipe, or a socket).
messages::Message NotAFileMessage(const std::string& path, NotAFile what);

// Raised where a file was wanted and a device, a named pipe or a socket stands instead.
class NotAFileError : public messages::Error {
  public:
    NotAFileError(const std::string& path, NotAFile what)
        : messages::Error(NotAFileMessage(path, what)) {}
};

// Raises NotAFileError when a device, a named pipe or a socket stands under `path`, also at
// the end of a chain of links; a missing name, a file or a folder passes. Writers ask this
// before they touch the name, so that such a thing is never replaced, cut or written.
void RefuseWhatIsNoFile(const std::string& path);

// A regular file open for reading, from its start.
class InputFile {
  public:
    // The file at `path`: nothing when it does not open (missing, no permission, a folder;
    // errno then says why); raises NotAFileError for a device, a named pipe or a socket, or a
    // link to one, without reading or waiting for any of it.
    static std::optional<InputFile> Open(const std::string& path);

    InputFile(InputFile&& other) noexcept;
    InputFile& operator=(InputFile&& other) noexcept;
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    ~InputFile();

    const std::string& path() const { return path_; }
    // The size the file had when it was opened.
    std::uint64_t size() const { return size_; }
    // Up to `count` bytes from the current position into `into`; 0 at the end of the file.
    // Raises messages::Error (Cannot read "<path>": <reason>) when reading fails.
    std::size_t read(char* into, std::size_t count);
    // Goes on reading at `offset` bytes from the start.
    void seek(std::uint64_t offset);

  private:
    InputFile(std::string path, long long handle, std::uint64_t size)
        : path_(std::move(path)), handle_(handle), size_(size) {}

    std::string path_;
    long long handle_ = -1;  // the system's descriptor or handle
    std::uint64_t size_ = 0;
};

}  // namespace files
