// SPDX-License-Identifier: GPL-3.0-or-later
// The built kestrum, closed from outside: by a stop signal (SIGTERM, SIGINT, SIGHUP) on Qt's
// offscreen platform, and by its X window destroyed under Xvfb (`xdotool windowclose`, as
// some window managers do at log-out). Each time the board at the far end of a
// pseudo-terminal gets the burst of 1000 "H" and nothing after it, the settings file is
// written with the boxes' texts, and the process ends with exit code 0.

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "board/board_process.h"
#include "device/pty_peer.h"
#include "support/special_nodes.h"

namespace {

using namespace std::chrono_literals;
using board_test::BoardProcess;

const std::string kBurst(1000, 'H');
// What start-up sends for "Nano" (its PWM frequency slider moves): the window is built.
const std::string kStartUpBytes = "V2\r";

// Sets an environment variable for the processes started while it lives.
class ScopedEnvironment {
  public:
    ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) previous_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnvironment() {
        if (previous_) {
            ::setenv(name_, previous_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  private:
    const char* name_;
    std::optional<std::string> previous_;
};

std::string FileBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return "(none)";
    return file.readAll().toStdString();
}

// The first of `names` found in PATH's folders, or empty.
std::string Program(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string folders = path != nullptr ? path : "/usr/bin:/bin";
    std::size_t from = 0;
    while (from <= folders.size()) {
        const std::size_t to = std::min(folders.find(':', from), folders.size());
        const std::string candidate = folders.substr(from, to - from) + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        from = to + 1;
    }
    return {};
}

// kestrum started in a folder of its own, whose Kestrum.ini names the peer's terminal and
// the board "Nano".
class ClosingTheProcess : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        settingsPath = folder.filePath(QStringLiteral("Kestrum.ini"));
        expectedSettings = board.slavePath() + ":\r\nNano\r\n";
        QFile file(settingsPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(expectedSettings.data(), static_cast<qint64>(expectedSettings.size()));
    }

    // Starts kestrum in the folder; true once its start-up reached the board. The settings
    // file is then removed, so that only the closing can write it again.
    bool startKestrum(bool captureErrors = false) {
        const std::size_t earlier = board.received().size();  // of a kestrum before
        const QString previous = QDir::currentPath();
        QDir::setCurrent(folder.path());
        kestrum = std::make_unique<BoardProcess>(std::vector<std::string>{KESTRUM_APP_PATH},
                                                 captureErrors);
        QDir::setCurrent(previous);
        if (!kestrum->started() || !board.waitForBytes(earlier + kStartUpBytes.size(), 20s))
            return false;
        return QFile::remove(settingsPath);
    }

    // Waits for the exit, then 300 ms more for any byte after the burst.
    void expectTheClosing(int exitCode) {
        EXPECT_EQ(kestrum->waitForExit(20s), exitCode);
        board.waitForBytes(kStartUpBytes.size() + kBurst.size(), 5s);
        std::this_thread::sleep_for(300ms);
        EXPECT_EQ(board.received(), kStartUpBytes + kBurst);
        EXPECT_EQ(FileBytes(settingsPath), expectedSettings);
    }

    QTemporaryDir folder;
    QString settingsPath;
    std::string expectedSettings;
    device_test::PtyPeer board;
    std::unique_ptr<BoardProcess> kestrum;
};

class ClosingOnASignal : public ClosingTheProcess, public testing::WithParamInterface<int> {};

// The exit code of a stop signal's closing is 0 as well: the application ended as asked.
TEST_P(ClosingOnASignal, SendsTheBurstWritesTheSettingsAndExits) {
    ScopedEnvironment platform("QT_QPA_PLATFORM", "offscreen");
    ASSERT_TRUE(startKestrum());
    kestrum->signal(GetParam());
    expectTheClosing(0);
}

INSTANTIATE_TEST_SUITE_P(Signals, ClosingOnASignal, testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const testing::TestParamInfo<int>& param) {
                             return std::string(param.param == SIGTERM  ? "SIGTERM"
                                                : param.param == SIGINT ? "SIGINT"
                                                                        : "SIGHUP");
                         });

