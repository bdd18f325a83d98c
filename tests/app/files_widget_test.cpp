// SPDX-License-Identifier: GPL-3.0-or-later
// Open and Save through the file dialogs, answered by the test: files on disk, the program
// list, the proposed names, and a cancelled dialog that changes nothing.

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <optional>
#include <sstream>

#include "app/example_files.h"
#include "app/form_fixture.h"
#include "app/program_list_box.h"
#include "app/ui/file_dialog.h"
#include "app/ui/handler_guard.h"
#include "app/ui/name_filters.h"
#include "app/ui/save_question.h"
#include "scripted_file_dialog.h"
#include "support/special_nodes.h"

namespace testing_app {
namespace {

// Works the form the way a user does, by filling fields and clicking numbered buttons, and then
// checks the bytes on disk, the program list, the remembered file names and the reported errors.
// In most tests a click that opens a file dialog takes an answer queued beforehand, so answerOpen,
// answerSave or a cancel comes before the click; each dialog also records the request it was
// given, which is how proposed names and filters are checked. Errors and questions collect in the
// base fixture, so tests that loop over cases empty the errors between rounds. A few tests run
// Qt's own dialogs and answer them from a timer.
std::string ReadBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// Binary mode keeps "\r\n" and control bytes exactly as given on every platform. The stream is a
// temporary, so the file is flushed and closed when the statement ends, before the next click
// reads it.
void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Holds the two scripted dialogs that stand behind the form's Open and Save. The form keeps their
// addresses, which stay valid because the base TearDown destroys the form before the members of
// this class go away.
class FilesWidgetTest : public FormTest {
  protected:
    void SetUp() override {
        // The base part comes first: it enters the temporary directory and installs the error and
        // question recorders that the form is then created under.
        FormTest::SetUp();
        app::TForm1& f = createForm();
        f.OpenDialog1.setRunner(&openDialog);
        f.SaveDialog1.setRunner(&saveDialog);
    }
    // The name may contain folders, as in "mine/counter.pbas"; nothing is created here.
    std::string path(const std::string& name) const { return directory() + "/" + name; }
    // Filter indexes count from 1 in both dialogs: 1 is the *.pbas filter, 2 the *.dat filter.
    void answerOpen(const std::string& name, int filterIndex) {
        openDialog.answers.push_back({true, path(name), filterIndex});
    }
    void answerSave(const std::string& name, int filterIndex) {
        saveDialog.answers.push_back({true, path(name), filterIndex});
    }
    // A cancelled answer still carries a usable name and filter, so a handler that ignored the
    // accepted flag would read or write any.pbas and be noticed.
    void cancelOpen() { openDialog.answers.push_back({false, path("any.pbas"), 1}); }
    void cancelSave() { saveDialog.answers.push_back({false, path("any.pbas"), 1}); }

    ScriptedDialog openDialog;
    ScriptedDialog saveDialog;
};

TEST_F(FilesWidgetTest, SavedProgramHoldsTheLinesBetweenTheMarkers) {
    click(25);
    edit(4).setText("250");
    click(13);
    answerSave("prog.pbas", 1);
    click(60);
    // The two marker lines of the list are not in the file, each line ends in "\r\n", and the
    // micro sign is written as its two UTF-8 bytes, C2 B5.
    EXPECT_EQ(ReadBytes(path("prog.pbas")),
              "0x2800  A = A + 1\r\n0x18FA  Delay \xC2\xB5s = 250\r\n");
    ASSERT_EQ(saveDialog.requests.size(), 1u);
    EXPECT_EQ(saveDialog.requests[0].filter, "*.pbas|*.pbas|*.dat|*.dat");
    EXPECT_EQ(saveDialog.requests[0].filterIndex, 1);
    // Nothing has been opened or saved yet, so no name is proposed.
    EXPECT_EQ(saveDialog.requests[0].fileName, "");
    EXPECT_TRUE(errors.empty());

    // The second Save must start from the name the first one wrote.
    answerSave("prog.pbas", 1);
    click(60);
    ASSERT_EQ(saveDialog.requests.size(), 2u);
    EXPECT_EQ(saveDialog.requests[1].fileName, path("prog.pbas"));
}

// A program opened from the shipped examples is saved, when the user just confirms, into
// the user's documents folder under the same name: the example stays as it was shipped. A
// program opened anywhere else is proposed where it came from.
TEST_F(FilesWidgetTest, SaveAfterOpeningAnExampleProposesTheDocumentsFolder) {
    // HOME as the test found it comes back afterwards.
    struct HomeBack {
        // An optional keeps an unset HOME apart from an empty one, and the string is a copy
        // because the text getenv points to may change with the next setenv.
        std::optional<std::string> home = std::getenv("HOME") != nullptr
                                              ? std::optional<std::string>(std::getenv("HOME"))
                                              : std::nullopt;
        // Done in a destructor so that HOME is also restored when an ASSERT leaves the test early.
        ~HomeBack() { home ? ::setenv("HOME", home->c_str(), 1) : ::unsetenv("HOME"); }
    } homeBack;
    ::setenv("HOME", path("home").c_str(), 1);
    // The folder has to exist to be proposed; the end of the test removes it and gets the home
    // folder instead.
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(path("home/Documents"))));
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(path("share/kestrum/examples/more"))));
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(path("mine"))));
    // The second folder is never created, so the check also runs with an example folder that is
    // not there.
    form().setExampleFolders({path("share/kestrum/examples"), path("repo/examples")});
    const std::string program = "0x2800  A = A + 1\r\n";
    struct Case {
        const char* opened;
        std::string proposed;
    };
    // In order: a file directly in the examples, one in a subfolder (only its file name is carried
    // over), a path that leads back into the examples through "..", a file elsewhere, and
    // "examples.pbas", which merely begins like the folder's name. The last one would be taken for
    // an example if paths were compared as plain text prefixes instead of by whole folder names.
    const Case cases[] = {
        {"share/kestrum/examples/counter.pbas", path("home/Documents/counter.pbas")},
        {"share/kestrum/examples/more/blink.pbas", path("home/Documents/blink.pbas")},
        {"share/kestrum/examples/../examples/again.pbas", path("home/Documents/again.pbas")},
        {"mine/counter.pbas", path("mine/counter.pbas")},
        {"share/kestrum/examples.pbas", path("share/kestrum/examples.pbas")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opened);
        WriteBytes(path(c.opened), program);
        answerOpen(c.opened, 1);
        click(59);
        // The start marker, the one program line and the end marker.
        ASSERT_EQ(lines().size(), 3u);
        // The proposal is in the recorded request, so the dialog can be cancelled; nothing is
        // written and the next round starts from an untouched folder.
        cancelSave();
        click(60);
        EXPECT_EQ(saveDialog.requests.back().fileName, c.proposed);
    }
    EXPECT_EQ(ReadBytes(path("share/kestrum/examples/counter.pbas")), program);
    // Without a documents folder, the home folder.
    QDir(QString::fromStdString(path("home/Documents"))).removeRecursively();
    answerOpen("share/kestrum/examples/counter.pbas", 1);
    click(59);
    cancelSave();
    click(60);
    EXPECT_EQ(saveDialog.requests.back().fileName, path("home/counter.pbas"));
    EXPECT_TRUE(errors.empty());
}

