// SPDX-License-Identifier: GPL-3.0-or-later
// The store's file on Windows, through the C++ library: no named pipe or device stands under
// a file name there, and a rename replaces the old file in one step.
#include <filesystem>
#include <fstream>
#include <system_error>

#include "board/program_store.h"
#include "board/store_file.h"

namespace board {

namespace {

// Turns the UTF-8 bytes of a name into a path; a plain std::string would be read in the system's
// narrow encoding instead. The reading, checking and replacing functions below all go through it,
// so they agree on which file a name means.
std::filesystem::path PathOf(const std::string& path) {
    return std::filesystem::path(std::u8string(path.begin(), path.end()));
}

}  // namespace

std::string ReadStoreFileHead(const std::string& path, std::size_t limit) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(PathOf(path), error)) return {};
    std::ifstream file(PathOf(path), std::ios::binary);
    std::string text(limit, '\0');
    file.read(text.data(), static_cast<std::streamsize>(limit));
    // Cuts the zero-filled buffer to what was read: with a limit of 4096, a file of 10 bytes gives
    // 10. A failed open reads 0 bytes and gives an empty text.
    text.resize(static_cast<std::size_t>(file.gcount()));
    return text;
}

std::string StoreFileProblem(const std::string& path) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(PathOf(path), error);
    // Asked before the error, because status() may set one for a missing file too, and a missing
    // file is no problem.
    if (status.type() == std::filesystem::file_type::not_found) return "";
    if (error) return error.message();
    return status.type() == std::filesystem::file_type::regular ? "" : "it is no regular file";
}

bool ReplaceStoreFile(const std::string& path, std::string_view text) {
    const std::filesystem::path target = PathOf(path);
    std::filesystem::path temporary = target;
    temporary += ".new";
    {
        // The inner block closes the stream before the rename, which Windows can refuse for an
        // open file. Truncating clears a leftover from an earlier run.
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(text.data(), static_cast<std::streamsize>(text.size()));
        file.flush();
        if (!file) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, target, error);
    if (!error) return true;
    std::filesystem::remove(temporary, error);
    return false;
}

}  // namespace board
