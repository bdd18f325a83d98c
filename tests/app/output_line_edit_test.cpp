// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/output_line_edit.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <string>

#include "app/qt_application.h"

namespace {

using ui::OutputLineEdit;

// Runs the pending events before reading the display, so a check after append doesn't depend on
// whether the line has already redrawn its text. Where the update has to be immediate, the test
// reads displayText directly instead.
QString Shown(OutputLineEdit& edit) {
    QCoreApplication::processEvents();
    return edit.displayText();
}

TEST(OutputLineEdit, KeepsEveryByteAndShowsCrAndHighBytesAsSingleCharacters) {
    OutputLineEdit edit;
    // The NUL is added as a counted string because a literal converted to std::string would end at
    // it.
    const std::string bytes = std::string("12 \r34 \r") + "\xB5\xFF\n" + std::string(1, '\0');
    // The cut after five bytes leaves "12 \r3" and "4 \r...", so a number arrives in two pieces
    // and must still join up as 34.
    edit.append(bytes.substr(0, 5));
    edit.append(bytes.substr(5));
    EXPECT_EQ(edit.text(), bytes);
    // Other control bytes (here LF and NUL) show as one blank each.
    EXPECT_EQ(Shown(edit), QString::fromUtf8("12 \u21B534 \u21B5\u00B5\u00FF  "));
    EXPECT_EQ(edit.cursorPosition(), edit.displayText().size());
}

TEST(OutputLineEdit, SetTextReplacesAndShowsAtOnce) {
    OutputLineEdit edit;
    edit.append("old output");
    edit.setText("COM error");
    EXPECT_EQ(edit.text(), "COM error");
    EXPECT_EQ(edit.displayText(), "COM error");
    edit.setText("");
    EXPECT_EQ(edit.text(), "");
    EXPECT_EQ(Shown(edit), "");
}

TEST(OutputLineEdit, KeepsOnlyTheNewestBytesOfALongOutput) {
    OutputLineEdit edit;
    std::string all;
    // The cycling letters make a window shifted by one byte compare unequal. The count has to stay
    // above kOutputKeepBytes, or the subtraction in the substr below would wrap round.
    for (int i = 0; i < 30000; ++i) {
        const std::string piece(1, static_cast<char>('a' + i % 26));
        all += piece;
        edit.append(piece);
        ASSERT_EQ(edit.text().size(), std::min(all.size(), device::kOutputKeepBytes));
    }
    EXPECT_EQ(edit.text(), all.substr(all.size() - device::kOutputKeepBytes));
    const QString shown = Shown(edit);
    EXPECT_EQ(shown.size(), static_cast<qsizetype>(OutputLineEdit::kShownBytes));
    EXPECT_EQ(shown.toStdString(), all.substr(all.size() - OutputLineEdit::kShownBytes));

    // setText is held to the same limit as append.
    const std::string huge(25000, 'z');
    edit.setText(huge);
    EXPECT_EQ(edit.text(), huge.substr(0, device::kOutputKeepBytes));
}

TEST(OutputLineEdit, TypedTextGoesInAsOneBytePerCharacterAndShowsAsTyped) {
    QString printable;  // every character that has one byte of its own
    for (char16_t c = 0x20; c <= 0xFF; ++c) {
        // Skips 0x7F to 0x9F, the control codes, which leaves 95 + 96 = 191 characters.
        if (c < 0x7F || c >= 0xA0) printable.append(QChar(c));
    }
    const std::string bytes = ui::TypedTextToOutputBytes(printable);
    ASSERT_EQ(bytes.size(), static_cast<std::size_t>(printable.size()));
    // Converting back must give the same string, so the two functions are inverses over this
    // range.
    EXPECT_EQ(ui::OutputBytesToDisplay(bytes), printable);
    EXPECT_EQ(ui::TypedTextToOutputBytes(QString::fromUtf8("\u00E9\r")), "\xE9\r");
    // A character beyond one byte, also one outside the 16-bit range, is one "?".
    EXPECT_EQ(ui::TypedTextToOutputBytes(QString::fromUtf8("a\u20ACb\U0001F600c")), "a?b?c");
}

TEST(OutputLineEdit, UserCannotTypeIntoTheOutput) {
    OutputLineEdit edit;
    EXPECT_TRUE(edit.isReadOnly());
}

}  // namespace