// The input mixes the line ends "\r\n", "\n" and a lone "\r", and each of them ends a line. The
// empty line and the line "x" are dropped. Goto L1: is stored as 0x2000 and shown as 0x2002, since
// two program lines stand ahead of the label.
TEST_F(FilesWidgetTest, OpenedProgramReplacesTheListAndResolvesLabels) {
    WriteBytes(
        path("in.pbas"),
        "0x2000  Goto L1:\r\n\r\nx\n0x2800  A = A + 1\r              L1:\r\n        >>>\r\n");
    // Puts a line into the list first, so that a handler that appended instead of replacing would
    // leave one line too many.
    click(25);
    answerOpen("in.pbas", 1);
    click(59);
    ASSERT_EQ(openDialog.requests.size(), 1u);
    // Open describes its filters with the pattern in parentheses, whereas Save uses the bare
    // pattern.
    EXPECT_EQ(openDialog.requests[0].filter, "(*.pbas)|*.pbas|(*.dat)|*.dat");
    // kEnd comes twice: the marker line in the file is kept as a line, and the list's own end
    // marker follows it.
    EXPECT_EQ(lines(), (std::vector<std::string>{kStart, "0x2002  Goto L1:", "0x2800  A = A + 1",
                                                 "              L1:", kEnd, kEnd}));
    // The last of the six lines, counted from 0.
    EXPECT_EQ(selected(), 5);
    EXPECT_EQ(form().state().fileNames.program, path("in.pbas"));
    EXPECT_TRUE(errors.empty());
}

TEST_F(FilesWidgetTest, CancelledDialogsReadAndWriteNothing) {
    // This is the file the cancelled answers name. Its content differs from the list, so both a
    // wrong read and a wrong write would show.
    WriteBytes(path("any.pbas"), "0x4900  End\r\n");
    click(25);
    const auto before = lines();
    cancelOpen();
    click(59);
    EXPECT_EQ(lines(), before);
    EXPECT_EQ(form().state().fileNames.program, "");
    // The dialog component must not keep the name from a cancelled answer either.
    EXPECT_EQ(form().OpenDialog1.fileName, "");

    cancelSave();
    click(60);
    EXPECT_EQ(ReadBytes(path("any.pbas")), "0x4900  End\r\n");
    EXPECT_EQ(form().state().fileNames.program, "");
    EXPECT_EQ(form().SaveDialog1.fileName, "");
    EXPECT_TRUE(errors.empty());
}

