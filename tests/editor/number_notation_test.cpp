// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/number_notation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace editor {
namespace {

// Pins how typed text becomes a 32-bit number and back to two hex digits. ParseNumber picks a path
// by prefix: "0x" goes to a strict hex reading that raises on bad digits, "0b" to a tolerant
// binary reading, and other text to the integer reading, where invalid input counts as 0.
// IntegerFromText raises for the same invalid text, and TryIntegerFromText reports it by its
// return value.
struct NumberCase {
    std::string text;
    std::int32_t value;
};

std::ostream& operator<<(std::ostream& out, const NumberCase& c) {
    return out << '"' << c.text << "\" -> " << c.value;
}

class ParseNumberValue : public testing::TestWithParam<NumberCase> {};

TEST_P(ParseNumberValue, GivesTheNumber) {
    EXPECT_EQ(ParseNumber(GetParam().text), GetParam().value);
}

// Eight significant digits fill the 32 bits and are taken as two's complement, so 0xFFFFFFFF is
// -1. A bare prefix counts as 0 rather than as an error.
INSTANTIATE_TEST_SUITE_P(
    HexNotation, ParseNumberValue,
    testing::Values(NumberCase{"0xff", 255}, NumberCase{"0XFF", 255}, NumberCase{"0xFf", 255},
                    NumberCase{"0x100", 256}, NumberCase{"0xFFFFFFFF", -1},
                    NumberCase{"0x80000000", INT32_MIN}, NumberCase{"0x7FFFFFFF", INT32_MAX},
                    NumberCase{"0x000000001F", 31},  // leading zeros are not significant
                    NumberCase{"0x", 0}, NumberCase{"0X", 0}));

// A character other than "1" still shifts the value and adds a zero bit: "12" is read as 10 and
// gives 2, and "x1a1" as 0101 and gives 5.
INSTANTIATE_TEST_SUITE_P(
    BinaryNotation, ParseNumberValue,
    testing::Values(NumberCase{"0b11111111", 255}, NumberCase{"0B101", 5}, NumberCase{"0b12", 2},
                    NumberCase{"0b1 1", 5}, NumberCase{"0bx1a1", 5},
                    NumberCase{"0b" + std::string(33, '1'), -1},
                    NumberCase{"0b1" + std::string(32, '0'), 0},  // only the last 32 count
                    NumberCase{"0b1" + std::string(31, '0'), INT32_MIN}, NumberCase{"0b", 0},
                    NumberCase{"0B", 0}));

// Leading blanks, then a sign, then a base prefix are accepted: "$" or "x" for hex, "%" for
// binary, "&" for octal. The sign applies after the 32-bit reading, so "-$FFFFFFFF" negates -1 and
// gives 1. "-0x10" does not begin with "0x" and therefore takes this path.
INSTANTIATE_TEST_SUITE_P(
    IntegerText, ParseNumberValue,
    testing::Values(NumberCase{"255", 255}, NumberCase{"-1", -1}, NumberCase{"$FF", 255},
                    NumberCase{"$ff", 255}, NumberCase{"$1F", 31}, NumberCase{"x1F", 31},
                    NumberCase{"X1f", 31}, NumberCase{"%101", 5}, NumberCase{"&17", 15},
                    NumberCase{"  -12", -12}, NumberCase{"\t 9", 9}, NumberCase{"+7", 7},
                    NumberCase{"-$FF", -255}, NumberCase{"-0x10", -16}, NumberCase{"-$FFFFFFFF", 1},
                    NumberCase{"$FFFFFFFF", -1}, NumberCase{"0", 0}, NumberCase{"007", 7},
                    NumberCase{"2147483647", INT32_MAX}, NumberCase{"-2147483648", INT32_MIN},
                    NumberCase{"%" + std::string(32, '1'), -1}, NumberCase{"&37777777777", -1}));

// Blanks are allowed in front but not behind or after the sign. Overflow also gives 0 here:
// "$100000000" is 0, whereas "0x100000000" raises.
INSTANTIATE_TEST_SUITE_P(
    NoNumberGivesZero, ParseNumberValue,
    testing::Values(NumberCase{"12 ", 0}, NumberCase{"1e3", 0}, NumberCase{"abc", 0},
                    NumberCase{"", 0}, NumberCase{" ", 0}, NumberCase{"-", 0}, NumberCase{"$", 0},
                    NumberCase{"%", 0}, NumberCase{"&8", 0}, NumberCase{"%2", 0},
                    NumberCase{"2147483648", 0}, NumberCase{"+2147483648", 0},
                    NumberCase{"-2147483649", 0}, NumberCase{"99999999999999999999", 0},
                    NumberCase{"$100000000", 0}, NumberCase{"%1" + std::string(32, '0'), 0},
                    NumberCase{"- 5", 0}, NumberCase{"5-", 0}, NumberCase{"1,5", 0},
                    NumberCase{"\xC2\xB5", 0}, NumberCase{"$$1", 0}));

// Leading zeros cannot overflow, so the length alone decides: 255 bytes give 7, 256 bytes give 0.
TEST(ParseNumber, TextsLongerThan255BytesAreNoNumber) {
    const std::string digits254 = std::string(254, '0');
    EXPECT_EQ(ParseNumber(digits254 + "7"), 7);
    EXPECT_EQ(ParseNumber(digits254 + "07"), 0);
}

struct ErrorCase {
    std::string text;
    std::string message;
};

class ParseNumberError : public testing::TestWithParam<ErrorCase> {};

TEST_P(ParseNumberError, RaisesConversionErrorNamingDollarAndTheUpperCasedDigits) {
    try {
        ParseNumber(GetParam().text);
        FAIL() << "no ConversionError for " << GetParam().text;
    } catch (const ConversionError& error) {
        EXPECT_EQ(std::string(error.what()), GetParam().message);
    }
}

// The digits are quoted with "$" in place of "0x". Upper-casing affects ASCII letters only, so the
// two bytes of the micro sign pass through unchanged.
INSTANTIATE_TEST_SUITE_P(
    BadHex, ParseNumberError,
    testing::Values(ErrorCase{"0x100000000", "\"$100000000\" is an invalid integer"},
                    ErrorCase{"0xG1", "\"$G1\" is an invalid integer"},
                    ErrorCase{"0xg1", "\"$G1\" is an invalid integer"},
                    ErrorCase{"0x-1", "\"$-1\" is an invalid integer"},
                    ErrorCase{"0x 1", "\"$ 1\" is an invalid integer"},
                    ErrorCase{"0x1f ", "\"$1F \" is an invalid integer"},
                    ErrorCase{"0x0x1", "\"$0X1\" is an invalid integer"},
                    ErrorCase{"0xab\xC2\xB5", "\"$AB\xC2\xB5\" is an invalid integer"}));

// Here the text is quoted untouched, with its trailing blank and its case. "0b101" is refused
// because the "0b" notation belongs to ParseNumber.
TEST(IntegerFromText, RaisesWithTheTextAsGiven) {
    EXPECT_EQ(IntegerFromText("0x3"), 3);
    EXPECT_EQ(IntegerFromText(" -$10"), -16);
    try {
        IntegerFromText("abc ");
        FAIL() << "no ConversionError";
    } catch (const ConversionError& error) {
        EXPECT_STREQ(error.what(), "\"abc \" is an invalid integer");
    }
    EXPECT_THROW(IntegerFromText(""), ConversionError);
    EXPECT_THROW(IntegerFromText("0b101"), ConversionError);
    EXPECT_THROW(IntegerFromText("2147483648"), ConversionError);
}

// Returns a fixed text when nothing is thrown, so a missing exception fails the comparison. The
// message is copied into the string before the exception object ends.
std::string ConversionMessage(const std::string& text) {
    try {
        ParseNumber(text);
    } catch (const ConversionError& error) {
        return error.what();
    }
    return "no ConversionError";
}

TEST(ConversionError, QuotesAtMostTheFirst40CharactersOfALongText) {
    const std::string digits39(39, '7');
    // "$" and 39 digits are 40 characters: quoted whole.
    EXPECT_EQ(ConversionMessage("0x" + digits39), "\"$" + digits39 + "\" is an invalid integer");
    // With "$" this makes 41 characters, so the last digit is dropped and "..." follows the first
    // 40.
    EXPECT_EQ(ConversionMessage("0x" + digits39 + "8"),
              "\"$" + digits39 + "...\" is an invalid integer");
    const std::string megabyte = "0x" + std::string(1'000'000, 'a');
    EXPECT_EQ(ConversionMessage(megabyte),
              "\"$" + std::string(39, 'A') + "...\" is an invalid integer");
    // Characters, not bytes: a two-byte "µ" is never split.
    std::string micros;
    for (int i = 0; i < 45; ++i)
        micros += "\xC2\xB5";
    // "$" and 39 micro signs make 40 characters; the signs take 78 bytes, which is where substr
    // cuts.
    EXPECT_EQ(ConversionMessage("0x" + micros),
              "\"$" + micros.substr(0, 78) + "...\" is an invalid integer");
    try {
        IntegerFromText(std::string(100, 'z'));
        FAIL() << "no ConversionError";
    } catch (const ConversionError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "\"" + std::string(40, 'z') + "...\" is an invalid integer");
    }
}

