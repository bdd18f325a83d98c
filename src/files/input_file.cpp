// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "files/system_error_text.h"

namespace files {
namespace {

int Descriptor(long long handle) {
    return static_cast<int>(handle);
}

std::optional<NotAFile> NotAFileOf(mode_t mode) {
    if (S_ISCHR(mode) || S_ISBLK(mode)) return NotAFile::Device;
    if (S_ISFIFO(mode)) return NotAFile::NamedPipe;
    if (S_ISSOCK(mode)) return NotAFile::Socket;
    return std::nullopt;
}

}  // namespace

void RefuseWhatIsNoFile(const std::string& path) {
    struct stat named {};
    if (::stat(path.c_str(), &named) != 0) return;
    if (const auto what = NotAFileOf(named.st_mode)) throw NotAFileError(path, *what);
}

std::optional<InputFile> InputFile::Open(const std::string& path) {
    // What the name stands for is looked at before opening: opening a device can act on it
    // (a tape rewinds, a modem hangs up), and a socket does not open at all.
    struct stat named {};
    if (::stat(path.c_str(), &named) != 0) return std::nullopt;
    if (const auto what = NotAFileOf(named.st_mode)) throw NotAFileError(path, *what);
    // O_NONBLOCK: should a pipe have taken the file's place meanwhile, the open still does
    // not wait; O_NOCTTY: nor does a terminal become ours.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return std::nullopt;
    struct stat opened {};
    if (::fstat(fd, &opened) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return std::nullopt;
    }
    if (!S_ISREG(opened.st_mode)) {
        ::close(fd);
        if (const auto what = NotAFileOf(opened.st_mode)) throw NotAFileError(path, *what);
        errno = S_ISDIR(opened.st_mode) ? EISDIR : EINVAL;
        return std::nullopt;
    }
    // A regular file never waits; reads go on in the ordinary way.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return InputFile(path, fd, static_cast<std::uint64_t>(opened.st_size));
}

InputFile::InputFile(InputFile&& other) noexcept
    : path_(std::move(other.path_)),
      handle_(std::exchange(other.handle_, -1)),
      size_(other.size_) {}

InputFile& InputFile::operator=(InputFile&& other) noexcept {
    if (this != &other) {
        if (handle_ >= 0) ::close(Descriptor(handle_));
        path_ = std::move(other.path_);
        handle_ = std::exchange(other.handle_, -1);
        size_ = other.size_;
    }
    return *this;
}

InputFile::~InputFile() {
    if (handle_ >= 0) ::close(Descriptor(handle_));
}

std::size_t InputFile::read(char* into, std::size_t count) {
    for (;;) {
        const ssize_t got = ::read(Descriptor(handle_), into, count);
        if (got >= 0) return static_cast<std::size_t>(got);
        if (errno != EINTR) throw messages::Error(FileErrorMessage(kCannotRead, path_, errno));
    }
}

void InputFile::seek(std::uint64_t offset) {
    if (::lseek(Descriptor(handle_), static_cast<off_t>(offset), SEEK_SET) < 0)
        throw messages::Error(FileErrorMessage(kCannotRead, path_, errno));
}

}  // namespace files
