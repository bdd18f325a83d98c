// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/command_cases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace cli_test {

// Holds the command table, the board's replies and the sample files, and turns what a board
// received or the tool printed into values a test can compare. CliSends() runs one command through
// ArrivalsDuring(), which notes how many bytes the board already had, acts, waits for a quiet line
// and returns only the later ones. Bytes() and CrTimes() then read such arrivals,
// MedianGapMillis() takes the times, and Lines() and Numbers() cut printed text for
// CountingProblem().
std::vector<Arrival> ArrivalsDuring(BoardPeer& board, const std::function<void()>& act) {
    const std::size_t before = board.arrivals().size();
    act();
    EXPECT_TRUE(board.waitForQuiet(kQuiet, kWithin));
    const auto all = board.arrivals();
    return {all.begin() + static_cast<std::ptrdiff_t>(before), all.end()};
}

std::vector<Arrival> CliSends(BoardPeer& board, const std::string& port,
                              const std::vector<std::string>& arguments, const Launch& launch,
                              CliResult& result) {
    std::vector<std::string> full{"--port", port};
    full.insert(full.end(), arguments.begin(), arguments.end());
    return ArrivalsDuring(board, [&] { result = RunCli(full, {}, kWithin, launch); });
}

void AnswerRequests(BoardPeer& board) {
    // The values all differ, so a reply credited to the wrong name shows; the "read" case in
    // CommandCases() expects them in this order, from A=17 to Pin=129.
    const char* replies[][2] = {{"A", "17\r"},  {"B", "0\r"},  {"C", "255\r"}, {"D", "3\r"},
                                {"E", "200\r"}, {"F", "12\r"}, {"G", "99\r"},  {"H", "129\r"}};
    for (const auto& reply : replies)
        board.answer(reply[0][0], reply[1]);
}

std::vector<CommandCase> CommandCases(const std::string& dataFile) {
    // The spellings vary (b=0b11, C=-5, D=300, ad0), while read prints the names in one fixed
    // form: ad0 comes back as AD0.
    return {
        {"stop", {"stop"}, ""},
        {"go", {"go"}, ""},
        {"set A", {"set", "A=0x1F"}, ""},
        {"set B C D", {"set", "b=0b11", "C=-5", "D=300"}, ""},
        {"set port",
         {"set", "Pout=0x5A", "PDIR=255", "Pullup=15", "Pulldown=2", "PWM1=128", "pwm2=7"},
         ""},
        {"read",
         {"read", "A", "B", "C", "D", "ad0", "AD1", "AD2", "Pin"},
         "A=17\nB=0\nC=255\nD=3\nAD0=200\nAD1=12\nAD2=99\nPin=129\n"},
        {"wave sin", {"wave", "sin"}, ""},
        {"wave rect", {"wave", "rect"}, ""},
        {"wave tri", {"wave", "tri"}, ""},
        {"wave file", {"wave", dataFile}, ""},
    };
}

std::string ProgramText() {
    std::string text = "              L1:\r\n";
    for (int i = 0; i < 40; ++i)
        text += "0x28" + std::string(i % 2 == 0 ? "00" : "01") + "  A = A + 1\r\n";
    return text + "0x2000  Goto L1:\r\n";
}

std::string RampText() {
    std::string text;
    // 7 shares no factor with 256, so each value from 0 to 255 comes once: 0, 7, ... 252, then 259
    // % 256 = 3.
    for (int i = 0; i < 256; ++i)
        text += std::to_string((i * 7) % 256) + "\r\n";
    return text;
}

std::string Bytes(const std::vector<Arrival>& arrivals) {
    std::string bytes;
    for (const Arrival& arrival : arrivals)
        bytes += arrival.byte;
    return bytes;
}

std::vector<Clock::time_point> CrTimes(const std::vector<Arrival>& arrivals) {
    std::vector<Clock::time_point> times;
    for (const Arrival& arrival : arrivals)
        if (arrival.byte == '\r') times.push_back(arrival.at);
    return times;
}

double MedianGapMillis(const std::vector<Clock::time_point>& times) {
    std::vector<double> gaps;
    // CRs at 0, 50, 60, 72 and 82 ms give gaps of 10, 12 and 10: the 50 after the header is
    // skipped, and fewer than three CRs leave no gap.
    for (std::size_t i = 2; i < times.size(); ++i)  // from word to word: the header left out
        gaps.push_back(MillisBetween(times[i - 1], times[i]));
    return MedianOf(gaps);
}

double MedianOf(std::vector<double> values) {
    if (values.empty()) return -1;
    // Only the middle element is sure to be in its sorted place; with an even count that is the
    // upper one, so {1, 2, 3, 4} gives 3.
    std::nth_element(values.begin(),
                     values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string::npos) break;  // a line still being written
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::vector<int> Numbers(const std::string& text) {
    std::vector<int> numbers;
    for (const std::string& line : Lines(text)) {
        // A line with a sign, a blank or a CR left at its end is no number here and is passed
        // over.
        if (!line.empty() && line.find_first_not_of("0123456789") == std::string::npos)
            numbers.push_back(std::stoi(line));
    }
    return numbers;
}

std::vector<std::string> SimCounterArguments() {
    return {
        "--port",    "SIM",       "run", std::string(KESTRUM_SOURCE_DIR) + "/examples/counter.pbas",
        "--monitor", "--seconds", "3"};
}

std::string CountingProblem(const std::string& out) {
    const std::vector<int> counted = Numbers(out);
    if (counted.size() < 10) return "only " + std::to_string(counted.size()) + " numbers";
    // Numbers() drops other lines silently, so a difference between the two counts is what gives
    // them away.
    if (Lines(out).size() != counted.size()) return "lines that are no numbers";
    for (std::size_t i = 1; i < counted.size(); ++i)
        if (counted[i] != counted[i - 1] + 1)
            return "a gap after " + std::to_string(counted[i - 1]);
    return "";
}

std::vector<double> StepsOfCsvTimes(const std::string& csv) {
    std::vector<double> times;
    std::istringstream lines(csv);
    std::string line;
    std::getline(lines, line);  // the header
    while (std::getline(lines, line))
        times.push_back(std::stod(line.substr(0, line.find(','))));
    std::vector<double> steps;
    for (std::size_t i = 1; i < times.size(); ++i)
        steps.push_back(times[i] - times[i - 1]);
    return steps;
}

}  // namespace cli_test
