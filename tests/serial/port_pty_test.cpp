// SPDX-License-Identifier: GPL-3.0-or-later
// The port service over a real pseudo-terminal: the bytes on the wire, the timeouts, the
// waiting count, exclusive opening and a device that vanishes mid-session.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "serial/foreign_read_settings.h"
#include "serial/port.h"
#include "serial/posix_serial_device.h"
#include "serial/sim_services.h"
#include "support/pseudo_terminal.h"

namespace {

using namespace std::chrono_literals;
using kestrum_testing::Eventually;
using kestrum_testing::MillisOf;
using kestrum_testing::PseudoTerminal;
using serial_test::ForeignReadSettings;
using serial_test::kForeignSettings;
using serial_test::kRawAgain;
using serial_test::OpeningSimAt;
using serial_test::SetFromFarEnd;

// Each test gets a fresh pseudo-terminal with the port service open on it: the test plays the
// board at the far end through board and calls the service's free functions at the near end. The
// service is state of the whole process, so TearDown closes it after every test, also when SetUp
// failed. The member board outlives TearDown, so the port is closed before its terminal goes.
class PortOnPseudoTerminal : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(serial::PortOpen(board.settings()), 1); }
    void TearDown() override { serial::PortClose(); }

    PseudoTerminal board;
};

std::string AllByteValues() {
    std::string bytes;
    for (int b = 0; b < 256; ++b)
        bytes += static_cast<char>(b);
    return bytes;
}

TEST_F(PortOnPseudoTerminal, WritesExactlyTheBytesOfEachCall) {
    struct Case {
        const char* what;
        std::function<void()> write;
        std::string wire;
    };
    // A byte argument is cut to its low eight bits: 269 is 256 + 13 and goes out as 13, -1 goes
    // out as 255. The text with a NUL inside is passed with its length, so that the cut at the NUL
    // is the port's doing and not the string literal's.
    const Case cases[] = {
        {"letter I", [] { serial::PortWriteText("I"); }, "I"},
        {"269 is the byte 13", [] { serial::PortWriteByte(269); }, "\r"},
        {"-1 is the byte 255", [] { serial::PortWriteByte(-1); }, "\xFF"},
        {"number and CR in one text", [] { serial::PortWriteText("p12\r"); }, "p12\r"},
        {"a text ends at its NUL", [] { serial::PortWriteText(std::string_view("A\0B", 3)); }, "A"},
        {"LF goes out as it is", [] { serial::PortWriteText("\n"); }, "\n"},
    };
    for (const auto& c : cases) {
        c.write();
        // Reading until the line is quiet, and not just for the expected length, also catches
        // bytes sent in excess, such as a CR added to the LF.
        EXPECT_EQ(board.receiveUntilQuiet(50ms), c.wire) << c.what;
    }
}

TEST_F(PortOnPseudoTerminal, EmptyTextWritesNothing) {
    EXPECT_TRUE(serial::PortWriteText(""));
    EXPECT_EQ(board.receiveUntilQuiet(100ms), "");
}

// The values include those a terminal treats specially when it is not raw: 3 would raise a signal,
// 17 and 19 would control the flow, 10 and 13 could be translated into each other. The last check
// shows that the line doesn't echo, which the board would take for commands.
TEST_F(PortOnPseudoTerminal, EveryByteValuePassesUnchangedBothWays) {
    const std::string all = AllByteValues();
    for (int b = 0; b < 256; ++b)
        serial::PortWriteByte(b);
    EXPECT_EQ(board.receive(all.size(), 2000ms), all);

    board.send(all);
    std::string read;
    for (int i = 0; i < 256; ++i)
        read += static_cast<char>(serial::PortReadByte());
    EXPECT_EQ(read, all);
    EXPECT_EQ(board.receiveUntilQuiet(50ms), "") << "the port echoed what it received";
}

