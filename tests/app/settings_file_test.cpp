// The settings file on disk: what is written, what reads back, and read errors.

#include "app/settings_file.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <fstream>
#include <sstream>

#include "app/form_fixture.h"
#include "app/program_list_box.h"

namespace testing_app {
namespace {

TEST(SettingsFile, WritesTwoCrLfLinesThatReadBackByteForByte) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("Kestrum.ini").toStdString();
    const app::Settings written{"COM\xB5:", "B\xC3\xBCro \xFF"};
    app::WriteSettingsFile(path, written);

    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    EXPECT_EQ(bytes.str(), "COM\xB5:\r\nB\xC3\xBCro \xFF\r\n");

    const auto read = app::ReadSettingsFile(path);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->portName, written.portName);
    EXPECT_EQ(read->boardName, written.boardName);
}

TEST(SettingsFile, MissingFileIsNoSettingsAndUnwritablePlaceRaises) {
    QTemporaryDir dir;
    EXPECT_FALSE(app::ReadSettingsFile(dir.filePath("none.ini").toStdString()).has_value());
    EXPECT_THROW(app::WriteSettingsFile(dir.filePath("no/such/dir.ini").toStdString(), {"a", "b"}),
                 std::runtime_error);
}

TEST(SettingsFile, ReadErrorOfAnOpenedFileRaises) {
    // Reading the start of the process's own memory file opens fine and then fails.
    EXPECT_THROW(app::ReadSettingsFile("/proc/self/mem"), std::runtime_error);
}

using StartUpReadErrorTest = FormTest;

TEST_F(StartUpReadErrorTest, ReadErrorEndsStartUpWithAReport) {
    ASSERT_TRUE(QFile::link("/proc/self/mem", "Kestrum.ini"));
    app::TForm1& f = createForm();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Kestrum.ini"), std::string::npos);
    // The steps after the failed read did not run; the window is there all the same.
    EXPECT_EQ(f.windowTitle(), "Quillet");
    EXPECT_EQ(f.ListBox1->count(), 0);
    EXPECT_TRUE(f.isVisible());
}

}  // namespace
}  // namespace testing_app
