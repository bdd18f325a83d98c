#include "files/read_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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
std::optional<std::size_t> RegularFileSize(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    return static_cast<std::size_t>(info.st_size);
}

}  // namespace

std::optional<std::string> ReadFileBytes(const std::string& path) {
    // Non-blocking, so that a named pipe without a writer cannot hang the window.
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (file.get() < 0) return std::nullopt;
    const auto size = RegularFileSize(file.get());
    if (!size) return std::nullopt;
    std::string bytes;
    bytes.reserve(*size);
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
        if (got == 0) return bytes;
        if (got < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error(FileErrorMessage("Cannot read", path, errno));
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

}  // namespace files
