// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/text_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace std::string_literals;

namespace files {
namespace {

using Lines = std::vector<std::string>;

// Checks how text is cut into lines and put together again. Each SplitCase feeds its bytes to
// SplitTextLines and compares the resulting lines, and its name becomes part of the test's name.
struct SplitCase {
    std::string name;
    std::string bytes;
    Lines lines;
};

class Splitting : public testing::TestWithParam<SplitCase> {};

TEST_P(Splitting, EndsLinesAtCrLfLfOrCr) {
    EXPECT_EQ(SplitTextLines(GetParam().bytes), GetParam().lines);
}

// CR LF counts as one end, but a lone CR or LF also ends a line: "a\r\r\nb" gives "a", an empty
// line and "b". The s suffix keeps the zero byte inside the string.
INSTANTIATE_TEST_SUITE_P(
    LineEnds, Splitting,
    testing::Values(SplitCase{"Empty", "", {""}}, SplitCase{"CrLf", "ab\r\ncd\r\n", {"ab", "cd"}},
                    SplitCase{"LfOnly", "ab\ncd\n", {"ab", "cd"}},
                    SplitCase{"CrOnly", "ab\rcd\r", {"ab", "cd"}},
                    SplitCase{"Mixed", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
                    SplitCase{"NoFinalEnd", "ab\r\ncd", {"ab", "cd"}},
                    SplitCase{"OnlyALineEnd", "\r\n", {""}},
                    SplitCase{"BlankLines", "\r\n\r\n", {"", ""}},
                    SplitCase{"CrBeforeCrLf", "a\r\r\nb", {"a", "", "b"}},
                    SplitCase{"LfCr", "a\n\rb", {"a", "", "b"}},
                    SplitCase{"BytesKept", "\xC2\xB5\t\x00z\r\n"s, {"\xC2\xB5\t\x00z"s}}),
    [](const testing::TestParamInfo<SplitCase>& param) { return param.param.name; });

TEST(JoinTextLines, EveryLineEndsInCrLf) {
    // No lines give no bytes, whereas splitting no bytes gives one empty line.
    EXPECT_EQ(JoinTextLines({}), "");
    EXPECT_EQ(JoinTextLines({"a", "", "\xC2\xB5"}), "a\r\n\r\n\xC2\xB5\r\n");
}

}  // namespace
}  // namespace files
