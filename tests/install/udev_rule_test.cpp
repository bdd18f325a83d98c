// SPDX-License-Identifier: GPL-3.0-or-later
// The udev rule the package installs against the README's table of USB ids: each id in the
// table has a line that matches it, and no line matches anything else. A line matches a tty
// by its USB vendor and product id, gives the user at the seat access and keeps
// ModemManager away; anything more (another key, a pattern, a GOTO) is refused, since it
// would widen what the rule matches beyond what the README says.

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kRules = std::string(KESTRUM_SOURCE_DIR) + "/src/resources/60-kestrum.rules";
const std::string kReadme = std::string(KESTRUM_SOURCE_DIR) + "/README.md";

std::vector<std::string> LinesOf(const std::string& path) {
    std::ifstream file(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    return lines;
}

// "2e8a:000a"
using UsbId = std::string;

// The id a rule line matches, or nothing when the line is not exactly
//   SUBSYSTEM=="tty", ATTRS{idVendor}=="vvvv", ATTRS{idProduct}=="pppp",
//   TAG+="uaccess", ENV{ID_MM_DEVICE_IGNORE}="1"
// with four lower-case hex digits each (udev compares them as text, patterns included).
std::optional<UsbId> IdMatchedBy(const std::string& line) {
    static const std::regex rule(R"re(SUBSYSTEM=="tty", ATTRS\{idVendor\}=="([0-9a-f]{4})", )re"
                                 R"re(ATTRS\{idProduct\}=="([0-9a-f]{4})", TAG\+="uaccess", )re"
                                 R"re(ENV\{ID_MM_DEVICE_IGNORE\}="1")re");
    std::smatch match;
    if (!std::regex_match(line, match, rule)) return std::nullopt;
    return match[1].str() + ":" + match[2].str();
}

bool IsRuleLine(const std::string& line) {
    const std::size_t first = line.find_first_not_of(" \t");
    return first != std::string::npos && line[first] != '#';
}

// The ids of the README's table under "## Real boards": the last column of each row.
std::vector<UsbId> ReadmeIds() {
    static const std::regex row(R"(\|\s*(\w+)\s*\|.*\|\s*`([0-9a-f]{4}:[0-9a-f]{4})`\s*\|)");
    std::vector<UsbId> ids;
    bool inSection = false;
    for (const std::string& line : LinesOf(kReadme)) {
        if (line.starts_with("## ")) inSection = line == "## Real boards";
        std::smatch match;
        if (inSection && std::regex_match(line, match, row)) ids.push_back(match[2].str());
    }
    return ids;
}

TEST(UdevRule, OnlyExactTtyLinesOfOneIdCount) {
    const std::string good =
        R"(SUBSYSTEM=="tty", ATTRS{idVendor}=="1a86", ATTRS{idProduct}=="7523", )"
        R"(TAG+="uaccess", ENV{ID_MM_DEVICE_IGNORE}="1")";
    EXPECT_EQ(IdMatchedBy(good), "1a86:7523");
    const char* refused[] = {
        // every product of the vendor
        R"(SUBSYSTEM=="tty", ATTRS{idVendor}=="1a86", TAG+="uaccess", ENV{ID_MM_DEVICE_IGNORE}="1")",
        // a pattern
        R"(SUBSYSTEM=="tty", ATTRS{idVendor}=="1a86", ATTRS{idProduct}=="75*", )"
        R"(TAG+="uaccess", ENV{ID_MM_DEVICE_IGNORE}="1")",
        // every subsystem
        R"(ATTRS{idVendor}=="1a86", ATTRS{idProduct}=="7523", TAG+="uaccess", )"
        R"(ENV{ID_MM_DEVICE_IGNORE}="1")",
        // no ModemManager flag
        R"(SUBSYSTEM=="tty", ATTRS{idVendor}=="1a86", ATTRS{idProduct}=="7523", TAG+="uaccess")",
        // a wider right than the seat's
        R"(SUBSYSTEM=="tty", ATTRS{idVendor}=="1a86", ATTRS{idProduct}=="7523", MODE="0666", )"
        R"(ENV{ID_MM_DEVICE_IGNORE}="1")",
    };
    for (const char* line : refused)
        EXPECT_EQ(IdMatchedBy(line), std::nullopt) << line;
}

TEST(UdevRule, MatchesExactlyTheIdsOfTheReadmeTable) {
    const std::vector<UsbId> readme = ReadmeIds();
    ASSERT_FALSE(readme.empty()) << "no table of ids under \"## Real boards\" in " << kReadme;
    std::set<UsbId> ruled;
    std::size_t ruleLines = 0;
    for (const std::string& line : LinesOf(kRules)) {
        if (!IsRuleLine(line)) continue;
        ++ruleLines;
        const std::optional<UsbId> id = IdMatchedBy(line);
        ASSERT_TRUE(id.has_value()) << "a line that matches more than one id: " << line;
        EXPECT_TRUE(ruled.insert(*id).second) << "a second line for " << *id;
    }
    ASSERT_GT(ruleLines, 0U) << "no rule in " << kRules;
    EXPECT_EQ(ruled, std::set<UsbId>(readme.begin(), readme.end()));
}

// The README's table names each of the four boards.
TEST(UdevRule, TableCoversEveryBoard) {
    static const std::regex row(R"(\|\s*(\w+)\s*\|.*\|\s*`[0-9a-f]{4}:[0-9a-f]{4}`\s*\|)");
    std::set<std::string> boards;
    for (const std::string& line : LinesOf(kReadme)) {
        std::smatch match;
        if (std::regex_match(line, match, row)) boards.insert(match[1].str());
    }
    EXPECT_EQ(boards, (std::set<std::string>{"CH32", "Nano", "Pico", "Tiny"}));
}

}  // namespace