// 99 is set before each call, so a value left untouched would be noticed.
TEST(TryIntegerFromText, ValueIsZeroWheneverTheTextIsInvalid) {
    std::int32_t value = 99;
    EXPECT_FALSE(TryIntegerFromText("12 ", value));
    EXPECT_EQ(value, 0);
    value = 99;
    EXPECT_TRUE(TryIntegerFromText("-0X1f", value));
    EXPECT_EQ(value, -31);
}

TEST(BinaryTextToInt, ShiftsWithin32BitsAndCountsOnlyOnes) {
    EXPECT_EQ(BinaryTextToInt(""), 0u);
    EXPECT_EQ(BinaryTextToInt("101"), 5u);
    EXPECT_EQ(BinaryTextToInt("1a2 1"), 0b10001u);
    EXPECT_EQ(BinaryTextToInt(std::string(32, '1')), 0xFFFFFFFFu);
    // Of these 33 digits the first is shifted out; the remaining 1, thirty zeros and 1 give
    // 0x80000001.
    EXPECT_EQ(BinaryTextToInt("11" + std::string(30, '0') + "1"), 0x80000001u);
}

// Higher bits are dropped and negative numbers count in two's complement, so -1 gives FF. The
// INT64_MIN case shows that a full 64-bit argument is accepted.
TEST(HexByte, LowEightBitsAsTwoUpperCaseDigits) {
    EXPECT_EQ(HexByte(0), "00");
    EXPECT_EQ(HexByte(10), "0A");
    EXPECT_EQ(HexByte(255), "FF");
    EXPECT_EQ(HexByte(256), "00");
    EXPECT_EQ(HexByte(-1), "FF");
    EXPECT_EQ(HexByte(0x1FF), "FF");
    EXPECT_EQ(HexByte(INT64_MIN + 0xAB), "AB");
}

}  // namespace
}  // namespace editor
