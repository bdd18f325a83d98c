// SPDX-License-Identifier: GPL-3.0-or-later
// The built kestrum, closed from outside: by a stop signal (SIGTERM, SIGINT, SIGHUP) on Qt's
// offscreen platform, and by its X window destroyed under Xvfb (`xdotool windowclose`, as
// some window managers do at log-out). Each time the board at the far end of a
// pseudo-terminal gets the burst of 1000 "H" and nothing after it, the settings file is
// written with the boxes' texts, and the process ends with exit code 0. When the X server
// itself goes away, the toolkit ends the process with exit code 1, and the board and the
// settings file get the same.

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

// kestrum on an Xvfb of its own, without a window manager (with one, the manager only adds
// its own frame around the same X window). CI has Xvfb and xdotool (scripts/setup); elsewhere
// a test is skipped when one it needs is missing.
class ClosingUnderXvfb : public ClosingTheProcess {
  protected:
    // The programs found, or empty when one is missing (the test then ends skipped).
    static std::vector<std::string> ProgramsOrSkip(const std::vector<std::string>& names) {
        std::vector<std::string> programs;
        for (const std::string& name : names)
            programs.push_back(Program(name));
        for (const std::string& program : programs) {
            if (!program.empty()) continue;
            if (const char* ci = std::getenv("CI"); ci != nullptr && std::string(ci) == "true")
                ADD_FAILURE() << "CI lacks Xvfb or xdotool (scripts/setup installs them)";
            return {};
        }
        return programs;
    }

    // Starts Xvfb on a free display and kestrum on it; true once kestrum's start-up reached
    // the board.
    bool startOnXvfb(const std::string& xvfb) {
        // Xvfb picks a free display and tells its number on the descriptor named (its stdout).
        server = std::make_unique<BoardProcess>(std::vector<std::string>{
            xvfb, "-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1280x1024x24"});
        const std::string display = server->firstLine(20s);
        if (display.empty()) {
            ADD_FAILURE() << "Xvfb did not start";
            return false;
        }
        displayName = std::make_unique<ScopedEnvironment>("DISPLAY", ":" + display);
        platform = std::make_unique<ScopedEnvironment>("QT_QPA_PLATFORM", "xcb");
        // Read by the sanitizer build only: libdbus's own leak under xcb is not ours.
        leaks = std::make_unique<ScopedEnvironment>("LSAN_OPTIONS",
                                                    "suppressions=" KESTRUM_XCB_LSAN_SUPPRESSIONS);
        return startKestrum();
    }

    std::unique_ptr<BoardProcess> server;
    // For kestrum and the X clients the test starts.
    std::unique_ptr<ScopedEnvironment> displayName;
    std::unique_ptr<ScopedEnvironment> platform;
    std::unique_ptr<ScopedEnvironment> leaks;
};

// The X window destroyed by another client.
TEST_F(ClosingUnderXvfb, WhenItsWindowIsDestroyed) {
    const std::vector<std::string> programs = ProgramsOrSkip({"Xvfb", "xdotool"});
    if (programs.empty()) GTEST_SKIP() << "needs Xvfb and xdotool";
    const std::string& xdotool = programs[1];
    ASSERT_TRUE(startOnXvfb(programs[0]));

    BoardProcess search({xdotool, "search", "--sync", "--onlyvisible", "--name", "^Quillet"});
    const std::string window = search.firstLine(20s);
    ASSERT_FALSE(window.empty()) << "no window named Quillet";
    BoardProcess destroy({xdotool, "windowclose", window});
    EXPECT_EQ(destroy.waitForExit(10s), 0);
    expectTheClosing(0);
}

// Where the window is when its display goes away: idle in the editor, or in the lab panel,
// inside the readout's wait for an answer that the silent board never gives (the toolkit
// sees the loss when that wait next lets events run: at the latest once the read's time-out
// of about 1.2 s is over).
struct DisplayLoss {
    const char* name;
    bool inLabPanel;
    double mostMillisToBurst;  // from the loss to the burst's first letter
};

