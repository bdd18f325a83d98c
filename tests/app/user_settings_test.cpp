// SPDX-License-Identifier: GPL-3.0-or-later
// Started with --user-settings, the application keeps "Kestrum.ini" in the user's
// configuration folder ($XDG_CONFIG_HOME/kestrum, else ~/.config/kestrum), made when missing,
// and leaves the working folder's file alone; the folder is named from the environment.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTest>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>

#include "app/core_services.h"
#include "app/form_fixture.h"
#include "app/settings_file.h"
#include "app/settings_location.h"
#include "app/ui/byte_combo_box.h"
#include "app/ui/fitting_label.h"
#include "app/ui/output_line_edit.h"
#include "serial/port.h"
#include "serial/recording_device.h"

namespace testing_app {
namespace {

// Checks which folder and file the settings live in, first through the folder functions alone and
// then through the whole window. UserSettingsFolder gets plain strings and MakeSettingsFolder gets
// paths inside a temporary folder, so neither group touches the environment. The window tests set
// XDG_CONFIG_HOME and HOME, call UseUserSettings and only then createForm, because the form fills
// its boxes from the file in use at that moment. Where a test closes the window, the file's bytes
// are compared afterwards. The environment and the settings file in use belong to the whole
// process, so the shared fixture puts both back.
struct FolderCase {
    const char* xdgConfigHome;
    const char* home;
    const char* folder;
};

TEST(UserSettingsFolder, NamedByXdgConfigHomeElseByHome) {
    // Results are compared as strings, so a trailing slash must not be doubled: "/cfg/" gives
    // "/cfg/kestrum", not "/cfg//kestrum".
    const FolderCase cases[] = {
        {"/cfg", "/home/ann", "/cfg/kestrum"},
        {"/cfg/", "/home/ann", "/cfg/kestrum"},
        {"", "/home/ann", "/home/ann/.config/kestrum"},
        {"", "/home/ann/", "/home/ann/.config/kestrum"},
        // A relative XDG_CONFIG_HOME is not to be used.
        {"cfg", "/home/ann", "/home/ann/.config/kestrum"},
        {"/cfg", "", "/cfg/kestrum"},
        {"", "", ""},
        {"cfg", "home/ann", ""},
    };
    for (const FolderCase& c : cases) {
        // Both inputs go into the failure message, as nothing else tells which row of the table
        // failed.
        EXPECT_EQ(app::UserSettingsFolder(c.xdgConfigHome, c.home), c.folder)
            << "XDG_CONFIG_HOME=" << c.xdgConfigHome << " HOME=" << c.home;
    }
}

// The mask drops the file type and keeps the permission, set-id and sticky bits: a folder's 040700
// becomes 0700. A path that cannot be read gives 0, which no test here expects, so a missing
// folder fails the comparison.
mode_t ModeOf(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return 0;
    return status.st_mode & 07777;
}

// False for a missing path as well as for a plain file, so it also serves to show that a folder
// was not made.
bool IsFolder(const std::string& path) {
    return QFileInfo(QString::fromStdString(path)).isDir();
}

TEST(UserSettingsFolder, IsMadeWithItsMissingParentsForTheUserAlone) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string base = dir.path().toStdString();
    const std::string folder = base + "/home/.config/kestrum";

    EXPECT_EQ(app::MakeSettingsFolder(folder), "");
    // The parents are checked too, since a folder made on the way with wider permissions would not
    // show in the last one's mode.
    for (const std::string& made : {base + "/home", base + "/home/.config", folder}) {
        EXPECT_TRUE(IsFolder(made)) << made;
        EXPECT_EQ(ModeOf(made), 0700u) << made;
    }
    // An existing folder is taken as it is.
    ASSERT_EQ(::chmod(folder.c_str(), 0750), 0);
    // 0750 differs from the 0700 of a new folder, so a second call that set the mode again would
    // be noticed.
    EXPECT_EQ(app::MakeSettingsFolder(folder), "");
    EXPECT_EQ(ModeOf(folder), 0750u);
}

TEST(UserSettingsFolder, AFileInItsPlaceOrOnItsWayIsReported) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string base = dir.path().toStdString();
    // The unnamed stream is destroyed at the end of this statement, so the file is written and
    // closed before the calls below.
    std::ofstream(base + "/file") << "x";

    EXPECT_EQ(app::MakeSettingsFolder(base + "/file"), base + "/file: Not a directory");
    // The message names the whole path asked for, not "/file", the part that stands in the way.
    EXPECT_EQ(app::MakeSettingsFolder(base + "/file/kestrum"),
              base + "/file/kestrum: Not a directory");
}