// Entries are kept to one byte: 300 becomes 300 - 256 = 44. Hexadecimal 0x1F gives 31, binary
// 0b101 gives 5, and "abc", which is no number, gives 0.
TEST_F(FilesWidgetTest, DataTableGoesToAndComesFromDataFiles) {
    WriteBytes(path("in.dat"), "300\r\n0x1F\r\n0b101\r\nabc\r\n");
    // A value the file does not contain marks untouched entries: the file has four lines, so the
    // fifth entry must still be 9.
    form().state().dataTable.fill(9);
    answerOpen("in.dat", 2);
    click(59);
    const auto& table = form().state().dataTable;
    EXPECT_EQ((std::vector<int>{table[0], table[1], table[2], table[3], table[4]}),
              (std::vector<int>{44, 31, 5, 0, 9}));
    // A data file goes to the table only; the program list stays empty between its markers.
    EXPECT_EQ(lines(), (std::vector<std::string>{kStart, kEnd}));

    answerSave("out.dat", 2);
    click(60);
    const std::string saved = ReadBytes(path("out.dat"));
    // The first four entries take 4 + 4 + 3 + 3 = 14 bytes.
    EXPECT_EQ(saved.substr(0, 14), "44\r\n31\r\n5\r\n0\r\n");
    // The whole table is written, one line for each of its 256 entries, not just the ones that
    // were read.
    EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), 256);
    EXPECT_EQ(form().state().fileNames.data, path("out.dat"));

    // The next Save with the data filter proposes the data file's name.
    answerSave("out.dat", 2);
    click(60);
    EXPECT_EQ(saveDialog.requests.back().filterIndex, 2);
    EXPECT_EQ(saveDialog.requests.back().fileName, path("out.dat"));
}

// A .dat name under the program filter writes nothing and is not remembered as the program's name.
// No error is reported, unlike in the case of a folder that does not exist.
TEST_F(FilesWidgetTest, NameOfTheOtherKindIsRefused) {
    click(25);
    answerSave("wrong.dat", 1);
    click(60);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path("wrong.dat"))));
    EXPECT_EQ(form().state().fileNames.program, "");
    EXPECT_TRUE(errors.empty());
}

TEST_F(FilesWidgetTest, FileThatCannotBeWrittenIsReported) {
    click(25);
    answerSave("no/such/folder/prog.pbas", 1);
    click(60);
    EXPECT_EQ(errors.size(), 1u);
    // The composed line is still there after the failed write, between the two markers.
    EXPECT_EQ(lines().size(), 3u);
}

TEST_F(FilesWidgetTest, InvalidHexInADataFileIsReported) {
    WriteBytes(path("bad.dat"), "7\r\n0xQQ\r\n8\r\n");
    answerOpen("bad.dat", 2);
    click(59);
    // The message quotes the value with "$" in place of the "0x" that stands in the file.
    EXPECT_EQ(errors, (std::vector<std::string>{"\"$QQ\" is an invalid integer"}));
    // Entries are stored as they are read: the 7 ahead of the bad line has arrived, while the 8
    // after it has not, because reading stops at the error.
    EXPECT_EQ(form().state().dataTable[0], 7);
    EXPECT_EQ(form().state().dataTable[2], 0);
}

// A device, a named pipe or a socket (or a link to one) chosen in Open's or Save's dialog is
// refused at once, the reason in the error report, and stays what it was.
TEST_F(FilesWidgetTest, WhatIsNoFileIsRefusedByOpenAndSaveWithTheReason) {
    testing_support::SpecialNodes nodes(directory(), "node");
    click(25);
    // Filled with 7 so that a node read as a data file would show as a changed entry.
    form().state().dataTable.fill(7);
    const std::vector<std::string> program = lines();
    for (const testing_support::SpecialNode& node : nodes.all()) {
        for (const auto& [name, filter] : {std::pair{"x.pbas", 1}, std::pair{"x.dat", 2}}) {
            SCOPED_TRACE(node.label + " as " + name);
            // Renaming gives the same node an extension that fits the filter. Without that, the
            // name could be turned down for its kind, as wrong.dat is above, before the question
            // of what it is comes up.
            ASSERT_EQ(std::rename(node.path.c_str(), path(name).c_str()), 0);
            // Taken after the rename and compared after Save, to show that Save did not put an
            // ordinary file in the node's place.
            const testing_support::NodeIdentity before = testing_support::IdentityOf(path(name));
            const std::string refusal =
                "\"" + path(name) + "\" is " + node.kindText + ", not a file";
            // Opening a pipe with nobody at its other end can block, so the refusal has to come
            // without waiting on the node; hence a time limit beside the message.
            const auto start = std::chrono::steady_clock::now();
            answerOpen(name, filter);
            click(59);
            answerSave(name, filter);
            click(60);
            EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
            // One refusal comes from Open and one from Save, in the same words.
            EXPECT_EQ(errors, (std::vector<std::string>{refusal, refusal}));
            errors.clear();
            EXPECT_EQ(testing_support::IdentityOf(path(name)), before) << "the node was replaced";
            EXPECT_EQ(lines(), program);
            EXPECT_EQ(form().state().dataTable[0], 7);
            // Moved back so that the next round finds the node at its own path and the names
            // x.pbas and x.dat are free again.
            ASSERT_EQ(std::rename(path(name).c_str(), node.path.c_str()), 0);
        }
    }
}

// The UTF-16 text of `utf8`, as a text editor saves it "in Unicode": a byte order mark,
// then each character in two bytes, low byte first.
std::string Utf16Of(const std::string& utf8) {
    // The length is passed along, so a zero byte in the text would not end it early.
    const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    std::string bytes = "\xFF\xFE";
    // A QChar is one 16-bit unit: "A" (0x0041) becomes the bytes 41 00. A character beyond 16 bits
    // is two such units and so takes four bytes.
    for (const QChar c : text) {
        bytes += static_cast<char>(c.unicode() & 0xFF);
        bytes += static_cast<char>(c.unicode() >> 8);
    }
    return bytes;
}

