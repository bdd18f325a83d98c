// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/recording_output_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

#include "files/input_file.h"
#include "files/system_error_text.h"

namespace files {
namespace {

int Descriptor(long long handle) {
    return static_cast<int>(handle);
}

// Why the file at `path` is no longer the one the descriptor writes, or may no longer be
// written: 0 while all is well.
int WhyTheFileIsGone(int fd, const std::string& path) {
    struct stat open {};
    struct stat named {};
    if (fstat(fd, &open) != 0) return errno;
    if (stat(path.c_str(), &named) != 0) return errno;  // the file or its folder removed
    if (named.st_dev != open.st_dev || named.st_ino != open.st_ino) return ENOENT;
    if ((named.st_mode & S_IWUSR) == 0) return EACCES;  // made read-only meanwhile
    return 0;
}

[[noreturn]] void FailToOpen(const std::string& path, int error) {
    throw messages::Error(FileErrorMessage(kCannotWrite, path, error));
}

bool IsNamedPipe(const std::string& path) {
    struct stat named {};
    return ::stat(path.c_str(), &named) == 0 && S_ISFIFO(named.st_mode);
}

// Opens the file for writing without emptying it yet and without waiting, so that what
// stands under the name can be looked at first; then empties a regular file.
int OpenEmptied(const std::string& path, bool pipeAllowed) {
    if (!(pipeAllowed && IsNamedPipe(path))) RefuseWhatIsNoFile(path);
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0666);
    if (fd < 0) FailToOpen(path, errno);
    struct stat opened {};
    if (::fstat(fd, &opened) != 0) {
        const int error = errno;
        ::close(fd);
        FailToOpen(path, error);
    }
    if (!S_ISREG(opened.st_mode) && !(pipeAllowed && S_ISFIFO(opened.st_mode))) {
        ::close(fd);
        RefuseWhatIsNoFile(path);  // something took the file's place meanwhile
        FailToOpen(path, EINVAL);
    }
    if (S_ISREG(opened.st_mode) && ::ftruncate(fd, 0) != 0) {
        const int error = errno;
        ::close(fd);
        FailToOpen(path, error);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

}  // namespace

RecordingOutputFile::RecordingOutputFile(const std::string& path, bool pipeAllowed)
    : path_(path), handle_(OpenEmptied(path, pipeAllowed)) {}

RecordingOutputFile::~RecordingOutputFile() {
    ::close(Descriptor(handle_));
}

std::size_t RecordingOutputFile::write(std::string_view bytes, int& error) {
    std::size_t written = 0;
    error = 0;
    while (written < bytes.size()) {
        const ssize_t n =
            ::write(Descriptor(handle_), bytes.data() + written, bytes.size() - written);
        if (n > 0) {
            written += static_cast<std::size_t>(n);
        } else if (n == 0 || errno != EINTR) {
            error = n == 0 ? EIO : errno;
            break;
        }
    }
    return written;
}

void RecordingOutputFile::cutTo(long long size) {
    if (ftruncate(Descriptor(handle_), size) == 0) lseek(Descriptor(handle_), size, SEEK_SET);
}

int RecordingOutputFile::flushToDisk() {
    if (fdatasync(Descriptor(handle_)) != 0 && errno != EINVAL) return errno;
    return WhyTheFileIsGone(Descriptor(handle_), path_);
}

std::FILE* OpenLogFile(const std::string& path) {
    return std::fopen(path.c_str(), "wb");
}

void KeepBrokenPipesFromEndingTheProgram() {
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
}

}  // namespace files
