// Open and Save through the file dialogs, answered by the test: files on disk, the program
// list, the proposed names, and a cancelled dialog that changes nothing.

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <deque>
#include <fstream>
#include <sstream>

#include "app/form_fixture.h"
#include "app/program_list_box.h"
#include "app/ui/file_dialog.h"
#include "app/ui/name_filters.h"

namespace testing_app {
namespace {

// Answers each dialog with the next scripted answer and keeps what it was asked.
class ScriptedDialog : public ui::FileDialogRunner {
  public:
    ui::FileDialogAnswer run(const ui::FileDialogRequest& request) override {
        requests.push_back(request);
        if (answers.empty()) return {};
        ui::FileDialogAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::deque<ui::FileDialogAnswer> answers;
    std::vector<ui::FileDialogRequest> requests;
};

std::string ReadBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

class FilesWidgetTest : public FormTest {
  protected:
    void SetUp() override {
        FormTest::SetUp();
        app::TForm1& f = createForm();
        f.OpenDialog1.setRunner(&openDialog);
        f.SaveDialog1.setRunner(&saveDialog);
    }
    std::string path(const std::string& name) const { return directory() + "/" + name; }
    void answerOpen(const std::string& name, int filterIndex) {
        openDialog.answers.push_back({true, path(name), filterIndex});
    }
    void answerSave(const std::string& name, int filterIndex) {
        saveDialog.answers.push_back({true, path(name), filterIndex});
    }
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
    EXPECT_EQ(ReadBytes(path("prog.pbas")),
              "0x2800  A = A + 1\r\n0x18FA  Delay \xC2\xB5s = 250\r\n");
    ASSERT_EQ(saveDialog.requests.size(), 1u);
    EXPECT_EQ(saveDialog.requests[0].filter, "*.pbas|*.pbas|*.dat|*.dat");
    EXPECT_EQ(saveDialog.requests[0].filterIndex, 1);
    EXPECT_EQ(saveDialog.requests[0].fileName, "");
    EXPECT_TRUE(errors.empty());

    answerSave("prog.pbas", 1);
    click(60);
    ASSERT_EQ(saveDialog.requests.size(), 2u);
    EXPECT_EQ(saveDialog.requests[1].fileName, path("prog.pbas"));
}

TEST_F(FilesWidgetTest, OpenedProgramReplacesTheListAndResolvesLabels) {
    WriteBytes(
        path("in.pbas"),
        "0x2000  Goto L1:\r\n\r\nx\n0x2800  A = A + 1\r              L1:\r\n        >>>\r\n");
    click(25);
    answerOpen("in.pbas", 1);
    click(59);
    ASSERT_EQ(openDialog.requests.size(), 1u);
    EXPECT_EQ(openDialog.requests[0].filter, "(*.pbas)|*.pbas|(*.dat)|*.dat");
    EXPECT_EQ(lines(), (std::vector<std::string>{kStart, "0x2002  Goto L1:", "0x2800  A = A + 1",
                                                 "              L1:", kEnd, kEnd}));
    EXPECT_EQ(selected(), 5);
    EXPECT_EQ(form().state().fileNames.program, path("in.pbas"));
    EXPECT_TRUE(errors.empty());
}

TEST_F(FilesWidgetTest, CancelledDialogsReadAndWriteNothing) {
    WriteBytes(path("any.pbas"), "0x4900  End\r\n");
    click(25);
    const auto before = lines();
    cancelOpen();
    click(59);
    EXPECT_EQ(lines(), before);
    EXPECT_EQ(form().state().fileNames.program, "");
    EXPECT_EQ(form().OpenDialog1.fileName, "");

    cancelSave();
    click(60);
    EXPECT_EQ(ReadBytes(path("any.pbas")), "0x4900  End\r\n");
    EXPECT_EQ(form().state().fileNames.program, "");
    EXPECT_EQ(form().SaveDialog1.fileName, "");
    EXPECT_TRUE(errors.empty());
}

TEST_F(FilesWidgetTest, DataTableGoesToAndComesFromDataFiles) {
    WriteBytes(path("in.dat"), "300\r\n0x1F\r\n0b101\r\nabc\r\n");
    form().state().dataTable.fill(9);
    answerOpen("in.dat", 2);
    click(59);
    const auto& table = form().state().dataTable;
    EXPECT_EQ((std::vector<int>{table[0], table[1], table[2], table[3], table[4]}),
              (std::vector<int>{44, 31, 5, 0, 9}));
    EXPECT_EQ(lines(), (std::vector<std::string>{kStart, kEnd}));

    answerSave("out.dat", 2);
    click(60);
    const std::string saved = ReadBytes(path("out.dat"));
    EXPECT_EQ(saved.substr(0, 14), "44\r\n31\r\n5\r\n0\r\n");
    EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), 256);
    EXPECT_EQ(form().state().fileNames.data, path("out.dat"));

