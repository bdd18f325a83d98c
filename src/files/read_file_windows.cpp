// SPDX-License-Identifier: GPL-3.0-or-later
// Reading files on Windows, through the C++ library's streams: no named pipe or device can
// stand under a file name there that a read would wait for, so only a regular file is read.
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "files/read_file.h"
#include "files/system_error_text.h"
#include "files/windows_path.h"

namespace files {
namespace {

std::optional<std::uint64_t> RegularFileSize(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) return std::nullopt;
    return static_cast<std::uint64_t>(size);
}

std::runtime_error TooLarge(const std::string& path) {
    return std::runtime_error(FileTooLargeMessage(path, kLargestReadableFile));
}

// Up to `limit` bytes from the current position; `expected` is what the file says it holds.
std::string ReadUpTo(std::ifstream& file, std::size_t limit, std::uint64_t expected,
                     const std::string& path) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(expected, limit)));
    char buffer[65536];
    while (bytes.size() < limit && file) {
        const std::size_t wanted = std::min(sizeof buffer, limit - bytes.size());
        file.read(buffer, static_cast<std::streamsize>(wanted));
        if (file.bad()) throw std::runtime_error(FileErrorMessage("Cannot read", path, EIO));
        bytes.append(buffer, static_cast<std::size_t>(file.gcount()));
    }
    return bytes;
}

}  // namespace

std::optional<std::string> ReadFileBytes(const std::string& path) {
    const std::filesystem::path name = PathOfUtf8(path);
    const auto size = RegularFileSize(name);
    if (!size) return std::nullopt;
    if (*size > kLargestReadableFile) throw TooLarge(path);
    std::ifstream file(name, std::ios::binary);
    if (!file) return std::nullopt;
    std::string bytes = ReadUpTo(file, kLargestReadableFile + 1, *size, path);
    if (bytes.size() > kLargestReadableFile) throw TooLarge(path);
    return bytes;
}

std::optional<std::string> ReadFileStart(const std::string& path, std::size_t limit) {
    const std::filesystem::path name = PathOfUtf8(path);
    const auto size = RegularFileSize(name);
    if (!size) return std::nullopt;
    std::ifstream file(name, std::ios::binary);
    if (!file) return std::nullopt;
    return ReadUpTo(file, limit, *size, path);
}

}  // namespace files
