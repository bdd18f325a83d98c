// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/read_file.h"

#include <algorithm>

#include "files/input_file.h"
#include "files/system_error_text.h"

namespace files {
namespace {

messages::Error TooLarge(const std::string& path) {
    return messages::Error(FileTooLargeMessage(path, kLargestReadableFile));
}

// Up to `limit` bytes from the current position.
std::string ReadUpTo(InputFile& file, std::size_t limit) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(file.size(), limit)));
    char buffer[65536];
    while (bytes.size() < limit) {
        const std::size_t got = file.read(buffer, std::min(sizeof buffer, limit - bytes.size()));
        if (got == 0) break;
        bytes.append(buffer, got);
    }
    return bytes;
}

}  // namespace

std::optional<std::string> ReadFileBytes(const std::string& path) {
    std::optional<InputFile> file = InputFile::Open(path);
    if (!file) return std::nullopt;
    if (file->size() > kLargestReadableFile) throw TooLarge(path);
    // One byte more than allowed shows a file that grew while it was read.
    std::string bytes = ReadUpTo(*file, kLargestReadableFile + 1);
    if (bytes.size() > kLargestReadableFile) throw TooLarge(path);
    return bytes;
}

std::optional<std::string> ReadFileStart(const std::string& path, std::size_t limit) {
    std::optional<InputFile> file = InputFile::Open(path);
    if (!file) return std::nullopt;
    return ReadUpTo(*file, limit);
}

}  // namespace files
