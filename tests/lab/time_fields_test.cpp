// SPDX-License-Identifier: GPL-3.0-or-later
// The repeat time (Edit21) and the sample interval (Edit10) from their texts, with either
// decimal mark, whatever the locale.

#include "lab/time_fields.h"

#include <gtest/gtest.h>

#include <locale>
#include <string>
#include <vector>

namespace {

// A locale that writes and reads "0,2", as a German user's does.
class CommaDecimals : public std::numpunct<char> {
  protected:
    // Together with the next two overrides this makes a thousand and a half read "1.000,5". A
    // stream in this locale takes that text as a number, yet the table below expects 0 for it: the
    // fields know decimal marks but no thousands separators.
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

class TimeFieldsTest : public testing::TestWithParam<bool> {
  protected:
    // The locale object owns the facet made with new and deletes it with its last copy, so there
    // is no delete here. global() hands back the locale it replaces, which TearDown needs so that
    // later tests don't inherit the comma.
    void SetUp() override {
        previous_ =
            std::locale::global(GetParam() ? std::locale(std::locale::classic(), new CommaDecimals)
                                           : std::locale::classic());
    }
    void TearDown() override { std::locale::global(previous_); }

  private:
    std::locale previous_;
};

TEST_P(TimeFieldsTest, EitherDecimalMarkGivesTheSameTime) {
    struct Case {
        const char* text;
        double seconds;
    };
    // A text counts only if all of it, apart from blanks around it, is one finite decimal number.
    // That is why "0x10", "inf" and "nan" give 0 although strtod reads them, and why "1e400",
    // beyond the range of a double, gives 0 too.
    const std::vector<Case> cases = {
        {"0,2", 0.2},
        {"0.2", 0.2},
        {"1", 1},
        {" 1 ", 1},
        {"\t0,2\r\n", 0.2},
        {"-1", -1},
        {"+0,5", 0.5},
        {",5", 0.5},
        {"5.", 5},
        {"2e-1", 0.2},
        {"2,5E-1", 0.25},
        {"1E3", 1000},
        // No number: 0.
        {"", 0},
        {"  ", 0},
        {"abc", 0},
        {"1,2,3", 0},
        {"1.000,5", 0},
        {"0,2 s", 0},
        {"1 2", 0},
        {"0x10", 0},
        {"e5", 0},
        {"1e", 0},
        {",", 0},
        {"-", 0},
        {"inf", 0},
        {"nan", 0},
        {"1e400", 0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(lab::TimeFieldSeconds(c.text), c.seconds) << '"' << c.text << '"';
}

// RepeatDelay is seconds times 1000. MeasDelay also divides by 50: "0,2" is 200 ms per column, so
// 4 ms per sample.
TEST_P(TimeFieldsTest, RepeatTimeInMillisAndFiftySamplesPerGridColumn) {
    EXPECT_DOUBLE_EQ(lab::RepeatDelay("1"), 1000);
    EXPECT_DOUBLE_EQ(lab::RepeatDelay("0,5"), 500);
    EXPECT_DOUBLE_EQ(lab::RepeatDelay("letters"), 0);
    EXPECT_DOUBLE_EQ(lab::MeasDelay("0,2"), 4);
    EXPECT_DOUBLE_EQ(lab::MeasDelay("0.2"), 4);
    EXPECT_DOUBLE_EQ(lab::MeasDelay("1"), 20);
    EXPECT_DOUBLE_EQ(lab::MeasDelay(""), 0);
}

INSTANTIATE_TEST_SUITE_P(Locales, TimeFieldsTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& param) {
                             return param.param ? "CommaLocale" : "FullStopLocale";
                         });

}  // namespace
