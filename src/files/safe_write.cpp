// SPDX-License-Identifier: GPL-3.0-or-later
// The new contents go to a temporary file in the target's folder; only a complete, synced
// file is renamed over the target, so a failed save never leaves a truncated file behind.
// A device, a named pipe or a socket under the name (or at the end of its links) is refused
// before anything is written: a rename would put a file in the place of the system's node.
// A folder that refuses the temporary file, around a target that may be written, gets the
// target written in place instead, with its old bytes kept to be written back on failure.

#include "files/safe_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <optional>
#include <stdexcept>

#include "files/input_file.h"
#include "files/read_file.h"
#include "files/system_error_text.h"
#include "files/write_failure.h"

namespace files {
namespace {

[[noreturn]] void Fail() {
    throw WriteFailure(errno);
}

std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// As many links as the system's own path lookup follows before it gives up.
constexpr int kMostLinksFollowed = 40;

std::string LinkDestination(const std::string& link) {
    char destination[PATH_MAX];
    const ssize_t length = ::readlink(link.c_str(), destination, sizeof destination);
    if (length < 0) Fail();
    std::string named(destination, static_cast<std::size_t>(length));
    if (!named.empty() && named.front() == '/') return named;
    return FolderOf(link) + "/" + named;
}

// The file a save writes: `path`, or the file that the symbolic link `path` names, through
// a chain of links too, also when that file does not exist yet; so the links stay. A chain
// that does not end is an error (ELOOP), and nothing is written.
std::string RealTarget(const std::string& path) {
    std::string current = path;
    for (int followed = 0; followed < kMostLinksFollowed; ++followed) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
        current = LinkDestination(current);
    }
    errno = ELOOP;
    Fail();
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

void WriteReplacing(const std::string& target, std::string_view bytes, const struct stat* old) {
    TemporaryFile temporary = CreateTemporaryBeside(target);
    try {
        FillAndReplace(temporary, target, bytes, old);
    } catch (const WriteFailure&) {
        if (temporary.fd >= 0) ::close(temporary.fd);
        ::unlink(temporary.path.c_str());
        throw;
    }
    SyncFolder(FolderOf(target));
}

// The folder will not take a new file, or will not let one replace the target.
bool FolderRefuses(int error) {
    return error == EACCES || error == EPERM;
}

// Overwrites the open file from its start with `bytes`, cuts it there and flushes it.
void Overwrite(int fd, std::string_view bytes) {
    if (::lseek(fd, 0, SEEK_SET) != 0) Fail();
    WriteAll(fd, bytes);
    if (::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) Fail();
    if (::fsync(fd) != 0) Fail();
}

// Writes the target where it stands, for a folder that refuses new files around a file
// that may be written. The old bytes are kept in memory first and written back should the
// new ones fail; without them (a file we may not read, or too large to keep) the error
// that made the in-place write necessary stands.
void WriteInPlace(const std::string& target, std::string_view bytes, int folderError) {
    std::optional<std::string> oldBytes;
    try {
        oldBytes = ReadFileBytes(target);
    } catch (const std::runtime_error&) {
    }
    if (!oldBytes) throw WriteFailure(folderError);
    const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) Fail();
    try {
        Overwrite(fd, bytes);
    } catch (const WriteFailure&) {
        try {
            Overwrite(fd, *oldBytes);
        } catch (const WriteFailure&) {
            // the first failure is the one to report
        }
        ::close(fd);
        throw;
    }
    if (::close(fd) != 0) Fail();
}

void WriteTarget(const std::string& target, std::string_view bytes) {
    struct stat info {};
    const bool exists = ::stat(target.c_str(), &info) == 0;
    if (exists) CheckTargetWritable(target, info);
    try {
        WriteReplacing(target, bytes, exists ? &info : nullptr);
    } catch (const WriteFailure& failure) {
        if (!exists || !S_ISREG(info.st_mode) || !FolderRefuses(failure.error())) throw;
        WriteInPlace(target, bytes, failure.error());
    }
}

}  // namespace

void WriteFileSafely(const std::string& path, std::string_view bytes) {
    RefuseWhatIsNoFile(path);
    try {
        WriteTarget(RealTarget(path), bytes);
    } catch (const WriteFailure& failure) {
        throw messages::Error(FileErrorMessage(kCannotWrite, path, failure.error()));
    }
}

}  // namespace files
