// SPDX-License-Identifier: GPL-3.0-or-later
// The output line's context menu: "Copy all", "Save output..." and "Clear", as the user
// finds them on a right-click, with the clipboard, the saved file on disk and the cleared
// line read back.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTemporaryDir>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/qt_application.h"
#include "app/shown_tool_tip.h"
#include "app/ui/file_dialog.h"
#include "app/ui/handler_guard.h"
#include "app/ui/output_line_edit.h"
#include "app/ui/output_line_menu.h"
#include "serial/port_failure.h"

namespace {

namespace fs = std::filesystem;
using ui::OutputLineEdit;

// Answers each save dialog with the next name of its list, or cancels when none is left.
class ScriptedSaveDialog : public ui::FileDialogRunner {
  public:
    // The request is recorded before the answer is chosen, so a cancelled dialog counts in
    // `requests` too. With `names` empty the default answer goes back, which the menu must take as
    // a cancel.
    ui::FileDialogAnswer run(const ui::FileDialogRequest& request) override {
        requests.push_back(request);
        ui::FileDialogAnswer answer;
        if (names.empty()) return answer;
        answer.accepted = true;
        answer.fileName = names.front();
        // Used names leave the front, so a test that chooses the entry several times can queue its
        // answers in order.
        names.erase(names.begin());
        return answer;
    }
    std::vector<std::string> names;
    std::vector<ui::FileDialogRequest> requests;
};

// Read in binary so that CR, LF and zero bytes arrive unchanged. A file that can't be opened gives
// an empty string, so comparing with non-empty bytes also proves that the file exists.
std::string FileBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// More than the line shows, a CR and every byte value: what the board may print.
std::string LongOutput() {
    // Three rounds of 256 values and the 8 bytes of the two lines make 776 bytes, zero bytes
    // included, so the length must come from the string and not from a terminator.
    std::string bytes;
    for (int round = 0; round < 3; ++round)
        for (int b = 0; b < 256; ++b)
            bytes += static_cast<char>(b);
    return bytes + "12\r\n34\r\n";
}

// The fixture shows a real output line, but scripts its save dialog and collects reported errors
// in `errors`, so that a test can check both the files and the messages.
class OutputLineMenuTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        ui::SetErrorReporter([this](const std::string& message) { errors.push_back(message); });
        line.outputMenu().setDialogRunner(&dialog);
        line.show();
    }
    // The reporter set in SetUp captures this fixture, so it has to be taken out before the
    // fixture is destroyed.
    void TearDown() override { ui::SetErrorReporter(nullptr); }

    // Chooses the entry called `text` of the menu a right-click shows.
    void choose(const QString& text) {
        // A new menu is built for each choice, so its entries are enabled or not by what the line
        // holds now. The caller must therefore put output in the line first, or the check below
        // fails.
        const std::unique_ptr<QMenu> menu = line.outputMenu().create();
        for (QAction* action : menu->actions()) {
            if (action->text() != text) continue;
            ASSERT_TRUE(action->isEnabled()) << text.toStdString();
            action->trigger();
            return;
        }
        ADD_FAILURE() << "no entry " << text.toStdString();
    }
    std::string path(const std::string& name) const {
        return (fs::path(folder.path().toStdString()) / name).string();
    }

    OutputLineEdit line;
    ScriptedSaveDialog dialog;
    QTemporaryDir folder;
    std::vector<std::string> errors;
};

TEST_F(OutputLineMenuTest, RightClickOffersTheThreeEntriesAfterTheLinesOwn) {
    line.append("42 \r");
    const QPoint inside(10, line.height() / 2);
    // The event is sent straight to the line and handled before sendEvent returns. The menu has to
    // open without waiting for a choice, or the lines below would not be reached.
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, inside, line.mapToGlobal(inside));
    QApplication::sendEvent(&line, &rightClick);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator()) texts.push_back(action->text());
    }
    // Three entries are the output menu's, so a fourth proves that the line has some of its own.
    // Without this check "Copy all" itself could satisfy the test for "Copy" at the front.
    ASSERT_GE(texts.size(), 4);
    EXPECT_EQ(texts.mid(texts.size() - 3), (QStringList{"Copy all", "Save output...", "Clear"}));
    EXPECT_TRUE(texts.front().contains("Copy")) << "the line's own entries come first";
    menu->close();
}

TEST_F(OutputLineMenuTest, EntriesWaitForOutput) {
    const std::unique_ptr<QMenu> menu = line.outputMenu().create();
    // Counted because the loop skips other entries: if one of the three were absent, the disabled
    // checks alone would still pass.
    int entries = 0;
    for (const QAction* action : menu->actions()) {
        const QString text = action->text();
        if (text != "Copy all" && text != "Save output..." && text != "Clear") continue;
        ++entries;
        EXPECT_FALSE(action->isEnabled()) << text.toStdString();
    }
    EXPECT_EQ(entries, 3);
}