class ClosingWhenTheDisplayGoesAway : public ClosingUnderXvfb,
                                      public testing::WithParamInterface<DisplayLoss> {
  protected:
    // Enters the lab panel by its menu item's key (Alt+K for "Kestrum"); true once the
    // readout's first request reached the board.
    bool enterLabPanel(const std::string& xdotool) {
        BoardProcess search({xdotool, "search", "--sync", "--onlyvisible", "--name", "^Quillet"});
        const std::string window = search.firstLine(20s);
        if (window.empty()) return false;
        BoardProcess focus({xdotool, "windowfocus", "--sync", window});
        if (focus.waitForExit(10s) != 0) return false;
        BoardProcess key({xdotool, "key", "alt+k"});
        return key.waitForExit(10s) == 0 && board.waitForBytes(kStartUpBytes.size() + 1, 10s);
    }
};

// The X server killed under the running window, as a crashed display server or a killed
// session leaves it: Qt's xcb platform ends the process at once with exit code 1, and the
// closing's burst and settings file go out on the way. The burst keeps its own pace (1000
// letters a millisecond apart, which a loaded machine stretches); the time around it, from
// the loss to its first letter (the settings file written first) and from its last letter to
// the end of the process, is bounded with room for a slow disk, and the whole is under 2 s
// on an ordinary machine.
TEST_P(ClosingWhenTheDisplayGoesAway, StillSendsTheBurstAndWritesTheSettings) {
    const std::vector<std::string> programs =
        GetParam().inLabPanel ? ProgramsOrSkip({"Xvfb", "xdotool"}) : ProgramsOrSkip({"Xvfb"});
    if (programs.empty()) GTEST_SKIP() << "needs Xvfb (and xdotool for the lab panel)";
    ASSERT_TRUE(startOnXvfb(programs[0]));
    if (GetParam().inLabPanel) {
        ASSERT_TRUE(enterLabPanel(programs[1])) << "the readout did not start";
    } else {
        std::this_thread::sleep_for(500ms);  // the window shown and idle in its event loop
    }

    const std::string beforeLoss = board.received();
    const device_test::Clock::time_point lost = device_test::Clock::now();
    server->signal(SIGKILL);
    const int exitCode = kestrum->waitForExit(20s);
    const device_test::Clock::time_point ended = device_test::Clock::now();
    EXPECT_EQ(exitCode, 1) << "the toolkit's own exit code for a lost display";
    board.waitForBytes(beforeLoss.size() + kBurst.size(), 5s);
    std::this_thread::sleep_for(300ms);
    const std::string received = board.received();
    ASSERT_TRUE(received.starts_with(beforeLoss));
    ASSERT_TRUE(received.ends_with(kBurst)) << "the board's last bytes are the burst";
    // Before the burst, at most the rest of a readout round that was under way.
    const std::string between =
        received.substr(beforeLoss.size(), received.size() - beforeLoss.size() - kBurst.size());
    EXPECT_LE(between.size(), 8u) << between;
    EXPECT_EQ(between.find_first_not_of("ABCDEFGH"), std::string::npos) << between;
    if (!GetParam().inLabPanel) {
        EXPECT_EQ(received, kStartUpBytes + kBurst);
    }
    EXPECT_EQ(FileBytes(settingsPath), expectedSettings);

    const std::vector<device_test::Arrival> arrivals = board.arrivals();
    ASSERT_EQ(arrivals.size(), received.size());
    const device_test::Clock::time_point burstStart = arrivals[received.size() - kBurst.size()].at;
    const double toBurst = device_test::MillisBetween(lost, burstStart);
    const double burst = device_test::MillisBetween(burstStart, arrivals.back().at);
    const double afterBurst = device_test::MillisBetween(arrivals.back().at, ended);
    std::printf(
        "display lost (%s): burst after %.0f ms, %.0f ms long, end %.0f ms after it "
        "(%.0f ms in all)\n",
        GetParam().name, toBurst, burst, afterBurst, device_test::MillisBetween(lost, ended));
    EXPECT_GE(toBurst, 0.0);
    EXPECT_LT(toBurst, GetParam().mostMillisToBurst);
    EXPECT_LT(afterBurst, 500.0);
}

INSTANTIATE_TEST_SUITE_P(Where, ClosingWhenTheDisplayGoesAway,
                         testing::Values(DisplayLoss{"IdleInTheEditor", false, 1500},
                                         DisplayLoss{"WaitingForTheReadoutsAnswer", true, 1500}),
                         [](const testing::TestParamInfo<DisplayLoss>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
