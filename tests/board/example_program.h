// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The programs in examples/ as the board receives them: the instruction words of their
// code lines.

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace board_test {

inline std::string ReadExample(const std::string& name) {
    std::ifstream file(std::string(KESTRUM_EXAMPLES_DIR) + "/" + name, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The instruction words of the code lines ("0x" and four hexadecimal digits at the start).
inline std::vector<std::uint16_t> Words(const std::string& text) {
    std::vector<std::uint16_t> words;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find("\r\n", at);
        EXPECT_NE(end, std::string::npos) << "every line ends in CR LF";
        if (end == std::string::npos) break;
        std::string_view line(text.data() + at, end - at);
        if (line.substr(0, 2) == "0x") {
            std::uint16_t word = 0;
            auto result = std::from_chars(line.data() + 2, line.data() + 6, word, 16);
            EXPECT_EQ(result.ptr, line.data() + 6) << line;
            words.push_back(word);
        } else {
            EXPECT_EQ(line.substr(0, 14), std::string(14, ' ')) << line;
        }
        at = end + 2;
    }
    return words;
}

inline std::vector<std::uint16_t> ExampleWords(const std::string& name) {
    return Words(ReadExample(name));
}

}  // namespace board_test