// The line shows a blank and a return mark for each CR the board sent; what is copied and
// saved holds neither: the board's "1", CR, LF stays "1", CR, LF.
TEST_F(OutputLineMenuTest, CopyAllAndSaveOutputHoldTheBoardsBytesNotTheirShownForm) {
    struct Case {
        const char* what;
        std::string received;  // as the output terminal hands it over, tick by tick
        std::string shown;     // the line's text
    };
    const Case cases[] = {
        {"a number and CR LF", "1\r\n", "1 \r\n"},
        {"two lines", "12\r\n34\r\n", "12 \r\n34 \r\n"},
        {"a blank the board sent itself", "7 \r", "7  \r"},
        {"no line end", "abc", "abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the previous case's bytes, which would otherwise stand before this one's.
        line.setText({});
        // Pieces of at most four bytes: "12\r\n34\r\n" arrives as "12\r\n" and "34\r\n", while
        // "1\r\n" is a single piece of three, as substr stops at the end.
        for (std::size_t at = 0; at < c.received.size(); at += 4)
            line.appendOutput(std::string_view(c.received).substr(at, 4));
        EXPECT_EQ(line.text(), c.shown);
        EXPECT_EQ(line.outputBytes(), c.received);

        // Emptied first, so that text left by an earlier copy can't pass for this one.
        QApplication::clipboard()->clear();
        choose("Copy all");
        EXPECT_EQ(QApplication::clipboard()->text().toStdString(), c.received);
        // The same file is written in every case. The third case saves 3 bytes over the second's
        // 8, so leftovers of the longer text would show.
        dialog.names = {path("out.txt")};
        choose("Save output...");
        EXPECT_EQ(FileBytes(path("out.txt")), c.received);
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(OutputLineMenuTest, CopyAllPutsTheWholeKeptTextOnTheClipboard) {
    const std::string bytes = LongOutput();
    line.appendOutput(bytes);
    QApplication::clipboard()->clear();
    choose("Copy all");
    const QString copied = QApplication::clipboard()->text();
    // One UTF-16 unit for each byte: 776 bytes must give 776 units, with zero bytes and those
    // above 127 neither dropped nor merged.
    EXPECT_EQ(copied.size(), static_cast<qsizetype>(bytes.size()));
    EXPECT_GT(copied.size(), static_cast<qsizetype>(OutputLineEdit::kShownBytes))
        << "more than the line shows";
    EXPECT_EQ(copied, ui::OutputBytesToClipboard(bytes));
    // The expected text above comes from the program's own conversion; this ending is spelled out
    // here as an independent check.
    EXPECT_TRUE(copied.endsWith(QStringLiteral("12\r\n34\r\n")));
    EXPECT_TRUE(errors.empty());
}

TEST_F(OutputLineMenuTest, SaveOutputWritesTheKeptBytesByteForByte) {
    const std::string bytes = LongOutput();
    line.appendOutput(bytes);
    // Two answers for three saves: the first two take a name each, and the third finds the list
    // empty and is cancelled.
    dialog.names = {path("board output"), path("run.log")};
    choose("Save output...");
    EXPECT_EQ(FileBytes(path("board output.txt")), bytes) << "a name without one gets .txt";
    ASSERT_EQ(dialog.requests.size(), 1U);
    EXPECT_EQ(dialog.requests[0].mode, ui::FileDialogMode::Save);
    EXPECT_EQ(dialog.requests[0].filter, "Text file (*.txt)|*.txt");

    // Saving over a file replaces it whole; a name with an extension keeps it.
    std::ofstream(path("run.log"), std::ios::binary) << std::string(20000, 'x');
    // Four bytes go over 20000, so anything kept of the old file would be seen. The two blanks at
    // the end must survive, as no CR follows them.
    line.setText("p0  ");
    choose("Save output...");
    EXPECT_EQ(FileBytes(path("run.log")), "p0  ");
    // The proposal includes the ".txt" that was added to the first answer, not the name as it was
    // typed.
    EXPECT_EQ(dialog.requests.back().fileName, path("board output.txt"))
        << "the dialog proposes the last name";

    // A cancelled dialog writes nothing.
    choose("Save output...");
    EXPECT_EQ(FileBytes(path("run.log")), "p0  ");
    const auto files = fs::directory_iterator(folder.path().toStdString());
    // The two files are "board output.txt" and "run.log"; a file made by the cancelled save, or
    // left over by the others, would raise the count.
    EXPECT_EQ(std::distance(fs::begin(files), fs::end(files)), 2);
    EXPECT_TRUE(errors.empty());
}

TEST_F(OutputLineMenuTest, SaveIntoAMissingFolderIsReportedAndLeavesTheLine) {
    line.append("7 \r");
    const std::string target = path("gone/output.txt");
    dialog.names = {target};
    choose("Save output...");
    // Comparing the whole list proves that the failure is reported once, with the full path and
    // the system's reason.
    EXPECT_EQ(errors, (std::vector<std::string>{"Cannot write \"" + target +
                                                "\": No such file or directory"}));
    EXPECT_FALSE(fs::exists(target));
    EXPECT_EQ(line.text(), "7 \r");
}

TEST_F(OutputLineMenuTest, ClearEmptiesTheLineAndItsReason) {
    line.setText("COM error");
    line.setReason(serial::PortFailureMessage({.port = "/dev/ttyUSB7", .error = ENOENT}));
    // The reason must be seen in the tool tip before the clear, or the empty tip afterwards would
    // prove nothing.
    ASSERT_EQ(testing_app::ShownToolTip(line), "/dev/ttyUSB7: No such file or directory");
    choose("Clear");
    EXPECT_EQ(line.text(), "");
    EXPECT_EQ(line.displayText(), "");
    EXPECT_EQ(testing_app::ShownToolTip(line), "");
    line.append("5");
    EXPECT_EQ(line.text(), "5") << "output goes on after a clear";
}

}  // namespace
