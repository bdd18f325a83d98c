// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/store_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "board/program_store.h"

namespace board {

namespace {

// Reads and replaces the store's file through POSIX calls. Reading checks the opened descriptor
// rather than the path, so the file checked is the file read. Replacing goes through a temporary
// file, so a reader of the path finds either the old text or the new one.
bool IsRegularFile(int fd) {
    struct stat info {};
    return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        // write() may take only part of the text; the loop goes on with the rest.
        ssize_t n = ::write(fd, text.data(), text.size());
        if (n <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

// Non-blocking and never taking a terminal as ours, so that a named pipe or a device in the
// file's place cannot hang the board; such a file holds no program.
std::string ReadStoreFileHead(const std::string& path, std::size_t limit) {
    std::string text;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return text;
    if (!IsRegularFile(fd)) {
        ::close(fd);
        return text;
    }
    std::array<char, 4096> chunk{};
    while (text.size() < limit) {
        ssize_t n = ::read(fd, chunk.data(), chunk.size());
        if (n <= 0) break;
        text.append(chunk.data(), static_cast<std::size_t>(n));
    }
    ::close(fd);
    return text;
}

std::string StoreFileProblem(const std::string& path) {
    struct stat info {};
    // A missing file is no problem, because ReplaceStoreFile() creates it.
    if (::stat(path.c_str(), &info) != 0) return errno == ENOENT ? "" : std::strerror(errno);
    return S_ISREG(info.st_mode) ? "" : "it is no regular file";
}

bool ReplaceStoreFile(const std::string& path, std::string_view text) {
    // The same directory means the same file system, which rename() needs.
    std::string temp = path + ".XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0) return false;
    // The text must reach the disk before the rename, or a crash could leave the new name on an
    // incomplete file.
    bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
    // close() stands first so that it runs even when writing failed.
    ok = ::close(fd) == 0 && ok;
    if (ok && std::rename(temp.c_str(), path.c_str()) == 0) return true;
    ::unlink(temp.c_str());
    return false;
}

}  // namespace board
