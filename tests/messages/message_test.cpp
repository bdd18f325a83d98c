// SPDX-License-Identifier: GPL-3.0-or-later
// A message's English text: its pattern with each %n filled in once by its argument, the
// messages among the arguments in turn; and what an exception carries.

#include "messages/message.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using messages::Message;

constexpr messages::Pattern kAtLine = KESTRUM_MESSAGE("tests", "%1, line %2: %3");
constexpr messages::Pattern kCutShort = KESTRUM_MESSAGE("tests", "the last row is cut short");
constexpr messages::Pattern kSwapped = KESTRUM_MESSAGE("tests", "%2 before %1");
constexpr messages::Pattern kPercent = KESTRUM_MESSAGE("tests", "100% of %1, %0 and %9");

TEST(Filled, EachPlaceTakesItsPartOnceAndTheRestStaysAsWritten) {
    struct Case {
        const char* pattern;
        std::vector<std::string> parts;
        const char* filled;
    };
    const Case cases[] = {
        {"%1, line %2: %3", {"\"a.csv\"", "7", "why"}, "\"a.csv\", line 7: why"},
        {"%2 before %1", {"one", "two"}, "two before one"},
        {"%1 and %1", {"x"}, "x and x"},
        // A part's own %n is a name's, not a place for the next part.
        {"%1: %2", {"/tmp/100%2.csv", "gone"}, "/tmp/100%2.csv: gone"},
        // Places without a part, and percent signs that are no place, stay as they are.
        {"%1 of %2", {"half"}, "half of %2"},
        {"100% of %0, %a and %", {"x"}, "100% of %0, %a and %"},
        {"", {"a"}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(messages::Filled(c.pattern, c.parts), c.filled) << c.pattern;
}

TEST(Message, GivesItsEnglishTextWithTheMessagesAmongItsArgumentsInTurn) {
    const Message cut(kAtLine, {"\"run.csv\"", std::to_string(3), Message(kCutShort)});
    EXPECT_EQ(cut.text(), "\"run.csv\", line 3: the last row is cut short");
    EXPECT_EQ(Message(kSwapped, {"A", Message(kCutShort)}).text(),
              "the last row is cut short before A");
    EXPECT_EQ(Message(kPercent, {"AD0"}).text(), "100% of AD0, %0 and %9");
    EXPECT_EQ(Message::Verbatim("%1 stays").text(), "%1 stays");
    EXPECT_FALSE(Message::Verbatim("x").pattern()->translated());
    EXPECT_TRUE(Message(kCutShort).pattern()->translated());
    EXPECT_TRUE(Message().empty());
    EXPECT_EQ(Message().text(), "");
}

TEST(Message, EqualsAnotherWithTheSamePatternAndArguments) {
    const Message cut(kAtLine, {"\"run.csv\"", "3", Message(kCutShort)});
    EXPECT_EQ(cut, Message(kAtLine, {"\"run.csv\"", "3", Message(kCutShort)}));
    EXPECT_NE(cut, Message(kAtLine, {"\"run.csv\"", "4", Message(kCutShort)}));
    // The same English text from words in place of the message is another message.
    EXPECT_NE(cut, Message(kAtLine, {"\"run.csv\"", "3", "the last row is cut short"}));
    EXPECT_NE(Message::Verbatim("the last row is cut short"), Message(kCutShort));
    EXPECT_EQ(Message::Verbatim("x"), Message::Verbatim("x"));
    EXPECT_EQ(cut, "\"run.csv\", line 3: the last row is cut short");
}

TEST(Error, CarriesItsMessageAndAnyOtherExceptionItsTextAsWritten) {
    const messages::Error error(Message(kSwapped, {"1", "2"}));
    EXPECT_STREQ(error.what(), "2 before 1");
    EXPECT_EQ(messages::MessageOf(error), Message(kSwapped, {"1", "2"}));
    const std::runtime_error plain("File not open");
    EXPECT_EQ(messages::MessageOf(plain), Message::Verbatim("File not open"));
    try {
        throw messages::Error(Message(kCutShort));
    } catch (const std::runtime_error& caught) {
        EXPECT_EQ(messages::MessageOf(caught), Message(kCutShort));
    }
}

}  // namespace
