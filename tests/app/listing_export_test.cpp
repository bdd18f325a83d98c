// SPDX-License-Identifier: GPL-3.0-or-later
// "Export listing..." from the program list's menu: the files it writes, read back from the
// disk. The text file holds the heading and the program's lines exactly; the PDF is a PDF
// with a page for each screenful of lines and the heading in its title.

#include <sys/stat.h>

#include <QMenu>
#include <QRegularExpression>
#include <QTest>
#include <fstream>
#include <sstream>

#include "app/editor_actions.h"
#include "app/form_fixture.h"
#include "app/listing_export.h"
#include "app/program_list_box.h"
#include "scripted_file_dialog.h"

namespace testing_app {
namespace {

std::string FileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

int PageCount(const std::string& pdf) {
    const QString text = QString::fromLatin1(pdf.data(), static_cast<qsizetype>(pdf.size()));
    return static_cast<int>(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b"))));
}

// A PDF text string: UTF-16 after a byte order mark, or else single bytes.
QString PdfText(const QByteArray& bytes) {
    if (!bytes.startsWith("\xFE\xFF")) return QString::fromLatin1(bytes);
    QString text;
    for (qsizetype i = 2; i + 1 < bytes.size(); i += 2)
        text += QChar(static_cast<char16_t>((static_cast<unsigned char>(bytes[i]) << 8) |
                                            static_cast<unsigned char>(bytes[i + 1])));
    return text;
}

// The PDF's title as its information dictionary holds it: a literal string or one in hex.
QString PdfTitle(const std::string& pdf) {
    const QString text = QString::fromLatin1(pdf.data(), static_cast<qsizetype>(pdf.size()));
    const QRegularExpressionMatch hex =
        QRegularExpression(QStringLiteral("/Title\\s*<([0-9A-Fa-f]*)>")).match(text);
    if (hex.hasMatch()) return PdfText(QByteArray::fromHex(hex.captured(1).toLatin1()));
    const QRegularExpressionMatch literal =
        QRegularExpression(QStringLiteral("/Title\\s*\\(([^)]*)\\)")).match(text);
    return literal.hasMatch() ? PdfText(literal.captured(1).toLatin1()) : QString();
}

class ListingExportTest : public FormTest {
  protected:
    app::TForm1& start() {
        writeSettings("COM7:\r\nPico\r\n");
        app::TForm1& f = createForm();
        f.listingExport().dialog().setRunner(&dialog);
        f.listingExport().setToday([] { return QDate(2027, 3, 14); });
        f.OpenProgramFile(counter);
        return f;
    }
    // Chooses the menu's entry and answers its dialog with `name` and the filter.
    void exportAs(const std::string& name, int filterIndex) {
        dialog.answers.push_back({true, path(name), filterIndex});
        QAction* entry = nullptr;
        for (QAction* action : form().editorActions().listMenu()->actions()) {
            if (action->text() == "Export listing...") entry = action;
        }
        ASSERT_NE(entry, nullptr);
        entry->trigger();
    }
    std::string path(const std::string& name) const { return directory() + "/" + name; }

    const std::string counter = KESTRUM_EXAMPLES_DIR "/counter.pbas";
    ScriptedDialog dialog;
};

TEST_F(ListingExportTest, TheTextHoldsTheHeadingAndTheProgramsLinesExactly) {
    start();
    // The lines as the list shows them are the example's own lines.
    const std::string expected =
        "Board: Pico\r\nFile: counter.pbas\r\nDate: 2027-03-14\r\n\r\n" + FileBytes(counter);
    struct Case {
        const char* typed;
        int filterIndex;
        const char* written;
    };
    const std::vector<Case> cases = {
        {"sheet", 2, "sheet.txt"},      // the filter's extension
        {"typed.txt", 1, "typed.txt"},  // the typed extension wins over the PDF filter
        {"LOUD.TXT", 1, "LOUD.TXT"},
    };
    for (const Case& c : cases) {
        exportAs(c.typed, c.filterIndex);
        EXPECT_EQ(FileBytes(path(c.written)), expected) << c.typed;
    }
    ASSERT_EQ(dialog.requests.size(), cases.size());
    EXPECT_EQ(dialog.requests.front().filter, "PDF document (*.pdf)|*.pdf|Text (*.txt)|*.txt");
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(ListingExportTest, ANewProgramIsListedAsNotSavedWithTheBoardOfTheBox) {
    app::TForm1& f = start();
    f.state().fileNames.program.clear();
    f.state().link.boardName = "CH32";
    click(61);  // New
    click(25);  // A = A + 1
    exportAs("new.txt", 2);
    EXPECT_EQ(FileBytes(path("new.txt")),
              "Board: CH32\r\nFile: (not saved)\r\nDate: 2027-03-14\r\n\r\n0x2800  A = A + 1\r\n");
}

TEST_F(ListingExportTest, ThePdfHasAPageForEachPageOfLinesAndTheHeadingAsItsTitle) {
    app::TForm1& f = start();
    exportAs("sheet", 1);
    const std::string shortPdf = FileBytes(path("sheet.pdf"));
    ASSERT_TRUE(shortPdf.starts_with("%PDF-")) << shortPdf.substr(0, 16);
    EXPECT_NE(shortPdf.rfind("%%EOF"), std::string::npos);
    EXPECT_EQ(PageCount(shortPdf), 1);
    EXPECT_EQ(PdfTitle(shortPdf), "Board: Pico, File: counter.pbas, Date: 2027-03-14");

    // 200 lines more take more than one A4 page at 10 points a line.
    f.ListBox1->setCurrentRow(f.ListBox1->count() - 1);
    for (int i = 0; i < 200; ++i)
        click(25);
    exportAs("long.pdf", 2);  // the typed extension wins over the text filter
    const std::string longPdf = FileBytes(path("long.pdf"));
    ASSERT_TRUE(longPdf.starts_with("%PDF-"));
    EXPECT_GE(PageCount(longPdf), 3);
    EXPECT_LE(PageCount(longPdf), 5);
    EXPECT_GT(longPdf.size(), shortPdf.size());
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// A listing is written as a program file is: a named pipe under the name is refused, and
// stays a pipe.
TEST_F(ListingExportTest, APipeUnderTheNameIsRefusedWithTheReason) {
    start();
    ASSERT_EQ(mkfifo(path("pipe.txt").c_str(), 0600), 0);
    exportAs("pipe.txt", 2);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors.front().find("pipe.txt"), std::string::npos) << errors.front();
    struct stat status {};
    ASSERT_EQ(stat(path("pipe.txt").c_str(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
}

TEST_F(ListingExportTest, ACancelledDialogWritesNothing) {
    start();
    form().listingExport().action()->trigger();  // no answer: cancelled
    EXPECT_EQ(dialog.requests.size(), 1u);
    EXPECT_EQ(QDir(QString::fromStdString(directory()))
                  .entryList({QStringLiteral("*.pdf"), QStringLiteral("*.txt")}, QDir::Files)
                  .size(),
              0);
}

}  // namespace
}  // namespace testing_app