    // The next Save with the data filter proposes the data file's name.
    answerSave("out.dat", 2);
    click(60);
    EXPECT_EQ(saveDialog.requests.back().filterIndex, 2);
    EXPECT_EQ(saveDialog.requests.back().fileName, path("out.dat"));
}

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
    EXPECT_EQ(lines().size(), 3u);
}

TEST_F(FilesWidgetTest, InvalidHexInADataFileIsReported) {
    WriteBytes(path("bad.dat"), "7\r\n0xQQ\r\n8\r\n");
    answerOpen("bad.dat", 2);
    click(59);
    EXPECT_EQ(errors, (std::vector<std::string>{"\"$QQ\" is an invalid integer"}));
    EXPECT_EQ(form().state().dataTable[0], 7);
    EXPECT_EQ(form().state().dataTable[2], 0);
}

// Pastes text into a field with the keyboard, as the user does.
void Paste(QLineEdit& field, const QString& text) {
    QApplication::clipboard()->setText(text);
    field.setFocus();
    field.selectAll();
    QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
}

TEST_F(FilesWidgetTest, LineBreaksInTheFieldsNeverSplitASavedProgram) {
    Paste(edit(7), "one\ntwo");
    ASSERT_EQ(edit(7).text(), "one\ntwo");  // the field takes the line break as pasted
    click(58);
    edit(1).setText("\r\n7");
    click(1);
    const std::vector<std::string> composed = lines();
    ASSERT_EQ(composed.size(), 4u);
    answerSave("prog.pbas", 1);
    click(60);
    EXPECT_EQ(ReadBytes(path("prog.pbas")), "              Rem one two\r\n0x0107  A =   7\r\n");

    click(61);
    answerOpen("prog.pbas", 1);
    click(59);
    EXPECT_EQ(lines(), composed);
    EXPECT_EQ(edit(7).text(), "one\ntwo");
    EXPECT_TRUE(errors.empty());
}

TEST(NameFilters, BecomeQtNameFiltersAndBack) {
    const QStringList open = ui::QtNameFilters("(*.pbas)|*.pbas|(*.dat)|*.dat");
    EXPECT_EQ(open, (QStringList{"(*.pbas)", "(*.dat)"}));
    const QStringList save = ui::QtNameFilters("*.pbas|*.pbas|*.dat|*.dat");
    EXPECT_EQ(save, (QStringList{"*.pbas (*.pbas)", "*.dat (*.dat)"}));
    EXPECT_EQ(ui::QtNameFilters("Texts|*.txt;*.pas"), (QStringList{"Texts (*.txt *.pas)"}));
    EXPECT_EQ(ui::FilterIndexOf(save, "*.dat (*.dat)"), 2);
    EXPECT_EQ(ui::FilterIndexOf(save, "*.pbas (*.pbas)"), 1);
    EXPECT_EQ(ui::FilterIndexOf(save, "other"), 1);
}

// Qt's own dialog, answered through its widgets: the chosen file and filter come back,
// and Cancel gives no answer.
QFileDialog* OpenFileDialog() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QFileDialog*>(w); dialog && dialog->isVisible()) {
            return dialog;
        }
    }
    return nullptr;
}

class QtFileDialogTest : public FormTest {};

TEST_F(QtFileDialogTest, GivesTheChosenFileAndFilterOrNothingWhenCancelled) {
    WriteBytes(directory() + "/table.dat", "1\r\n");
    ui::QtFileDialogRunner runner;
    QStringList shownFilters;
    QTimer::singleShot(0, [&] {
        QFileDialog* dialog = OpenFileDialog();
        ASSERT_NE(dialog, nullptr);
        shownFilters = dialog->nameFilters();
        dialog->selectNameFilter("(*.dat)");
        dialog->selectFile(QString::fromStdString(directory() + "/table.dat"));
        static_cast<QDialog*>(dialog)->accept();  // QFileDialog checks the name first
    });
    const ui::FileDialogAnswer chosen =
        runner.run({ui::FileDialogMode::Open, "(*.pbas)|*.pbas|(*.dat)|*.dat", 1, ""});
    EXPECT_EQ(shownFilters, (QStringList{"(*.pbas)", "(*.dat)"}));
    EXPECT_TRUE(chosen.accepted);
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