// The environment as the test found it comes back afterwards, and so does the working
// folder's settings file as the one in use.
class UserSettingsEnvironment : public FormTest {
  protected:
    void SetUp() override {
        FormTest::SetUp();
        // Read here, before any test body or derived SetUp changes the variables.
        saved_[0] = Saved("XDG_CONFIG_HOME");
        saved_[1] = Saved("HOME");
    }
    void TearDown() override {
        FormTest::TearDown();
        serial::PortClose();
        Restore("XDG_CONFIG_HOME", saved_[0]);
        Restore("HOME", saved_[1]);
        // Without this, later tests in the same process would go on using the file in this test's
        // folder.
        app::UseSettingsFile(app::kSettingsFileName);
    }

    // Copies the text, because a later setenv may invalidate the pointer from getenv. An unset
    // variable is kept apart from an empty one, so that Restore can unset it again.
    static std::optional<std::string> Saved(const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
    }
    static void Restore(const char* name, const std::optional<std::string>& value) {
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    // Binary mode keeps each "\r\n" as it is. A missing file reads as empty, so absence has to be
    // tested with QFile::exists instead.
    static std::string FileBytes(const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << file.rdbuf();
        return bytes.str();
    }
    // The old text is selected first so that the keys replace it; otherwise "COM9:" would be added
    // to "COM7:".
    static void TypeInto(ui::ByteComboBox& box, const QString& text) {
        box.setFocus();
        box.lineEdit()->selectAll();
        QTest::keyClicks(&box, text);
    }

  private:
    // Index 0 holds XDG_CONFIG_HOME, index 1 HOME.
    std::optional<std::string> saved_[2];
};

class UserSettingsTest : public UserSettingsEnvironment {
  protected:
    serial::RecordingDevice line;  // no real port is opened
};

TEST_F(UserSettingsTest, ReadAndWrittenInXdgConfigHomeNotInTheWorkingFolder) {
    // Port and board both differ from those in the configuration folder below, so reading the
    // wrong file shows in the boxes.
    writeSettings("COM4:\r\nNano\r\n");
    const std::string folder = directory() + "/config/kestrum";
    ::setenv("XDG_CONFIG_HOME", (directory() + "/config").c_str(), 1);
    ::setenv("HOME", (directory() + "/home").c_str(), 1);

    EXPECT_EQ(app::UseUserSettings(), "");
    EXPECT_EQ(app::SettingsFilePath(), folder + "/Kestrum.ini");
    ASSERT_TRUE(IsFolder(folder));
    // Can be written only now: UseUserSettings has just made the folder, and createForm has yet to
    // read the file.
    std::ofstream(folder + "/Kestrum.ini", std::ios::binary) << "COM7:\r\nCH32\r\n";

    app::TForm1& f = createForm();
    EXPECT_EQ(f.ComboBox2->bytes(), "COM7:");
    EXPECT_EQ(f.ComboBox1->bytes(), "CH32");
    // Only the port is changed, so the saved file must carry one new value and one that was merely
    // read, "CH32".
    TypeInto(*f.ComboBox2, "COM9:");
    EXPECT_TRUE(f.close());

    EXPECT_EQ(FileBytes(folder + "/Kestrum.ini"), "COM9:\r\nCH32\r\n");
    EXPECT_EQ(FileBytes(directory() + "/Kestrum.ini"), "COM4:\r\nNano\r\n");
    // With XDG_CONFIG_HOME in use, nothing may be made under HOME.
    EXPECT_FALSE(IsFolder(directory() + "/home"));
    EXPECT_TRUE(errors.empty());
}

// Started from the menu: the working folder is the home folder, and the first start finds
// no configuration folder yet.
TEST_F(UserSettingsTest, FirstStartMakesTheFolderUnderHomeAndClosingWritesThere) {
    const std::string home = directory() + "/home";
    ASSERT_TRUE(QDir().mkdir(QString::fromStdString(home)));
    ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(home)));
    ::unsetenv("XDG_CONFIG_HOME");
    ::setenv("HOME", home.c_str(), 1);

    EXPECT_EQ(app::UseUserSettings(), "");
    const std::string folder = home + "/.config/kestrum";
    EXPECT_EQ(app::SettingsFilePath(), folder + "/Kestrum.ini");
    EXPECT_EQ(ModeOf(folder), 0700u);

    app::TForm1& f = createForm();
    EXPECT_EQ(f.ComboBox2->bytes(), "SIM:");  // the first start's
    TypeInto(*f.ComboBox2, "COM2:");
    TypeInto(*f.ComboBox1, "Pico");
    EXPECT_TRUE(f.close());

    EXPECT_EQ(FileBytes(folder + "/Kestrum.ini"), "COM2:\r\nPico\r\n");
    // The working folder is the home folder here, so a save under the bare file name would land at
    // this path.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(home + "/Kestrum.ini")));
    EXPECT_TRUE(errors.empty());
}

