// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/data_file.h"

#include <gtest/gtest.h>

#include <string>

#include "editor/number_notation.h"
#include "file_helpers.h"

namespace files {
namespace {

using testing_support::ReadBytes;
using testing_support::TempFolder;
using testing_support::WriteBytes;

// Checks how a table of 256 byte values is saved as decimal lines and loaded back from text. The
// fixture fills its table with 99, a marker that shows which entries a load left alone; Load
// writes the given bytes to a file, loads that file over the table and returns a copy. Tests that
// expect an error or a failed load call LoadDataFile themselves and then look at the same table.
editor::DataTable Filled(std::uint8_t value) {
    editor::DataTable table;
    table.fill(value);
    return table;
}

// Lines holding from, from+1, ... each ended by CR LF.
std::string CountingLines(int from, int count) {
    std::string text;
    for (int i = from; i < from + count; ++i)
        text += std::to_string(i) + "\r\n";
    return text;
}

std::string Repeated(const std::string& text, int times) {
    std::string result;
    for (int i = 0; i < times; ++i)
        result += text;
    return result;
}

class DataFile : public testing::Test {
  protected:
    editor::DataTable Load(const std::string& bytes) {
        WriteBytes(folder / "in.dat", bytes);
        EXPECT_TRUE(LoadDataFile(folder / "in.dat", table));
        return table;
    }
    TempFolder folder;
    editor::DataTable table = Filled(99);
};

TEST_F(DataFile, SaveWrites256DecimalLines) {
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i] = static_cast<std::uint8_t>(i);
    WriteDataFile(folder / "ramp.dat", table);
    EXPECT_EQ(ReadBytes(folder / "ramp.dat"), CountingLines(0, 256));
    table = Filled(0);
    table[1] = 7;
    table[2] = 100;
    table[255] = 255;
    // Entries 3 to 254 are the 252 zeros: 3 lines before them and 1 after make 256.
    EXPECT_EQ(DataFileText(table), "0\r\n7\r\n100\r\n" + Repeated("0\r\n", 252) + "255\r\n");
}

TEST_F(DataFile, RoundTripKeepsEveryValue) {
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i] = static_cast<std::uint8_t>(i * 37 + 5);
    const editor::DataTable saved = table;
    WriteDataFile(folder / "values.dat", table);
    table = Filled(0);
    ASSERT_TRUE(LoadDataFile(folder / "values.dat", table));
    EXPECT_EQ(table, saved);
}

TEST_F(DataFile, TenLinesChangeTheFirstTenEntriesOnly) {
    const editor::DataTable loaded = Load(CountingLines(1, 10));
    for (std::size_t i = 0; i < 10; ++i)
        EXPECT_EQ(loaded[i], i + 1);
    for (std::size_t i = 10; i < 256; ++i)
        EXPECT_EQ(loaded[i], 99) << i;
}

TEST_F(DataFile, LinesAfterThe256thAreIgnored) {
    const editor::DataTable loaded = Load(CountingLines(1, 300));
    for (std::size_t i = 0; i < 256; ++i)
        EXPECT_EQ(loaded[i], (i + 1) & 0xFF) << i;
}

TEST_F(DataFile, EveryNotationStoresItsLowEightBits) {
    const editor::DataTable loaded =
        Load("300\r\n0x1F\r\n0b101\r\nabc\r\n-1\r\n0xFFFF\r\n 12\r\n12 \r\n\r\n$80\n7");
    // 300 is 256 + 44, so 44 is stored; -1 and 0xFFFF both end in 255. A leading space is
    // accepted, while "abc", "12 " and the empty line give 0. The last line counts without a line
    // end.
    const std::uint8_t expected[] = {44, 31, 5, 0, 255, 255, 12, 0, 0, 128, 7};
    for (std::size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(loaded[i], expected[i]) << i;
    EXPECT_EQ(loaded[std::size(expected)], 99);
}

TEST_F(DataFile, AnEmptyFileSetsEntryZeroToZero) {
    const editor::DataTable loaded = Load("");
    // Empty content counts as one empty line, which stores 0.
    EXPECT_EQ(loaded[0], 0);
    EXPECT_EQ(loaded[1], 99);
}

TEST_F(DataFile, ABadHexLineStopsTheLoadAndKeepsWhatWasStored) {
    WriteBytes(folder / "bad.dat", "1\r\n2\r\n3\r\n0x1G\r\n5\r\n");
    try {
        LoadDataFile(folder / "bad.dat", table);
        FAIL() << "no ConversionError";
    } catch (const editor::ConversionError& error) {
        // The message shows the 0x prefix as $.
        EXPECT_STREQ(error.what(), "\"$1G\" is an invalid integer");
    }
    EXPECT_EQ(table[0], 1);
    EXPECT_EQ(table[2], 3);
    EXPECT_EQ(table[3], 99);
    EXPECT_EQ(table[4], 99);
}

TEST_F(DataFile, AMegabyteBadLineIsQuotedByItsFirstFortyCharacters) {
    WriteBytes(folder / "huge.dat", "7\r\n0x" + std::string(1'000'000, 'f') + "\r\n");
    try {
        LoadDataFile(folder / "huge.dat", table);
        FAIL() << "no ConversionError";
    } catch (const editor::ConversionError& error) {
        // The quoted part is 40 characters: the $ and 39 digits, in upper case.
        EXPECT_EQ(std::string(error.what()),
                  "\"$" + std::string(39, 'F') + "...\" is an invalid integer");
    }
    EXPECT_EQ(table[0], 7);
    EXPECT_EQ(table[1], 99);
}

TEST_F(DataFile, AFileThatDoesNotOpenChangesNothing) {
    EXPECT_FALSE(LoadDataFile(folder / "missing.dat", table));
    EXPECT_FALSE(LoadDataFile(folder.path(), table));
    EXPECT_EQ(table, Filled(99));
}

}  // namespace
}  // namespace files