// The window refuses what kestrum-cli refuses, with the same words: a program or data file
// that holds binary data (a UTF-16 text, a picture) is read no further and changes nothing.
TEST_F(FilesWidgetTest, AFileThatIsNoTextIsRefusedAsTheCommandLineRefusesIt) {
    const std::string counter = ReadBytes(KESTRUM_EXAMPLES_DIR "/counter.pbas");
    // If the example could not be read, the first case would hold nothing but the byte order mark
    // and prove little.
    ASSERT_FALSE(counter.empty());
    // Holds each byte value once. It is built byte by byte because the zero at its start would end
    // a C string.
    std::string binary;
    for (int i = 0; i < 256; ++i)
        binary += static_cast<char>(i);
    // The field words is the kind of file the message names: "program" for filter 1, "data" for
    // filter 2.
    struct Case {
        const char* name;
        std::string bytes;
        int filter;
        std::string words;
    };
    const Case cases[] = {
        {"counter-utf16.pbas", Utf16Of(counter), 1, "program"},
        {"picture.pbas", "\x89PNG\r\n\x1A\n" + binary, 1, "program"},
        {"counter-utf16.dat", Utf16Of("1\r\n2\r\n3\r\n"), 2, "data"},
        {"binary.dat", binary, 2, "data"},
    };
    click(25);
    form().state().dataTable.fill(9);
    const std::vector<std::string> program = lines();
    for (const Case& c : cases) {
        WriteBytes(path(c.name), c.bytes);
        answerOpen(c.name, c.filter);
        click(59);
        EXPECT_EQ(errors, (std::vector<std::string>{"\"" + path(c.name) + "\" is no " + c.words +
                                                    " file (it holds binary data)"}))
            << c.name;
        errors.clear();
        // List and table are both checked after each case, so a file refused as one kind cannot
        // have slipped into the other.
        EXPECT_EQ(lines(), program) << c.name;
        EXPECT_EQ(form().state().dataTable[0], 9) << c.name;
    }
}

// An installation moved elsewhere (cmake --install --prefix ~/.local, a Windows program folder)
// knows its examples by the program's own folder: bin/../share/kestrum/examples here.
TEST_F(FormTest, TheExamplesFolderIsAlsoFoundFromTheProgramsOwn) {
    const std::string program = QCoreApplication::applicationDirPath().toStdString();
    // These are the application's own folders, not ones set by the test as setExampleFolders does
    // above.
    const auto& folders = app::ExampleFolders();
    EXPECT_TRUE(
        app::IsInExampleFolder(program + "/../share/kestrum/examples/counter.pbas", folders));
    EXPECT_TRUE(
        app::IsInExampleFolder(program + "/../share/kestrum/examples/more/a.pbas", folders));
    // A file beside the examples folder, and below one beside the program, are not examples: the
    // folder itself must be on the path.
    EXPECT_FALSE(app::IsInExampleFolder(program + "/../share/kestrum/counter.pbas", folders));
    EXPECT_FALSE(app::IsInExampleFolder(program + "/counter.pbas", folders));
}

