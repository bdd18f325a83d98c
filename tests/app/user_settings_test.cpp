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
#include <optional>
#include <sstream>
#include <string>

#include "app/form_fixture.h"
#include "app/settings_file.h"
#include "app/settings_location.h"
#include "app/ui/byte_combo_box.h"
#include "serial/port.h"
#include "serial/recording_device.h"

namespace testing_app {
namespace {

// Two values of the environment and the folder they should lead to; an empty folder means that
// neither value is usable.
struct FolderCase {
    const char* xdgConfigHome;
    const char* home;
    const char* folder;
};

// An absolute XDG_CONFIG_HOME wins, even with HOME empty; otherwise HOME is used, and it has to be
// absolute too. A trailing slash must not lead to a double one.
TEST(UserSettingsFolder, NamedByXdgConfigHomeElseByHome) {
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
        EXPECT_EQ(app::UserSettingsFolder(c.xdgConfigHome, c.home), c.folder)
            << "XDG_CONFIG_HOME=" << c.xdgConfigHome << " HOME=" << c.home;
    }
}

// The mask keeps the permission, set-id and sticky bits and drops the file type. A path that
// cannot be examined gives 0, which matches none of the modes expected here.
mode_t ModeOf(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return 0;
    return status.st_mode & 07777;
}

// False for a missing path as well as for a file, so it also serves to check that a folder was not
// made.
bool IsFolder(const std::string& path) {
    return QFileInfo(QString::fromStdString(path)).isDir();
}

TEST(UserSettingsFolder, IsMadeWithItsMissingParentsForTheUserAlone) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string base = dir.path().toStdString();
    const std::string folder = base + "/home/.config/kestrum";

    // An empty string means success; a failure comes back as the text of its message.
    EXPECT_EQ(app::MakeSettingsFolder(folder), "");
    for (const std::string& made : {base + "/home", base + "/home/.config", folder}) {
        EXPECT_TRUE(IsFolder(made)) << made;
        EXPECT_EQ(ModeOf(made), 0700u) << made;
    }
    // An existing folder is taken as it is.
    ASSERT_EQ(::chmod(folder.c_str(), 0750), 0);
    // 0750 differs from the 0700 of a newly made folder, so a call that set the mode again would
    // be noticed.
    EXPECT_EQ(app::MakeSettingsFolder(folder), "");
    EXPECT_EQ(ModeOf(folder), 0750u);
}

TEST(UserSettingsFolder, AFileInItsPlaceOrOnItsWayIsReported) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string base = dir.path().toStdString();
    std::ofstream(base + "/file") << "x";

    EXPECT_EQ(app::MakeSettingsFolder(base + "/file"), base + "/file: Not a directory");
    // The message names the folder that was asked for, although the file in the way is its parent.
    EXPECT_EQ(app::MakeSettingsFolder(base + "/file/kestrum"),
              base + "/file/kestrum: Not a directory");
}

// The environment as the test found it comes back afterwards, and so does the working
// folder's settings file as the one in use.
class UserSettingsTest : public FormTest {
  protected:
    void SetUp() override {
        FormTest::SetUp();
        saved_[0] = Saved("XDG_CONFIG_HOME");
        saved_[1] = Saved("HOME");
    }
    // The port is closed while the recording device still exists, since members are destroyed only
    // after TearDown. The settings path is reset because it outlives the test and would otherwise
    // lead later tests in this process to this one's folder.
    void TearDown() override {
        FormTest::TearDown();
        serial::PortClose();
        Restore("XDG_CONFIG_HOME", saved_[0]);
        Restore("HOME", saved_[1]);
        app::UseSettingsFile(app::kSettingsFileName);
    }

    // The value is copied because a later setenv may invalidate the pointer from getenv. No value
    // means unset, which is kept apart from set but empty.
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
    // A file that is missing gives an empty string, so a match with non-empty text also proves
    // that the file exists.
    static std::string FileBytes(const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << file.rdbuf();
        return bytes.str();
    }
    // Selecting everything first makes the first key replace the old text; otherwise "COM9:" could
    // be added to "COM7:".
    static void TypeInto(ui::ByteComboBox& box, const QString& text) {
        box.setFocus();
        box.lineEdit()->selectAll();
        QTest::keyClicks(&box, text);
    }

    serial::RecordingDevice line;  // no real port is opened

  private:
    // XDG_CONFIG_HOME is at index 0 and HOME at 1; SetUp and TearDown have to agree on this.
    std::optional<std::string> saved_[2];
};

TEST_F(UserSettingsTest, ReadAndWrittenInXdgConfigHomeNotInTheWorkingFolder) {
    writeSettings("COM4:\r\nNano\r\n");
    const std::string folder = directory() + "/config/kestrum";
    ::setenv("XDG_CONFIG_HOME", (directory() + "/config").c_str(), 1);
    ::setenv("HOME", (directory() + "/home").c_str(), 1);

    // This has to come after the variables are set, as it names the folder from them, and before
    // the window is created, which reads the settings file.
    EXPECT_EQ(app::UseUserSettings(), "");
    EXPECT_EQ(app::SettingsFilePath(), folder + "/Kestrum.ini");
    ASSERT_TRUE(IsFolder(folder));
    // An output stream does not create folders, so this write relies on the folder made above.
    std::ofstream(folder + "/Kestrum.ini", std::ios::binary) << "COM7:\r\nCH32\r\n";

    app::TForm1& f = createForm();
    EXPECT_EQ(f.ComboBox2->bytes(), "COM7:");
    EXPECT_EQ(f.ComboBox1->bytes(), "CH32");
    TypeInto(*f.ComboBox2, "COM9:");
    EXPECT_TRUE(f.close());

    // Only the port was retyped, so the board has to come back as it was read. The working
    // folder's file, checked next, must keep its old bytes.
    EXPECT_EQ(FileBytes(folder + "/Kestrum.ini"), "COM9:\r\nCH32\r\n");
    EXPECT_EQ(FileBytes(directory() + "/Kestrum.ini"), "COM4:\r\nNano\r\n");
    // XDG_CONFIG_HOME was usable, so nothing may be created under HOME.
    EXPECT_FALSE(IsFolder(directory() + "/home"));
    EXPECT_TRUE(errors.empty());
}

// Started from the menu: the working folder is the home folder, and the first start finds
// no configuration folder yet.
TEST_F(UserSettingsTest, FirstStartMakesTheFolderUnderHomeAndClosingWritesThere) {
    const std::string home = directory() + "/home";
    ASSERT_TRUE(QDir().mkdir(QString::fromStdString(home)));
    // With the home folder as working folder, a write to the bare file name would land in
    // home/Kestrum.ini, which the last check would find.
    ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(home)));
    ::unsetenv("XDG_CONFIG_HOME");
    ::setenv("HOME", home.c_str(), 1);

    EXPECT_EQ(app::UseUserSettings(), "");
    const std::string folder = home + "/.config/kestrum";
    EXPECT_EQ(app::SettingsFilePath(), folder + "/Kestrum.ini");
    EXPECT_EQ(ModeOf(folder), 0700u);

    app::TForm1& f = createForm();
    EXPECT_EQ(f.ComboBox2->bytes(), "");
    TypeInto(*f.ComboBox2, "COM2:");
    TypeInto(*f.ComboBox1, "Pico");
    EXPECT_TRUE(f.close());

    EXPECT_EQ(FileBytes(folder + "/Kestrum.ini"), "COM2:\r\nPico\r\n");
    EXPECT_FALSE(QFile::exists(QString::fromStdString(home + "/Kestrum.ini")));
    EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace testing_app