TEST_F(PortOnPseudoTerminal, LineIsRawEightNOneAtOneMegabaud) {
    termios line{};
    ASSERT_EQ(tcgetattr(board.masterFd(), &line), 0);  // the slave side's settings
    EXPECT_EQ(cfgetospeed(&line), static_cast<speed_t>(B1000000));
    EXPECT_EQ(cfgetispeed(&line), static_cast<speed_t>(B1000000));
    EXPECT_EQ(line.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    // No parity, one stop bit, no hardware flow control, and no drop of the modem lines at the
    // last close. CLOCAL in the next check makes the line ignore the carrier signal.
    EXPECT_EQ(line.c_cflag & (PARENB | CSTOPB | CRTSCTS | HUPCL), 0U);
    EXPECT_NE(line.c_cflag & CLOCAL, 0U);
    // Any of these input flags would change or swallow bytes: IXON takes 17 and 19 out of the
    // stream, ICRNL turns 13 into 10, ISTRIP clears the eighth bit.
    EXPECT_EQ(line.c_iflag & (IXON | IXOFF | ICRNL | INLCR | IGNCR | ISTRIP), 0U);
    // ICANON would hold received bytes back until a line end, and a reply without one would never
    // be read.
    EXPECT_EQ(line.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0U);
    EXPECT_EQ(line.c_oflag & OPOST, 0U);
}

TEST_F(PortOnPseudoTerminal, ByteThatIsThereIsReadAtOnce) {
    board.send("A");
    // Waits until the byte has arrived, so that the time measured below is that of the read alone.
    ASSERT_TRUE(Eventually([] { return serial::PortBytesWaiting() == 1; }));
    // -2 is neither a byte nor the -1 of a timeout, so a result that was never assigned can't pass
    // for either.
    int byte = -2;
    EXPECT_LT(MillisOf([&] { byte = serial::PortReadByte(); }), 20.0);
    EXPECT_EQ(byte, 'A');
}

// The wait is made of stretches (a spin on the input count, then poll() in slices): a byte ends it
// at once in each of them.
TEST_F(PortOnPseudoTerminal, ByteArrivingDuringTheWaitEndsItAtOnce) {
    // The timeouts are those PortOpen left, and they must exceed the last arrival at 250 ms, or
    // that read would end with -1 first.
    for (const int arrival : {50, 150, 250}) {
        std::thread peer([this, arrival] {
            std::this_thread::sleep_for(std::chrono::milliseconds(arrival));
            board.send("\r");
        });
        int byte = -2;
        const double millis = MillisOf([&] { byte = serial::PortReadByte(); });
        peer.join();
        EXPECT_EQ(byte, 13) << "byte sent after " << arrival << " ms";
        // The peer's sleep starts a little before the measurement does, so the read may seem to
        // end slightly early. The 5 ms allow for that.
        EXPECT_GE(millis, arrival - 5.0) << "byte sent after " << arrival << " ms";
        EXPECT_LT(millis, arrival + 100.0) << "byte sent after " << arrival << " ms";
    }
}

// The time allowed for reading one byte is 1 + c ms: 301 for c = 300 and 21 for c = 20. The lower
// bound is exact, because giving up early would lose a reply that is still in time. Only the upper
// one leaves room for a busy machine.
TEST_F(PortOnPseudoTerminal, SilenceGivesMinusOneAfterOnePlusCMillis) {
    struct Case {
        int c;
        double atLeast;
        double below;
    };
    for (const Case& t : {Case{300, 301.0, 400.0}, Case{20, 21.0, 100.0}}) {
        serial::PortSetTimeouts(t.c);
        int byte = -2;
        const double millis = MillisOf([&] { byte = serial::PortReadByte(); });
        EXPECT_EQ(byte, -1) << "c = " << t.c;
        EXPECT_GE(millis, t.atLeast) << "c = " << t.c;
        EXPECT_LT(millis, t.below) << "c = " << t.c;
    }
}

// PortReadByte with its duration. A read still blocked after three seconds gets bytes from
// the board (enough for any VMIN here), so that a read that waits on the line's settings
// fails the test instead of hanging it.
struct TimedRead {
    int byte = -2;
    double millis = 0;
};

// The read runs in the calling thread while a second thread waits for it to finish. If that takes
// more than three seconds, the second thread sends four bytes, enough to satisfy VMIN 4. A rescued
// read then fails twice in the caller: it returns '!' instead of the expected value, and it took
// about 3000 ms. The bytes left over stay in the line, so callers purge before their next round.
TimedRead ReadRescuedAfterThreeSeconds(PseudoTerminal& board) {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    std::thread rescuer([&] {
        std::unique_lock lock(mutex);
        // The predicate covers both a wake-up without cause and a read that finished before this
        // thread began to wait; in the second case wait_for returns at once.
        if (!done.wait_for(lock, 3s, [&] { return finished; })) board.send("!!!!");
    });
    TimedRead read;
    read.millis = MillisOf([&] { read.byte = serial::PortReadByte(); });
    {
        // The flag changes under the mutex, so the change can't fall between the rescuer's check
        // and its wait, where the notification would be lost.
        std::lock_guard lock(mutex);
        finished = true;
    }
    done.notify_one();
    rescuer.join();
    return read;
}

TEST_F(PortOnPseudoTerminal, SilenceGivesMinusOneWhateverTheLineWasSetToSince) {
    struct Case {
        ForeignReadSettings settings;
        int c;
    };
    // Five rounds: raw mode with c = 1200 and then all four settings with c = 300. The longest
    // should end after 1201 ms, well before the rescue at 3 s, so a rescue always means a read
    // that blocked.
    std::vector<Case> cases = {{kRawAgain, 1200}};
    for (const ForeignReadSettings& settings : kForeignSettings)
        cases.push_back({settings, 300});
    for (const Case& t : cases) {
        SCOPED_TRACE(std::string(t.settings.what) + ", c = " + std::to_string(t.c));
        serial::PortPurge();  // what rescued an earlier read
        SetFromFarEnd(board, t.settings);
        serial::PortSetTimeouts(t.c);
        // The wait has to come from the port's own timing. VMIN 1 or 4 would block it for good,
        // VMIN 0 with VTIME 0 would end it at once, and VTIME 50 would stretch it to 5 s.
        const TimedRead read = ReadRescuedAfterThreeSeconds(board);
        EXPECT_EQ(read.byte, -1);
        EXPECT_GE(read.millis, 1.0 + t.c);
        EXPECT_LT(read.millis, 1.0 + t.c + 100.0);
    }
}

// VMIN 4 is the telling case: a single byte doesn't fulfil it, yet the read must return that byte
// without waiting for three more.
TEST_F(PortOnPseudoTerminal, ByteEndsTheWaitAtOnceWhateverTheLineWasSetToSince) {
    constexpr double kSentAfter = 50.0;
    for (const ForeignReadSettings& settings : kForeignSettings) {
        SCOPED_TRACE(settings.what);
        serial::PortPurge();  // what rescued an earlier read
        SetFromFarEnd(board, settings);
        std::thread peer([this] {
            // The same 50 ms as kSentAfter, from which the bounds below are built; the two must
            // change together.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            board.send("\r");
        });
        const TimedRead read = ReadRescuedAfterThreeSeconds(board);
        peer.join();
        EXPECT_EQ(read.byte, 13);
        EXPECT_GE(read.millis, kSentAfter - 5.0);
        EXPECT_LT(read.millis, kSentAfter + 100.0);
    }
}

TEST_F(PortOnPseudoTerminal, WaitingCountFollowsArrivalsAndReads) {
    EXPECT_EQ(serial::PortBytesWaiting(), 0U);
    board.send("12345");
    ASSERT_TRUE(Eventually([] { return serial::PortBytesWaiting() == 5; }));
    EXPECT_EQ(serial::PortReadByte(), '1');
    EXPECT_EQ(serial::PortReadByte(), '2');
    // No waiting here, unlike after a send: a read lowers the count at once, 5 - 2 = 3, wherever
    // the remaining bytes are held.
    EXPECT_EQ(serial::PortBytesWaiting(), 3U);
    board.send("67");
    // Three unread and two new bytes make five, so the count must add up old and new arrivals.
    ASSERT_TRUE(Eventually([] { return serial::PortBytesWaiting() == 5; }));
}

TEST_F(PortOnPseudoTerminal, PurgeDropsEverythingReceivedAndUnread) {
    // Keeps the read that finds nothing after the purge down to about 21 ms.
    serial::PortSetTimeouts(20);
    board.send("abcdef");
    ASSERT_TRUE(Eventually([] { return serial::PortBytesWaiting() == 6; }));
    EXPECT_EQ(serial::PortReadByte(), 'a');  // the rest may now sit in the port's own buffer
    serial::PortPurge();
    EXPECT_EQ(serial::PortBytesWaiting(), 0U);
    EXPECT_EQ(serial::PortReadByte(), -1);
    board.send("g");
    EXPECT_EQ(serial::PortReadByte(), 'g');
}

// The write that finds the line full waits its time-out; the ones after it on the stalled
// line fail at once, until the board has read.
TEST_F(PortOnPseudoTerminal, WriteGivesUpAfterTenPerBytePlusCMillis) {
    // Nobody reads the board's side: fill the line until a byte no longer fits.
    serial::PortSetTimeouts(0);
    int written = 0;
    while (serial::PortWriteByte('x') && written < 10'000'000)
        ++written;
    ASSERT_GT(written, 0);
    // Opened afresh on the full line, so that the next write is the first to find it full.
    ASSERT_EQ(serial::PortOpen(board.settings()), 1);
    serial::PortSetTimeouts(100);
    bool sent = true;
    const double millis = MillisOf([&] { sent = serial::PortWriteByte('y'); });
    EXPECT_FALSE(sent);
    EXPECT_GE(millis, 110.0);
    EXPECT_LT(millis, 220.0);
    const double next = MillisOf([&] { sent = serial::PortWriteByte('y'); });
    EXPECT_FALSE(sent);
    EXPECT_LT(next, 50.0);

    board.receive(static_cast<std::size_t>(written), 5000ms);  // the board catches up
    EXPECT_TRUE(serial::PortWriteByte('z'));
}

// The service has to let go of its own hold before it opens the same path again, because a second
// opener is refused, as the next test shows.
TEST_F(PortOnPseudoTerminal, SamePortOpensTwiceInARow) {
    EXPECT_EQ(serial::PortOpen(board.settings()), 1);
    EXPECT_EQ(serial::PortOpen(board.settings()), 1);
    EXPECT_EQ(serial::CurrentPortState(), serial::PortState::Open);
    serial::PortWriteText("I");
    EXPECT_EQ(board.receive(1, 1000ms), "I");
}

TEST_F(PortOnPseudoTerminal, SecondOpenerInThisProcessIsRefused) {
    // Asks the device class directly. PortOpen would not do here, since it accepts the port this
    // process already holds.
    EXPECT_EQ(serial::PosixSerialDevice::open(board.path()), nullptr);
}

// The child starts with a copy of the service's state and descriptors, while the parent keeps the
// port open until the child has ended. Whatever the child does with its copy, the parent's hold
// must make its open fail.
TEST_F(PortOnPseudoTerminal, SecondOpenerInAnotherProcessGetsZero) {
    const std::string settings = board.settings();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const int result = serial::PortOpen(settings);
        const bool failed = serial::CurrentPortState() == serial::PortState::Failed;
        // Assertions in the child would not reach the parent's report, so the result travels as
        // the exit status. _exit skips the destructors and exit handlers the child inherited,
        // which belong to the parent's test run.
        _exit(result == 0 && failed ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The exit status means something only if the child ended normally and not by a signal.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "another process opened the held port";
}

TEST_F(PortOnPseudoTerminal, ReleasedPortOpensInAnotherProcess) {
    // The counterpart of the test above: after PortClose nothing may keep the port held. TearDown
    // closes it a second time, so closing a closed port must be harmless.
    serial::PortClose();
    const std::string settings = board.settings();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) _exit(serial::PortOpen(settings) == 1 ? 0 : 1);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// After a failed open or a vanished device every call returns at once and does nothing.
void ExpectEveryCallFailsAtOnce(PseudoTerminal* board) {
    int byte = -2;
    // Twenty reads within 20 ms in all leave about 1 ms for each. If even one of them waited out a
    // timeout of 300 ms, the check would fail.
    EXPECT_LT(MillisOf([&] {
                  for (int i = 0; i < 20; ++i)
                      byte = serial::PortReadByte();
              }),
              20.0);
    EXPECT_EQ(byte, -1);
    EXPECT_EQ(serial::PortBytesWaiting(), 0U);
    EXPECT_FALSE(serial::PortWriteText("I"));
    EXPECT_FALSE(serial::PortWriteByte(13));
    EXPECT_FALSE(serial::PortSetTimeouts(300));
    EXPECT_FALSE(serial::PortSetDtr(true));
    // Null stands for a board whose terminal is already closed and can't be listened to. Otherwise
    // the silence proves that the writes above reached nobody.
    if (board != nullptr) {
        EXPECT_EQ(board->receiveUntilQuiet(50ms), "");
    }
}

// The fixture has the port open on board when the first case runs. The failed open must therefore
// also give up the old line, or the writes in ExpectEveryCallFailsAtOnce would still arrive at
// board, which is why it is passed along.
TEST_F(PortOnPseudoTerminal, FailedOpenLeavesEveryCallHarmless) {
    struct Case {
        const char* what;
        std::string settings;
    };
    const Case cases[] = {
        {"missing device", "/dev/kestrum-no-such-port:1000000,N,8,1"},
        {"no colon", board.path()},
        {"not a terminal", "/dev/null:1000000,N,8,1"},
        {"a regular file", "/etc/hostname:1000000,N,8,1"},
        {"a name walking out of /dev", "../etc/passwd:1000000,N,8,1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(serial::PortOpen(c.settings), 0);
        EXPECT_EQ(serial::CurrentPortState(), serial::PortState::Failed);
        ExpectEveryCallFailsAtOnce(&board);
    }
}

// The state is read after the calls, because it is their use of the line that discovers the
// hang-up. The byte exchanged first shows that the session worked before.
TEST_F(PortOnPseudoTerminal, BoardGoneMidSessionIsLetGoAndEveryCallFailsAtOnce) {
    board.send("7");
    EXPECT_EQ(serial::PortReadByte(), '7');
    board.close();
    ExpectEveryCallFailsAtOnce(nullptr);
    EXPECT_EQ(serial::CurrentPortState(), serial::PortState::Lost);
}

// Nobody reads or writes: the presence check finds the hang-up, and the descriptor is let go,
// so that the same node can be opened again by another program at once.
TEST_F(PortOnPseudoTerminal, APresenceCheckLetsAVanishedIdleDeviceGo) {
    // A check on a working line must change nothing. Without this step, a check that always
    // reported a loss would pass the test as well.
    serial::PortCheckPresence();
    EXPECT_EQ(serial::CurrentPortState(), serial::PortState::Open);
    board.close();
    serial::PortCheckPresence();
    EXPECT_EQ(serial::CurrentPortState(), serial::PortState::Lost);
    EXPECT_FALSE(serial::LostPortIsBack());
    // A new pseudo-terminal may get the same number: it belongs to another program, not to
    // the board that went away, and is not taken.
    PseudoTerminal next;
    EXPECT_FALSE(serial::LostPortIsBack()) << next.path();
}

TEST(PortOpenSim, OpensThePseudoTerminalOfTheVirtualBoard) {
    PseudoTerminal virtualBoard;
    {
        const serial::ScopedPortServices installed(OpeningSimAt(virtualBoard.path()));
        EXPECT_EQ(serial::PortOpen("SIM:1000000,N,8,1"), 1);
    }
    serial::PortWriteText("H");
    EXPECT_EQ(virtualBoard.receive(1, 1000ms), "H");
    serial::PortClose();
}

TEST(PortReopen, SameNameWorksAgainOnceTheDeviceIsBack) {
    // A link that is re-pointed stands for a board that is unplugged and plugged in again.
    std::string folderTemplate = std::filesystem::temp_directory_path() / "kestrum-serial-XXXXXX";
    ASSERT_NE(mkdtemp(folderTemplate.data()), nullptr);
    const std::filesystem::path folder = folderTemplate;
    const std::filesystem::path link = folder / "board";
    // The settings name the link and never change, so both opens use the same text although the
    // node behind it differs.
    const std::string settings = link.string() + ":1000000,N,8,1";

    auto first = std::make_unique<PseudoTerminal>();
    std::filesystem::create_symlink(first->path(), link);
    ASSERT_EQ(serial::PortOpen(settings), 1);
    first->send("1");
    EXPECT_EQ(serial::PortReadByte(), '1');

    first->close();
    ExpectEveryCallFailsAtOnce(nullptr);

    PseudoTerminal second;
    // create_symlink fails if the name exists, so the old link has to go first.
    std::filesystem::remove(link);
    std::filesystem::create_symlink(second.path(), link);
    // There is no PortClose between the loss and this open: opening again must be enough to
    // recover. Traffic in both directions then shows that the port uses the new terminal.
    ASSERT_EQ(serial::PortOpen(settings), 1);
    second.send("2");
    EXPECT_EQ(serial::PortReadByte(), '2');
    serial::PortWriteText("E");
    EXPECT_EQ(second.receive(1, 1000ms), "E");

    serial::PortClose();
    std::filesystem::remove_all(folder);
}

// The board's name, in a folder of the test's own: a link to its terminal, or a link to such
// a link. (A node of our own for a pseudo-terminal does not open: the kernel opens one only
// through its own /dev/pts.)
enum class BoardName { Link, LinkToLink };

// The ways a lost board's name may stand again. Its terminal's number has been given to
// another program by then (`other`); `next` is the board's new terminal.
struct ReturnCase {
    const char* what;
    BoardName name;
    std::function<void(const std::filesystem::path& folder, const std::string& next)> comeBack;
    bool back;  // the board that came back, reopened on `next`
};

// A file made anew under `at` in one step, as udev and kestrum-board move a link.
void LinkAnewInOneStep(const std::filesystem::path& at, const std::string& target) {
    const std::filesystem::path made = at.string() + ".new";
    std::filesystem::create_symlink(target, made);
    std::filesystem::rename(made, at);
}

class PortReturn : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string folderTemplate =
            std::filesystem::temp_directory_path() / "kestrum-return-XXXXXX";
        ASSERT_NE(mkdtemp(folderTemplate.data()), nullptr);
        folder = folderTemplate;
    }
    void TearDown() override {
        serial::PortClose();
        std::filesystem::remove_all(folder);
    }

    // Where the port is opened: the name made for `board`.
    std::filesystem::path makeName(BoardName kind, const std::string& board) {
        const std::filesystem::path name = folder / "board";
        switch (kind) {
            case BoardName::Link:
                std::filesystem::create_symlink(board, name);
                return name;
            case BoardName::LinkToLink:
                std::filesystem::create_symlink(board, folder / "inner");
                std::filesystem::create_symlink(folder / "inner", name);
                return name;
        }
        return {};
    }

    std::filesystem::path folder;
};

TEST_F(PortReturn, OnlyANameThatStandsAnewIsTheBoardComingBack) {
    using Path = std::filesystem::path;
    const ReturnCase cases[] = {
        {"the old link, resolving to another program's terminal", BoardName::Link,
         [](const Path&, const std::string&) {}, false},
        {"the link made anew to the board's new terminal", BoardName::Link,
         [](const Path& in, const std::string& next) {
             std::filesystem::remove(in / "board");
             std::filesystem::create_symlink(next, in / "board");
         },
         true},
        {"the link moved in one step to the new terminal", BoardName::Link,
         [](const Path& in, const std::string& next) { LinkAnewInOneStep(in / "board", next); },
         true},
        {"the link made anew relative to its folder, as udev writes a by-id link", BoardName::Link,
         [](const Path& in, const std::string& next) {
             LinkAnewInOneStep(in / "board", std::filesystem::relative(next, in).string());
         },
         true},
        {"a link made anew that leads nowhere", BoardName::Link,
         [](const Path& in, const std::string&) {
             LinkAnewInOneStep(in / "board", (in / "nothing").string());
         },
         false},
        {"an old link to an old link, resolving to another program's terminal",
         BoardName::LinkToLink, [](const Path&, const std::string&) {}, false},
        {"an old link to a link made anew", BoardName::LinkToLink,
         [](const Path& in, const std::string& next) { LinkAnewInOneStep(in / "inner", next); },
         true},
    };
    for (const ReturnCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directory(folder);
        auto board = std::make_unique<PseudoTerminal>();
        const std::filesystem::path name = makeName(c.name, board->path());
        const std::string settings = name.string() + ":1000000,N,8,1";
        ASSERT_EQ(serial::PortOpen(settings), 1);
        const std::string number = board->path();
        board.reset();  // the board goes away
        serial::PortCheckPresence();
        ASSERT_EQ(serial::CurrentPortState(), serial::PortState::Lost);
        const std::unique_ptr<PseudoTerminal> other =
            kestrum_testing::TakeTheNumberOf(number, 5000ms);
        ASSERT_NE(other, nullptr) << number << " was not given out again";
        PseudoTerminal next;
        c.comeBack(folder, next.path());

        EXPECT_EQ(serial::LostPortIsBack(), c.back);
        if (!c.back) continue;
        ASSERT_EQ(serial::PortOpen(settings), 1);
        serial::PortWriteText("E");
        EXPECT_EQ(next.receive(1, 1000ms), "E");
        EXPECT_EQ(other->receiveUntilQuiet(50ms), "");
    }
}

}  // namespace