// A program named on the command line (Explorer's "open" for a .pbas file) is opened as Open
// opens it: its lines in the list, its name remembered for Save, and what is no program refused
// through the error report, the list kept (its name is remembered all the same, as Open does).
TEST_F(FilesWidgetTest, AProgramNamedAtStartOpensAsOpenDoes) {
    WriteBytes(path("named.pbas"),
               "0x2000  Goto L1:\r\n0x2800  A = A + 1\r\n              L1:\r\n");
    std::string picture = "\x89PNG\r\n\x1A\n";
    for (int i = 0; i < 256; ++i)
        picture += static_cast<char>(i);
    WriteBytes(path("picture.pbas"), picture);
    const std::vector<std::string> named = {kStart, "0x2002  Goto L1:", "0x2800  A = A + 1",
                                            "              L1:", kEnd};
    struct Case {
        const char* name;
        std::vector<std::string> errors;
    };
    // The order matters. The picture is refused while the list still holds named.pbas, which is
    // why both cases expect the same lines.
    const Case cases[] = {
        {"named.pbas", {}},
        {"picture.pbas",
         {"\"" + path("picture.pbas") + "\" is no program file (it holds binary data)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // OpenProgramFile is called directly here, with no button click around it, so the test
        // supplies the guard through which a failure reaches the error recorder.
        ui::RunGuarded([&] { form().OpenProgramFile(path(c.name)); });
        EXPECT_EQ(errors, c.errors);
        errors.clear();
        EXPECT_EQ(lines(), named);
        EXPECT_EQ(form().state().fileNames.program, path(c.name));
        // Save shows that the name is really used: after the refused picture it proposes
        // picture.pbas, although the list still holds the other program.
        cancelSave();
        click(60);
        EXPECT_EQ(saveDialog.requests.back().fileName, path(c.name));
    }
}

// A message that quotes a line of a file shows its control bytes escaped, and only the
// line's start: the whole message stays readable.
TEST_F(FilesWidgetTest, AQuotedLineShowsItsControlBytesEscapedAndIsCut) {
    // The bad value holds an escape sequence and a bell, followed by far more text than a message
    // should show.
    WriteBytes(path("escape.dat"), "1\r\n0x\x1B[2J\x07" + std::string(5000, 'Q') + "\r\n");
    answerOpen("escape.dat", 2);
    click(59);
    ASSERT_EQ(errors.size(), 1U);
    // The cut counts a control byte as one character, before escaping: "$", the escape byte, "[2J"
    // and the bell make 6, and 34 letters bring it to 40. The dots then stand for the rest.
    EXPECT_EQ(errors[0], "\"$\\x1B[2J\\x07" + std::string(34, 'Q') + "...\" is an invalid integer");
    EXPECT_EQ(form().state().dataTable[0], 1);
}

// A program file of one line of 15 MB opens, shows and saves again in a moment: the list
// shows the line's start (laying out all of it took some 15 s at the first repaint) and
// keeps every byte of it.
TEST_F(FilesWidgetTest, AProgramLineOfFifteenMegabytesCostsOnlyAMoment) {
    // The line starts like a real program line, so it is accepted, and is 18 + 15,000,000
    // characters long.
    const std::string huge = "0x2800  A = A + 1 " + std::string(15'000'000, 'x');
    WriteBytes(path("long.pbas"), huge + "\r\n");
    answerOpen("long.pbas", 1);
    // The clock starts after the file is written, so it covers only reading, filling the list and
    // painting.
    const auto start = std::chrono::steady_clock::now();
    click(59);
    form().ListBox1->repaint();  // lays out and paints what the list shows, now
    QApplication::processEvents();
    const auto shown = std::chrono::steady_clock::now() - start;
    EXPECT_LT(shown, std::chrono::seconds(3));
    ASSERT_EQ(lines().size(), 3U);
    // The list gives back the whole line, although the caption of its item is shortened.
    EXPECT_EQ(lines()[1], huge);
    const QString caption = form().ListBox1->item(1)->text();
    EXPECT_EQ(caption.size(), 1001) << "the first 1000 characters and an ellipsis";
    EXPECT_TRUE(caption.startsWith("0x2800  A = A + 1 xxx"));
    EXPECT_TRUE(caption.endsWith(QChar(0x2026)));
    answerSave("again.pbas", 1);
    click(60);
    // Save has to take the line from the full text and not from the caption, or the file would end
    // after 1000 characters and an ellipsis.
    EXPECT_EQ(ReadBytes(path("again.pbas")), huge + "\r\n");
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Pastes text into a field with the keyboard, as the user does.
void Paste(QLineEdit& field, const QString& text) {
    QApplication::clipboard()->setText(text);
    field.setFocus();
    // Selecting everything makes the paste replace what the field held.
    field.selectAll();
    QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
}

TEST_F(FilesWidgetTest, LineBreaksInTheFieldsNeverSplitASavedProgram) {
    Paste(edit(7), "one\ntwo");
    ASSERT_EQ(edit(7).text(), "one\ntwo");  // the field takes the line break as pasted
    // Adds the Rem line from field 7; button 1 then adds the A = line from field 1.
    click(58);
    edit(1).setText("\r\n7");
    click(1);
    const std::vector<std::string> composed = lines();
    // Two composed lines and two markers: neither line break has produced a line of its own.
    ASSERT_EQ(composed.size(), 4u);
    answerSave("prog.pbas", 1);
    click(60);
    // Each break character becomes one space. "one\ntwo" turns into "one two", and "\r\n7" into
    // two spaces and 7, which with the space after "=" makes three.
    EXPECT_EQ(ReadBytes(path("prog.pbas")), "              Rem one two\r\n0x0107  A =   7\r\n");

    // Empties the list, so that the comparison below can succeed only through what is read from
    // the file.
    click(61);
    answerOpen("prog.pbas", 1);
    click(59);
    EXPECT_EQ(lines(), composed);
    // Only the composed line is altered; the field keeps its line break.
    EXPECT_EQ(edit(7).text(), "one\ntwo");
    EXPECT_TRUE(errors.empty());
}

// Descriptions and patterns alternate between the bars. A description that already shows its
// pattern is kept as it is; any other gets the patterns added in parentheses, with spaces for the
// semicolons.
TEST(NameFilters, BecomeQtNameFiltersAndBack) {
    const QStringList open = ui::QtNameFilters("(*.pbas)|*.pbas|(*.dat)|*.dat");
    EXPECT_EQ(open, (QStringList{"(*.pbas)", "(*.dat)"}));
    const QStringList save = ui::QtNameFilters("*.pbas|*.pbas|*.dat|*.dat");
    EXPECT_EQ(save, (QStringList{"*.pbas", "*.dat"})) << "each description as it is written";
    EXPECT_EQ(ui::QtNameFilters("Texts|*.txt;*.pas"), (QStringList{"Texts (*.txt *.pas)"}));
    EXPECT_EQ(ui::QtNameFilters("*.txt *.pas|*.txt;*.pas"), (QStringList{"*.txt *.pas"}));
    // The index counts from 1, and a filter that is not in the list falls back to 1.
    EXPECT_EQ(ui::FilterIndexOf(save, "*.dat"), 2);
    EXPECT_EQ(ui::FilterIndexOf(save, "*.pbas"), 1);
    EXPECT_EQ(ui::FilterIndexOf(save, "other"), 1);
}

// Qt's own dialog, answered through its widgets: the chosen file and filter come back,
// and Cancel gives no answer.
QFileDialog* OpenFileDialog() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // Only a visible dialog counts, so a hidden one left among the top-level widgets is passed
        // over.
        if (auto* dialog = qobject_cast<QFileDialog*>(w); dialog && dialog->isVisible()) {
            return dialog;
        }
    }
    return nullptr;
}

// Gives these tests a suite name of their own. They need the fixture's temporary directory but
// create no form.
class QtFileDialogTest : public FormTest {};

TEST_F(QtFileDialogTest, GivesTheChosenFileAndFilterOrNothingWhenCancelled) {
    WriteBytes(directory() + "/table.dat", "1\r\n");
    ui::QtFileDialogRunner runner;
    QStringList shownFilters;
    // run() does not return until the dialog is closed, so the answer is scheduled beforehand and
    // carried out by the event loop that runs while the dialog is open.
    QTimer::singleShot(0, [&] {
        QFileDialog* dialog = OpenFileDialog();
        ASSERT_NE(dialog, nullptr);
        shownFilters = dialog->nameFilters();
        dialog->selectNameFilter("(*.dat)");
        dialog->selectFile(QString::fromStdString(directory() + "/table.dat"));
        // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so the
        // cast still reaches the file dialog's own version.
        static_cast<QDialog*>(dialog)->accept();  // QFileDialog checks the name first
    });
    const ui::FileDialogAnswer chosen =
        runner.run({ui::FileDialogMode::Open, "(*.pbas)|*.pbas|(*.dat)|*.dat", 1, ""});
    EXPECT_EQ(shownFilters, (QStringList{"(*.pbas)", "(*.dat)"}));
    EXPECT_TRUE(chosen.accepted);
    // The dialog started with filter 1, so the 2 can only come from the choice made in it.
    EXPECT_EQ(chosen.filterIndex, 2);
    EXPECT_EQ(chosen.fileName, directory() + "/table.dat");

    QTimer::singleShot(0, [] {
        QFileDialog* dialog = OpenFileDialog();
        ASSERT_NE(dialog, nullptr);
        dialog->reject();
    });
    const ui::FileDialogAnswer cancelled =
        runner.run({ui::FileDialogMode::Save, "*.pbas|*.pbas|*.dat|*.dat", 2, "x.dat"});
    EXPECT_FALSE(cancelled.accepted);
}

}  // namespace
}  // namespace testing_app