// Started from the menu in a new account: the built-in virtual board, with its front panel
// beside the main window, is the first thing the user sees.
class FirstStartTest : public UserSettingsEnvironment {
  protected:
    void SetUp() override {
        // Must come first: it saves the environment that the lines below overwrite.
        UserSettingsEnvironment::SetUp();
        home = directory() + "/home";
        folder = home + "/.config/kestrum";
        ASSERT_TRUE(QDir().mkdir(QString::fromStdString(home)));
        ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(home)));
        ::unsetenv("XDG_CONFIG_HOME");
        ::setenv("HOME", home.c_str(), 1);
    }
    void TearDown() override {
        UserSettingsEnvironment::TearDown();
        serial::PortClose();
    }

    app::CoreServices services;
    std::string home;
    std::string folder;
};

TEST_F(FirstStartTest, OpensOnTheVirtualBoardWithItsFrontPanel) {
    ASSERT_EQ(app::UseUserSettings(), "");
    app::TForm1& f = createForm();
    services.showBoardPanelBeside(f);

    EXPECT_EQ(f.ComboBox2->bytes(), "SIM:");
    EXPECT_EQ(f.ComboBox1->bytes(), "Pico");
    EXPECT_EQ(f.windowTitle(), "Quillet 3.1  Pico");
    EXPECT_TRUE(f.state().link.portReady);
    EXPECT_EQ(f.Edit8->text(), "");
    // The panel may appear only once events run, so the test polls for up to 5 s.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return services.boardPanel() != nullptr && services.boardPanel()->isVisible(); },
        5000));
    // The board answers: the lab panel's readout shows it.
    f.MenuItem2->trigger();
    // The bare label "Pin= " does not count; the wait ends when something else follows "Pin=".
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return f.Label5->text().startsWith("Pin=") && f.Label5->text() != "Pin= "; }, 5000));
    EXPECT_TRUE(f.close());

    // Closing saves the first start's values although nothing was typed.
    EXPECT_EQ(FileBytes(folder + "/Kestrum.ini"), "SIM:\r\nPico\r\n");
    EXPECT_FALSE(QFile::exists(QString::fromStdString(home + "/Kestrum.ini")));
    EXPECT_TRUE(errors.empty());
}

// Only a user's settings file that is not there at all makes a first start: whatever is in
// its place is read as ever, or gives empty boxes when it does not open.
TEST_F(FirstStartTest, ComesOnlyWhileNothingIsWhereTheSettingsFileGoes) {
    struct Case {
        const char* what;
        // A std::function rather than a plain function pointer, since the last case captures the
        // fixture to reach its home folder.
        std::function<void(const std::string& path)> make;
        const char* port;
        const char* board;
    };
    const Case cases[] = {
        {"nothing", [](const std::string&) {}, "SIM:", "Pico"},
        {"a file of the user's",
         [](const std::string& path) {
             std::ofstream(path, std::ios::binary) << "COM7:\r\nNano\r\n";
         },
         "COM7:", "Nano"},
        {"an empty file", [](const std::string& path) { std::ofstream(path, std::ios::binary); },
         "", ""},
        {"a folder", [](const std::string& path) { QDir().mkdir(QString::fromStdString(path)); },
         "", ""},
        {"a link to nowhere",
         [this](const std::string& path) {
             // The link itself exists but its target does not. A check that follows links would
             // call the place empty and wrongly make this a first start.
             QFile::link(QString::fromStdString(home + "/gone.ini"), QString::fromStdString(path));
         },
         "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(app::UseUserSettings(), "");
        const std::string path = folder + "/Kestrum.ini";
        // Made after UseUserSettings, so the expected texts hold only if the place is examined
        // when the form is created.
        c.make(path);
        app::TForm1& f = createForm();
        EXPECT_EQ(f.ComboBox2->bytes(), c.port);
        EXPECT_EQ(f.ComboBox1->bytes(), c.board);
        // QFile::remove takes away a file or the link itself, rmdir the empty folder; whichever
        // does not apply just fails. The next case needs the place free, as mkdir and link do not
        // replace what is there.
        QFile::remove(QString::fromStdString(path));
        QDir().rmdir(QString::fromStdString(path));
        serial::PortClose();
    }
}

}  // namespace
}  // namespace testing_app
