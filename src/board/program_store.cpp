// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/program_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "board/interpreter.h"

namespace board {

namespace {

// Turns a program into lines of decimal text and back. Loading reads a bounded head of the file,
// splits it at newlines and keeps the lines that parse, so a file that cannot be opened gives an
// empty program rather than an error. Saving completes and flushes a temporary file before
// renaming it over the old one.
constexpr std::size_t kMaxFileBytes = 64 * 1024;

bool IsRegularFile(int fd) {
    struct stat info {};
    return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

// Non-blocking, so that a named pipe or a device in the file's place cannot hang the board;
// such a file holds no program.
std::string ReadHead(const std::string& path) {
    std::string text;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return text;
    if (!IsRegularFile(fd)) {
        ::close(fd);
        return text;
    }
    std::array<char, 4096> chunk{};
    // The limit is tested before each read, so the text may end up to 4095 bytes beyond it.
    while (text.size() < kMaxFileBytes) {
        ssize_t n = ::read(fd, chunk.data(), chunk.size());
        if (n <= 0) break;
        text.append(chunk.data(), static_cast<std::size_t>(n));
    }
    ::close(fd);
    return text;
}

// The whole line must be one number that fits 16 bits: "5 \r" gives 5, while "65536", "+5", " 5"
// and an empty line are refused.
bool ParseWord(std::string_view line, std::uint16_t& word) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
        line.remove_suffix(1);
    auto result = std::from_chars(line.data(), line.data() + line.size(), word);
    return result.ec == std::errc{} && result.ptr == line.data() + line.size();
}

bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        // write() may take only part of the text, so the loop goes on with the rest.
        ssize_t n = ::write(fd, text.data(), text.size());
        if (n <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

std::string WordLines(std::span<const std::uint16_t> words) {
    std::string text;
    // The longest word, 65535, needs five digits, so to_chars() cannot run out of room.
    std::array<char, 8> digits{};
    for (std::uint16_t word : words) {
        auto result = std::to_chars(digits.data(), digits.data() + digits.size(), word);
        text.append(digits.data(), result.ptr);
        text += '\n';
    }
    return text;
}

}  // namespace

std::vector<std::uint16_t> FileProgramStore::load() {
    std::vector<std::uint16_t> words;
    std::string content = ReadHead(path_);
    std::string_view text = content;
    while (!text.empty() && words.size() < Interpreter::kProgramSize) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without a newline is still parsed; emptying the text then ends the loop.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        std::uint16_t word = 0;
        if (ParseWord(line, word)) words.push_back(word);
    }
    return words;
}

std::string StoreFileProblem(const std::string& path) {
    struct stat info {};
    // A missing file is no problem, since save() creates it.
    if (::stat(path.c_str(), &info) != 0) return errno == ENOENT ? "" : std::strerror(errno);
    return S_ISREG(info.st_mode) ? "" : "it is no regular file";
}

bool FileProgramStore::save(std::span<const std::uint16_t> words) {
    if (!StoreFileProblem(path_).empty()) return false;  // never replaces a pipe or a folder
    // The temporary file sits in the same folder because rename() cannot cross file systems.
    // mkstemp() writes the name it chose into temp, which the rename and the cleanup then use.
    std::string temp = path_ + ".XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0) return false;
    bool ok = WriteAll(fd, WordLines(words)) && ::fsync(fd) == 0;
    // close() stands first so that the descriptor is released even when writing failed.
    ok = ::close(fd) == 0 && ok;
    if (ok && std::rename(temp.c_str(), path_.c_str()) == 0) return true;
    ::unlink(temp.c_str());
    return false;
}

}  // namespace board