namespace testing_app {
namespace {

// What the question's Save comes to, and whether the action then goes on.
enum class SaveStep { None, Written, DialogCancelled, WriteFailed, DataTableSaved };

// One way through the question: the button that would drop the program, the answer given, what
// Save then comes to, and whether the action is carried out. With SaveStep::None no Save dialog
// may appear.
struct DroppingCase {
    const char* name;
    int button;  // 59 Open, 61 New
    ui::SaveAnswer answer;
    SaveStep save;
    bool goesOn;
};

// Lets GoogleTest print a case by its name instead of by its raw bytes.
std::ostream& operator<<(std::ostream& out, const DroppingCase& c) {
    return out << c.name;
}

class DroppingAChangedProgram : public FilesWidgetTest,
                                public testing::WithParamInterface<DroppingCase> {
  protected:
    // Queues one answer at most, and none for SaveStep::None. The names have no extension, so
    // "mine" with filter 1 is written as mine.pbas and "table" with filter 2 as table.dat.
    void answerTheSaveDialog(SaveStep step) {
        if (step == SaveStep::Written) answerSave("mine", 1);
        if (step == SaveStep::DialogCancelled) cancelSave();
        if (step == SaveStep::WriteFailed) answerSave("no/such/folder/mine", 1);
        if (step == SaveStep::DataTableSaved) answerSave("table", 2);
    }
};

const std::string kComposedProgramFile = "0x2800  A = A + 1\r\n0x18FA  Delay \xC2\xB5s = 250\r\n";
const std::string kOpenedLine = "0x4900  End";

TEST_P(DroppingAChangedProgram, AsksFirstAndGoesOnOnlyAfterDiscardOrASavedProgram) {
    const DroppingCase& c = GetParam();
    WriteBytes(path("in.pbas"), kOpenedLine + "\r\n");
    click(25);
    edit(4).setText("250");
    click(13);
    const std::vector<std::string> composed = lines();
    saveAnswers.push_back(c.answer);
    answerTheSaveDialog(c.save);
    // Queued for every case, even when the dialog must not open; the number of recorded requests
    // tells whether it did.
    answerOpen("in.pbas", 1);

    click(c.button);
    // The question comes exactly once, before anything is dropped and whatever the answer.
    EXPECT_EQ(questions, std::vector<std::string>{"Save changes to the program?"});
    const bool saving = c.save != SaveStep::None;
    ASSERT_EQ(saveDialog.requests.size(), saving ? 1u : 0u);
    if (saving) {
        EXPECT_EQ(saveDialog.requests[0].filterIndex, 1) << "the program's filter";
    }
    // ReadBytes gives an empty string for a missing file, so every case but Written also checks
    // that no program was saved.
    EXPECT_EQ(ReadBytes(path("mine.pbas")),
              c.save == SaveStep::Written ? kComposedProgramFile : "");
    // Choosing the data filter in the Save dialog saves the table and leaves the program unsaved,
    // so the action must not go on.
    EXPECT_EQ(QFile::exists(QString::fromStdString(path("table.dat"))),
              c.save == SaveStep::DataTableSaved);
    EXPECT_EQ(errors.size(), c.save == SaveStep::WriteFailed ? 1u : 0u);

    const bool opening = c.button == 59;
    // Open's own dialog appears only after the program has been dealt with.
    EXPECT_EQ(openDialog.requests.size(), opening && c.goesOn ? 1u : 0u);
    if (!c.goesOn) {
        EXPECT_EQ(lines(), composed);
    } else if (opening) {
        EXPECT_EQ(lines(), (std::vector<std::string>{kStart, kOpenedLine, kEnd}));
    } else {
        EXPECT_EQ(lines(), (std::vector<std::string>{kStart, kEnd}));
    }

    // The program that was kept is still unsaved; the new or opened one is not.
    click(61);
    // A kept program brings up a second question, which the fixture answers with Discard since no
    // answer is left in the queue.
    EXPECT_EQ(questions.size(), c.goesOn ? 1u : 2u);
}

// The action goes on in two situations only: after Discard, and after a program that was really
// written.
INSTANTIATE_TEST_SUITE_P(
    NewAndOpen, DroppingAChangedProgram,
    testing::Values(
        DroppingCase{"NewDiscard", 61, ui::SaveAnswer::Discard, SaveStep::None, true},
        DroppingCase{"NewCancel", 61, ui::SaveAnswer::Cancel, SaveStep::None, false},
        DroppingCase{"NewSave", 61, ui::SaveAnswer::Save, SaveStep::Written, true},
        DroppingCase{"NewSaveCancelled", 61, ui::SaveAnswer::Save, SaveStep::DialogCancelled,
                     false},
        DroppingCase{"NewSaveFailed", 61, ui::SaveAnswer::Save, SaveStep::WriteFailed, false},
        DroppingCase{"NewSavedDataTable", 61, ui::SaveAnswer::Save, SaveStep::DataTableSaved,
                     false},
        DroppingCase{"OpenDiscard", 59, ui::SaveAnswer::Discard, SaveStep::None, true},
        DroppingCase{"OpenCancel", 59, ui::SaveAnswer::Cancel, SaveStep::None, false},
        DroppingCase{"OpenSave", 59, ui::SaveAnswer::Save, SaveStep::Written, true},
        DroppingCase{"OpenSaveCancelled", 59, ui::SaveAnswer::Save, SaveStep::DialogCancelled,
                     false},
        DroppingCase{"OpenSaveFailed", 59, ui::SaveAnswer::Save, SaveStep::WriteFailed, false}),
    [](const testing::TestParamInfo<DroppingCase>& param) {
        // The name becomes part of the test's name, so it must be unique and consist of letters,
        // digits or underscores.
        return std::string(param.param.name);
    });

// Goes through three states that count as unchanged: a fresh form, a program just opened and a
// program just saved. The last part shows that saving the data table does not make a changed
// program count as saved.
TEST_F(FilesWidgetTest, AnUnchangedProgramIsDroppedWithoutAQuestion) {
    WriteBytes(path("in.pbas"), kOpenedLine + "\r\n");
    click(61);  // nothing edited since start-up
    answerOpen("in.pbas", 1);
    click(59);
    click(61);  // the opened program as it was read
    click(25);
    answerSave("prog.pbas", 1);
    click(60);
    click(61);  // the saved program
    EXPECT_TRUE(questions.empty());

    click(25);
    answerSave("table.dat", 2);
    click(60);  // the data table is saved, the program is not
    click(61);
    EXPECT_EQ(questions.size(), 1u);
}

// What the user types, the filter chosen, and the file that must result, both names relative to
// the test's directory.
struct SuffixCase {
    const char* typed;
    int filterIndex;
    const char* written;
};

std::ostream& operator<<(std::ostream& out, const SuffixCase& c) {
    return out << '"' << c.typed << "\" with filter " << c.filterIndex;
}

class SaveSuffix : public FilesWidgetTest, public testing::WithParamInterface<SuffixCase> {};

TEST_P(SaveSuffix, ANameWithoutExtensionGetsTheChosenFiltersOne) {
    // For the case "v1.2/mine": the dot in the folder's name must not be taken for the start of an
    // extension.
    ASSERT_TRUE(QDir(QString::fromStdString(directory())).mkdir("v1.2"));
    click(25);
    answerSave(GetParam().typed, GetParam().filterIndex);
    click(60);
    const std::string written = path(GetParam().written);
    EXPECT_TRUE(QFile::exists(QString::fromStdString(written)));
    // Catches a Save that leaves a file under the typed name beside the one with the extension.
    // Folders are not counted.
    EXPECT_EQ(QFileInfo(QString::fromStdString(written)).dir().entryList(QDir::Files).size(), 1)
        << "nothing else is written";
    EXPECT_EQ(form().SaveDialog1.fileName, written);
    // The next Save proposes the name as written.
    answerSave(GetParam().typed, GetParam().filterIndex);
    click(60);
    EXPECT_EQ(saveDialog.requests.back().fileName, written);
    EXPECT_TRUE(errors.empty());
}

// An extension that was typed is kept even if it is not the filter's, as "mine.txt" shows.
INSTANTIATE_TEST_SUITE_P(Names, SaveSuffix,
                         testing::Values(SuffixCase{"mine", 1, "mine.pbas"},
                                         SuffixCase{"table", 2, "table.dat"},
                                         SuffixCase{"mine.pbas", 1, "mine.pbas"},
                                         SuffixCase{"mine.txt", 1, "mine.txt"},
                                         SuffixCase{"v1.2/mine", 1, "v1.2/mine.pbas"}));

// Filter 2 has two patterns and gives the first one's extension. A bare "*", a wildcard inside the
// extension ("*.p?s") and an empty extension ("*.") give none, nor do the indexes 0 and 6, which
// lie outside the five filters.
TEST(NameFilters, GiveTheExtensionOfTheChosenFilter) {
    const std::string filters = "*.pbas|*.pbas|Data|*.dat;*.txt|All files|*|Any|*.p?s|Dot|*.";
    EXPECT_EQ(ui::FilterExtension(filters, 1), ".pbas");
    EXPECT_EQ(ui::FilterExtension(filters, 2), ".dat");
    EXPECT_EQ(ui::FilterExtension(filters, 3), "");
    EXPECT_EQ(ui::FilterExtension(filters, 4), "");
    EXPECT_EQ(ui::FilterExtension(filters, 5), "");
    EXPECT_EQ(ui::FilterExtension(filters, 0), "");
    EXPECT_EQ(ui::FilterExtension(filters, 6), "");
    EXPECT_EQ(ui::WithFilterExtension(filters, 1, "/home/me/mine"), "/home/me/mine.pbas");
    EXPECT_EQ(ui::WithFilterExtension(filters, 3, "/home/me/mine"), "/home/me/mine");
    // A leading dot marks a hidden file's name, not an extension, and the name stays as it is.
    EXPECT_EQ(ui::WithFilterExtension(filters, 1, "/home/me/.mine"), "/home/me/.mine");
    EXPECT_EQ(ui::WithFilterExtension(filters, 1, "/home/me.d/mine"), "/home/me.d/mine.pbas");
    // A path that ends in a slash has no file name to extend.
    EXPECT_EQ(ui::WithFilterExtension(filters, 1, "/home/me/"), "/home/me/");
}

// Qt's own dialog adds the extension before it checks the name, so it asks before it
// replaces the file that is really written.
TEST_F(FormTest, QtSaveDialogAddsTheChosenFiltersExtension) {
    ui::QtFileDialogRunner runner;
    for (const auto& [filter, written] :
         {std::pair{"*.pbas", "mine.pbas"}, std::pair{"*.dat", "mine.dat"}}) {
        // The copy in the capture list is needed because a structured binding cannot be captured
        // by plain [&] before C++20.
        QTimer::singleShot(0, [&, filter = QString(filter)] {
            QFileDialog* dialog = OpenFileDialog();
            ASSERT_NE(dialog, nullptr);
            dialog->selectNameFilter(filter);
            dialog->selectFile(QString::fromStdString(directory() + "/mine"));
            static_cast<QDialog*>(dialog)->accept();
        });
        // Both rounds start with filter 1, so "mine.dat" in the second shows that the extension
        // follows the filter chosen in the dialog.
        const ui::FileDialogAnswer chosen =
            runner.run({ui::FileDialogMode::Save, "*.pbas|*.pbas|*.dat|*.dat", 1, ""});
        EXPECT_TRUE(chosen.accepted);
        EXPECT_EQ(chosen.fileName, directory() + "/" + written);
    }
}

// The message box the application asks with: its text, its three buttons, Save as the
// default, and Escape for Cancel.
TEST_F(FormTest, SaveQuestionIsAMessageBoxWithSaveDiscardAndCancel) {
    // Takes away the fixture's recorder, so that AskToSave shows the real message box.
    ui::SetSaveQuestion(nullptr);
    const auto openBox = [] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) return box;
        }
        // The cast gives both returns of the lambda the same type, which its deduced return type
        // requires.
        return static_cast<QMessageBox*>(nullptr);
    };
    const std::vector<std::pair<QMessageBox::StandardButton, ui::SaveAnswer>> clicks = {
        {QMessageBox::Save, ui::SaveAnswer::Save},
        {QMessageBox::Discard, ui::SaveAnswer::Discard},
        {QMessageBox::Cancel, ui::SaveAnswer::Cancel},
    };
    for (const auto& [clicked, answer] : clicks) {
        // Scheduled before AskToSave, which waits until the box is closed; the click on the button
        // is what lets it return.
        QTimer::singleShot(0, [&, clicked = clicked] {
            QMessageBox* box = openBox();
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->text(), "Save changes to the program?");
            EXPECT_EQ(box->standardButtons(),
                      QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
            EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Save));
            box->button(clicked)->click();
        });
        EXPECT_EQ(ui::AskToSave("Save changes to the program?"), answer);
    }
    QTimer::singleShot(0, [&] {
        QMessageBox* box = openBox();
        ASSERT_NE(box, nullptr);
        // Escape goes to the box itself and not to a button, so this tests which answer closing
        // the box by keyboard gives.
        QTest::keyClick(box, Qt::Key_Escape);
    });
    EXPECT_EQ(ui::AskToSave("Save changes to the program?"), ui::SaveAnswer::Cancel);
}

}  // namespace
}  // namespace testing_app
