// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/read_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <stdexcept>

#include "files/system_error_text.h"

namespace files {
namespace {

class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }

  private:
    int fd_;
};

// The file's size when it is a regular file.
std::optional<std::uint64_t> RegularFileSize(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    return static_cast<std::uint64_t>(info.st_size);
}

std::runtime_error TooLarge(const std::string& path) {
    return std::runtime_error(FileTooLargeMessage(path, kLargestReadableFile));
}

// Up to `limit` bytes from the current position; `expected` is what the file says it holds.
std::string ReadUpTo(int fd, std::size_t limit, std::uint64_t expected, const std::string& path) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(expected, limit)));
    char buffer[65536];
    while (bytes.size() < limit) {
        const std::size_t wanted = std::min(sizeof buffer, limit - bytes.size());
        const ssize_t got = ::read(fd, buffer, wanted);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error(FileErrorMessage("Cannot read", path, errno));
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return bytes;
}

// Opened without blocking, so that a named pipe without a writer cannot hang the window.
int OpenWithoutWaiting(const std::string& path) {
    return ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
}

}  // namespace

std::optional<std::string> ReadFileBytes(const std::string& path) {
    const FileDescriptor file(OpenWithoutWaiting(path));
    if (file.get() < 0) return std::nullopt;
    const auto size = RegularFileSize(file.get());
    if (!size) return std::nullopt;
    if (*size > kLargestReadableFile) throw TooLarge(path);
    // One byte more than allowed shows a file that grew while it was read.
    std::string bytes = ReadUpTo(file.get(), kLargestReadableFile + 1, *size, path);
    if (bytes.size() > kLargestReadableFile) throw TooLarge(path);
    return bytes;
}

std::optional<std::string> ReadFileStart(const std::string& path, std::size_t limit) {
    const FileDescriptor file(OpenWithoutWaiting(path));
    if (file.get() < 0) return std::nullopt;
    const auto size = RegularFileSize(file.get());
    if (!size) return std::nullopt;
    return ReadUpTo(file.get(), limit, *size, path);
}

}  // namespace files