// A settings file that a link makes a device, or that is a named pipe, when the stop signal
// comes: the closing goes on as usual (the burst, exit code 0), the node stays what it was,
// and the refusal is told on the standard error output.
TEST_F(ClosingTheProcess, OnASignalLeavesADeviceOrAPipeInTheSettingsFilesPlaceAlone) {
    ScopedEnvironment platform("QT_QPA_PLATFORM", "offscreen");
    testing_support::SpecialNodes nodes(folder.path().toStdString(), "node");
    if (!nodes.deviceSkipped().empty())
        std::cout << "the device cases are skipped (" << nodes.deviceSkipped() << ")\n";
    const std::string settings = settingsPath.toStdString();
    for (const testing_support::SpecialNode& node : nodes.all()) {
        // A link to a device, as it was found, and a pipe; the in-process tests take the rest.
        if (node.label != "a link to a device" && node.label != "a named pipe") continue;
        SCOPED_TRACE(node.label);
        const std::size_t earlier = board.received().size();
        {
            QFile file(settingsPath);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(expectedSettings.data(), static_cast<qint64>(expectedSettings.size()));
        }
        ASSERT_TRUE(startKestrum(true));
        ASSERT_EQ(std::rename(node.path.c_str(), settings.c_str()), 0);
        const testing_support::NodeIdentity before = testing_support::IdentityOf(settings);
        const bool link = testing_support::IsSymbolicLink(settings);
        kestrum->signal(SIGTERM);
        EXPECT_EQ(kestrum->waitForExit(20s), 0);
        board.waitForBytes(earlier + kStartUpBytes.size() + kBurst.size(), 5s);
        EXPECT_EQ(board.received().substr(earlier), kStartUpBytes + kBurst);
        EXPECT_EQ(testing_support::IdentityOf(settings), before) << "the node was replaced";
        EXPECT_EQ(testing_support::IsSymbolicLink(settings), link);
        EXPECT_NE(kestrum->errorOutput(5s).find("kestrum: \"Kestrum.ini\" is " + node.kindText +
                                                ", not a file\n"),
                  std::string::npos);
        ASSERT_EQ(std::rename(settings.c_str(), node.path.c_str()), 0);
    }
}

// The X window destroyed by another client, under Xvfb without a window manager (with one,
// the manager only adds its own frame around the same X window). CI has Xvfb and xdotool
// (scripts/setup); elsewhere the test is skipped when one of them is missing.
TEST_F(ClosingTheProcess, WhenItsWindowIsDestroyedUnderXvfb) {
    const std::string xvfb = Program("Xvfb");
    const std::string xdotool = Program("xdotool");
    if (xvfb.empty() || xdotool.empty()) {
        if (const char* ci = std::getenv("CI"); ci != nullptr && std::string(ci) == "true")
            FAIL() << "CI lacks Xvfb or xdotool (scripts/setup installs them)";
        GTEST_SKIP() << "needs Xvfb and xdotool";
    }
    // Xvfb picks a free display and tells its number on the descriptor named (its stdout).
    BoardProcess server(
        {xvfb, "-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1280x1024x24"});
    const std::string display = server.firstLine(20s);
    ASSERT_FALSE(display.empty()) << "Xvfb did not start";
    ScopedEnvironment displayName("DISPLAY", ":" + display);
    ScopedEnvironment platform("QT_QPA_PLATFORM", "xcb");
    // Read by the sanitizer build only: libdbus's own leak under xcb is not ours.
    ScopedEnvironment leaks("LSAN_OPTIONS", "suppressions=" KESTRUM_XCB_LSAN_SUPPRESSIONS);
    ASSERT_TRUE(startKestrum());

    BoardProcess search({xdotool, "search", "--sync", "--onlyvisible", "--name", "^Quillet"});
    const std::string window = search.firstLine(20s);
    ASSERT_FALSE(window.empty()) << "no window named Quillet";
    BoardProcess destroy({xdotool, "windowclose", window});
    EXPECT_EQ(destroy.waitForExit(10s), 0);
    expectTheClosing(0);
}

}  // namespace
