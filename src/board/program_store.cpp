// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/program_store.h"

#include <array>
#include <charconv>
#include <string_view>

#include "board/interpreter.h"
#include "board/store_file.h"

namespace board {

namespace {

// Turns a program into lines of decimal text and back. Loading reads a bounded head of the file,
// splits it at newlines and keeps the lines that parse, so a file that cannot be opened gives an
// empty program rather than an error. Saving completes and flushes a temporary file before
// renaming it over the old one.
constexpr std::size_t kMaxFileBytes = 64 * 1024;

// The whole line must be one number that fits 16 bits: "5 \r" gives 5, while "65536", "+5", " 5"
// and an empty line are refused.
bool ParseWord(std::string_view line, std::uint16_t& word) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
        line.remove_suffix(1);
    auto result = std::from_chars(line.data(), line.data() + line.size(), word);
    return result.ec == std::errc{} && result.ptr == line.data() + line.size();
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
    std::string content = ReadStoreFileHead(path_, kMaxFileBytes);
    std::string_view text = content;
    while (!text.empty() && words.size() < Interpreter::kProgramSize) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        std::uint16_t word = 0;
        if (ParseWord(line, word)) words.push_back(word);
    }
    return words;
}

bool FileProgramStore::save(std::span<const std::uint16_t> words) {
    if (!StoreFileProblem(path_).empty()) return false;  // never replaces a pipe or a folder
    return ReplaceStoreFile(path_, WordLines(words));
}

}  // namespace board
