// The new contents go to a temporary file in the target's folder; only a complete, synced
// file is renamed over the target, so a failed save never leaves a truncated file behind.

#include "files/safe_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <stdexcept>

#include "files/system_error_text.h"

namespace files {
namespace {

class WriteFailure {
  public:
    explicit WriteFailure(int error) : error_(error) {}
    int error() const { return error_; }

  private:
    int error_;
};

[[noreturn]] void Fail() {
    throw WriteFailure(errno);
}

// A symbolic link is followed, so that the link stays and the file it names is replaced.
std::string RealTarget(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) == nullptr) return path;
    return resolved;
}

std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// What a direct overwrite would have been refused for: a folder, or a file we may not write.
void CheckTargetWritable(const std::string& target, const struct stat& info) {
    if (S_ISDIR(info.st_mode)) {
        errno = EISDIR;
        Fail();
    }
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) Fail();
}

struct TemporaryFile {
    std::string path;
    int fd = -1;
};

TemporaryFile CreateTemporaryBeside(const std::string& target) {
    // A short name of its own, so that a target name near the length limit still works.
    const std::string stem = FolderOf(target) + "/.kestrum-save-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        TemporaryFile temporary;
        temporary.path = stem + std::to_string(::getpid()) + "-" + std::to_string(attempt) + ".tmp";
        temporary.fd =
            ::open(temporary.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (temporary.fd >= 0) return temporary;
        if (errno != EEXIST) Fail();
    }
    errno = EEXIST;
    Fail();
}

void WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            Fail();
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;  // the rename has happened; a folder sync is best effort
    ::fsync(fd);
    ::close(fd);
}

void FillAndReplace(TemporaryFile& temporary, const std::string& target, std::string_view bytes,
                    const struct stat* old) {
    WriteAll(temporary.fd, bytes);
    if (old != nullptr && ::fchmod(temporary.fd, old->st_mode & 07777) != 0) Fail();
    if (::fsync(temporary.fd) != 0) Fail();
    const int fd = temporary.fd;
    temporary.fd = -1;
    if (::close(fd) != 0) Fail();
    if (::rename(temporary.path.c_str(), target.c_str()) != 0) Fail();
}

void WriteReplacing(const std::string& target, std::string_view bytes) {
    struct stat info {};
    const bool exists = ::stat(target.c_str(), &info) == 0;
    if (exists) CheckTargetWritable(target, info);
    TemporaryFile temporary = CreateTemporaryBeside(target);
    try {
        FillAndReplace(temporary, target, bytes, exists ? &info : nullptr);
    } catch (const WriteFailure&) {
        if (temporary.fd >= 0) ::close(temporary.fd);
        ::unlink(temporary.path.c_str());
        throw;
    }
    SyncFolder(FolderOf(target));
}

}  // namespace

void WriteFileSafely(const std::string& path, std::string_view bytes) {
    try {
        WriteReplacing(RealTarget(path), bytes);
    } catch (const WriteFailure& failure) {
        throw std::runtime_error(FileErrorMessage("Cannot write", path, failure.error()));
    }
}

}  // namespace files
