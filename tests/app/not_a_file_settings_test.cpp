// SPDX-License-Identifier: GPL-3.0-or-later
// A device, a named pipe or a socket (or a link to one) in the place of "Kestrum.ini" or of
// "view.ini": the window still starts at once with the defaults, closes as usual, and never
// replaces, cuts or writes the node; each refusal is told on the standard error output. The
// nodes are the test's own, made in its temporary folder and moved in under the file's name.

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QFile>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/form_fixture.h"
#include "app/program_list_box.h"
#include "app/ui/plot_viewer.h"
#include "support/special_nodes.h"

namespace testing_app {
namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// The standard error output goes to a file while this lives.
class CapturedStandardError {
  public:
    explicit CapturedStandardError(const std::string& path) : path_(path) {
        std::fflush(stderr);
        saved_ = ::dup(2);
        const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        ::dup2(file, 2);
        ::close(file);
    }
    ~CapturedStandardError() { restore(); }
    CapturedStandardError(const CapturedStandardError&) = delete;
    CapturedStandardError& operator=(const CapturedStandardError&) = delete;

    // The lines of ours written so far ("kestrum: ..."; the toolkit has its own); the output
    // goes back where it went.
    std::string finish() {
        restore();
        std::ifstream file(path_, std::ios::binary);
        std::string ours;
        for (std::string line; std::getline(file, line);) {
            if (line.starts_with("kestrum: ")) ours += line + "\n";
        }
        return ours;
    }

  private:
    void restore() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        ::dup2(saved_, 2);
        ::close(saved_);
        saved_ = -1;
    }
    std::string path_;
    int saved_ = -1;
};

std::string Refusal(const std::string& path, const testing_support::SpecialNode& node) {
    return "kestrum: \"" + path + "\" is " + node.kindText + ", not a file\n";
}

// Within a few seconds even on a loaded machine; a wait on a pipe would never end.
constexpr auto kAtOnce = std::chrono::seconds(5);

using NotAFileSettingsTest = FormTest;

TEST_F(NotAFileSettingsTest, KestrumIniThatIsNoFileIsLeftAloneAtStartAndAtClose) {
    const std::string nodesFolder = directory() + "/nodes";
    fs::create_directory(nodesFolder);
    testing_support::SpecialNodes nodes(nodesFolder, "n");
    if (!nodes.deviceSkipped().empty())
        std::cout << "the device cases are skipped (" << nodes.deviceSkipped() << ")\n";
    const std::string settings = directory() + "/Kestrum.ini";
    // SettingsFilePath() names the file as the working directory holds it.
    const std::string named = "Kestrum.ini";
    for (const testing_support::SpecialNode& node : nodes.all()) {
        SCOPED_TRACE(node.label);
        fs::rename(node.path, settings);
        const testing_support::NodeIdentity before = testing_support::IdentityOf(settings);
        const bool link = testing_support::IsSymbolicLink(settings);
        CapturedStandardError standardError(directory() + "/stderr.txt");
        const auto start = Clock::now();
        app::TForm1& f = createForm();
        EXPECT_LT(Clock::now() - start, kAtOnce) << "the start waited";
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.ListBox1->count(), 2);  // start-up went on: both markers are there
        EXPECT_TRUE(f.windowTitle().startsWith("Quillet")) << f.windowTitle().toStdString();
        const auto closing = Clock::now();
        f.close();
        EXPECT_LT(Clock::now() - closing, kAtOnce) << "the close waited";
        EXPECT_FALSE(f.isVisible()) << "the window closes as usual";
        EXPECT_TRUE(errors.empty()) << errors.front();
        errors.clear();
        EXPECT_EQ(standardError.finish(), Refusal(named, node) + Refusal(named, node));
        EXPECT_EQ(testing_support::IdentityOf(settings), before) << "the node was replaced";
        EXPECT_EQ(testing_support::IsSymbolicLink(settings), link);
        fs::rename(settings, node.path);
    }
}

TEST_F(NotAFileSettingsTest, ViewIniThatIsNoFileLetsTheWindowAppearAndIsNeverWritten) {
    const std::string folder = directory() + "/view-config/kestrum";
    fs::create_directories(folder);
    testing_support::SpecialNodes nodes(directory(), "n");
    const std::string viewIni = folder + "/view.ini";
    for (const testing_support::SpecialNode& node : nodes.all()) {
        SCOPED_TRACE(node.label);
        fs::rename(node.path, viewIni);
        const testing_support::NodeIdentity before = testing_support::IdentityOf(viewIni);
        CapturedStandardError standardError(directory() + "/stderr.txt");
        const auto start = Clock::now();
        app::TForm1& f = createForm();
        EXPECT_LT(Clock::now() - start, kAtOnce) << "the start waited";
        EXPECT_TRUE(f.isVisible());
        EXPECT_FALSE(f.plotViewer().measurementsShown());  // the default
        f.MeasurementsClick(true);  // the menu's "Measurements", in any language
        EXPECT_TRUE(f.plotViewer().measurementsShown()) << "the choice lasts while the window does";
        EXPECT_TRUE(errors.empty()) << errors.front();
        EXPECT_EQ(standardError.finish(), Refusal(viewIni, node) + Refusal(viewIni, node));
        EXPECT_EQ(testing_support::IdentityOf(viewIni), before) << "the node was replaced";
        f.close();
        fs::rename(viewIni, node.path);
    }
}

// A settings file that is a link to a regular file stays a link: the file it names gets
// the new lines.
TEST_F(NotAFileSettingsTest, ALinkToARegularSettingsFileStaysALink) {
    {
        std::ofstream real(directory() + "/real.ini", std::ios::binary);
        real << "/dev/kestrum-no-such-port:\r\nNano";  // the close ends the line
    }
    fs::create_symlink(directory() + "/real.ini", directory() + "/Kestrum.ini");
    app::TForm1& f = createForm();
    f.close();
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_TRUE(testing_support::IsSymbolicLink(directory() + "/Kestrum.ini"));
    std::ifstream real(directory() + "/real.ini", std::ios::binary);
    std::ostringstream text;
    text << real.rdbuf();
    EXPECT_EQ(text.str(), "/dev/kestrum-no-such-port:\r\nNano\r\n");
}

}  // namespace
}  // namespace testing_app
