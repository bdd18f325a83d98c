// SPDX-License-Identifier: GPL-3.0-or-later
// Run, EEPROM, Stop and Go, watched from the board's end of a pseudo-terminal.

#include "device/download.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device/output_terminal.h"
#include "device/output_text.h"
#include "device/program_addresses.h"
#include "device/pty_peer.h"
#include "editor/number_notation.h"
#include "editor/program_list.h"
#include "serial/clock.h"
#include "serial/port.h"
#include "support/pseudo_terminal.h"

namespace {

using device::DownloadKind;
using device_test::Clock;
using device_test::CrPieces;
using device_test::MillisBetween;
using device_test::PtyPeer;

constexpr const char* kMissingPort = "/nonexistent/kestrum-tty:1000000,N,8,1";

editor::VectorProgramList Program(std::vector<std::string> body) {
    body.insert(body.begin(), std::string(editor::kStartMarker));
    body.emplace_back(editor::kEndMarker);
    return editor::VectorProgramList(std::move(body));
}

// 0x0101 and 0x4A00 with a label line between them.
editor::VectorProgramList TwoWordProgram() {
    return Program({"0x0101  A = 1", "              L1:", "0x4A00  Nop"});
}

class DownloadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        serial::ClockReset();
        state.portSettings = peer.portSettings();
        state.boardName = "Nano";
    }

    // Runs a download and returns how long it took, in milliseconds.
    double Download(DownloadKind kind, const editor::ProgramList& list) {
        started = Clock::now();
        EXPECT_TRUE(device::RunDownload(kind, list, state, line));
        return MillisBetween(started, Clock::now());
    }

    PtyPeer peer;
    device::LinkState state;
    device::PlainOutputLine line;
    Clock::time_point started;
};

struct WireCase {
    const char* name;
    DownloadKind kind;
    std::vector<std::string> body;
    std::string wire;
    std::string echo;
    int count;
};

TEST_F(DownloadTest, SendsHeaderAndWordsAndEchoesThem) {
    const std::vector<WireCase> cases = {
        {"empty run", DownloadKind::Run, {}, "p0\r", "p0  ", 0},
        {"empty eeprom", DownloadKind::Eeprom, {}, "e0\r", "e0  ", 0},
        {"labels and remarks only",
         DownloadKind::Run,
         {"              L1:", "              Rem hello"},
         "p0\r",
         "p0  ",
         0},
        {"two words around a label",
         DownloadKind::Run,
         {"0x0101  A = 1", "              L1:", "0x4A00  Nop"},
         "p2\r257\r18944\r",
         "p2  257 18944 ",
         2},
        {"eeprom",
         DownloadKind::Eeprom,
         {"0x0101  A = 1", "0xFFFF"},
         "e2\r257\r65535\r",
         "e2  257 65535 ",
         2},
        // Counted by the first two bytes, sent by the first six: a line indented by four
        // blanks is not counted but sends ParseNumber("    0x"), which is 0.
        {"count and words differ",
         DownloadKind::Run,
         {"0x0101  A = 1", "    0x0200"},
         "p1\r257\r0\r",
         "p1  257 0 ",
         1},
        {"short code line", DownloadKind::Run, {"0x01"}, "p1\r1\r", "p1  1 ", 1},
    };
    for (const WireCase& c : cases) {
        SCOPED_TRACE(c.name);
        peer.forget();
        state.freshRun = false;
        Download(c.kind, Program(c.body));
        ASSERT_TRUE(peer.waitForBytes(c.wire.size()));
        EXPECT_EQ(peer.received(), c.wire);
        EXPECT_EQ(line.text(), c.echo);
        EXPECT_EQ(state.codeLineCount, c.count);
        EXPECT_TRUE(state.portReady);
        EXPECT_TRUE(state.freshRun);
    }
}

// Numbered code lines 0x0101, 0x0202, ...
editor::VectorProgramList CountingProgram(int words) {
    std::vector<std::string> body;
    for (int word = 1; word <= words; ++word) {
        body.push_back("0x0" + std::to_string(word) + "0" + std::to_string(word));
    }
    return Program(body);
}

// On the wire: the bytes, the 200 ms after the control lines, and the whole time taken. The
// pauses between single writes are measured where they are made (pacing_test.cpp): the
// peer's time stamps come late whenever its thread is not scheduled at once.
TEST_F(DownloadTest, WaitsAfterTheControlLinesAndPacesTheWords) {
    struct TimingCase {
        DownloadKind kind;
        int words;
        std::string wire;
        double leastMillis;  // 200 after the control lines, then the pauses
    };
    const std::vector<TimingCase> cases = {
        {DownloadKind::Run, 8, "p8\r257\r514\r771\r1028\r1285\r1542\r1799\r2056\r",
         200.0 + 1 + 2.0 * 8},
        {DownloadKind::Eeprom, 5, "e5\r257\r514\r771\r1028\r1285\r", 200.0 + 20 + 10.0 * 5},
    };
    for (const TimingCase& c : cases) {
        SCOPED_TRACE(c.wire);
        peer.forget();
        const double took = Download(c.kind, CountingProgram(c.words));
        ASSERT_TRUE(peer.waitForBytes(c.wire.size()));
        EXPECT_EQ(peer.received(), c.wire);
        const auto pieces = CrPieces(peer.arrivals());
        ASSERT_FALSE(pieces.empty());
        EXPECT_GE(MillisBetween(started, pieces[0].at), 200.0);
        EXPECT_GE(took, c.leastMillis);
        EXPECT_LT(took, 1500.0);
    }
}

TEST_F(DownloadTest, BadHexKeyStopsTheDownloadWhereItStands) {
    const auto list = Program({"0x0101  A = 1", "0xZZ00  broken", "0x4A00  Nop"});
    state.freshRun = false;
    EXPECT_THROW(device::RunDownload(DownloadKind::Run, list, state, line),
                 editor::ConversionError);
    ASSERT_TRUE(peer.waitForBytes(std::string("p3\r257\r").size()));
    serial::WaitMillis(20);
    EXPECT_EQ(peer.received(), "p3\r257\r");
    EXPECT_EQ(line.text(), "p3  257 ");
    EXPECT_FALSE(state.freshRun);
    EXPECT_EQ(state.currentLine, "0xZZ00  broken");
    EXPECT_EQ(state.currentValue, 257);
}

// The board goes away after 40 bytes of a 256-word download: the next write fails, the
// download ends there, and the output line says so instead of echoing words never sent.
TEST_F(DownloadTest, BoardGoneDuringTheDownloadEndsItWithComError) {
    const auto list = Program(std::vector<std::string>(256, "0x0100  A = 0"));
    for (const DownloadKind kind : {DownloadKind::Run, DownloadKind::Eeprom}) {
        SCOPED_TRACE(kind == DownloadKind::Run ? "run" : "eeprom");
        PtyPeer board;
        board.closeAfter(40);
        state.portSettings = board.portSettings();
        state.freshRun = false;
        line.setText("old text");
        started = Clock::now();
        EXPECT_FALSE(device::RunDownload(kind, list, state, line));
        const Clock::time_point ended = Clock::now();

        EXPECT_EQ(line.text(), "COM error");
        const std::string settings = board.portSettings();
        EXPECT_EQ(line.reason(), settings.substr(0, settings.rfind(':')) +
                                     ": the device went away (Input/output error); waiting for "
                                     "it to come back");
        EXPECT_TRUE(state.downloadFailed);
        EXPECT_FALSE(state.freshRun) << "the output terminal is not started";
        ASSERT_GT(board.closedAt(), started) << "the board never went away";
        EXPECT_LT(MillisBetween(board.closedAt(), ended), 100.0) << "went on after the board left";
        const std::string got = board.received();
        EXPECT_GE(got.size(), 40U);
        EXPECT_EQ(got.substr(0, 9), std::string(1, device::HeaderLetterFor(kind)) + "256\r256\r");
        EXPECT_FALSE(serial::PortWriteText("I")) << "the port stays failed";
    }
}

// A board that stopped reading (its line full): the header's write waits out its time-out
// (Run opens with c = 300) and the download ends there with "COM error" and why, instead of
// waiting that long for every one of its 256 words. Once the board reads again, the next
// Run goes out whole.
TEST_F(DownloadTest, BoardThatTakesNoDataEndsTheDownloadAtOnceAndTheNextRunWorks) {
    const auto list = Program(std::vector<std::string>(256, "0x0100  A = 0"));
    kestrum_testing::PseudoTerminal board;
    ASSERT_GT(board.stopReading(), 0U);
    state.portSettings = board.settings();
    const double took = kestrum_testing::MillisOf(
        [&] { EXPECT_FALSE(device::RunDownload(DownloadKind::Run, list, state, line)); });
    EXPECT_GE(took, 300.0);
    EXPECT_LT(took, 3000.0);
    EXPECT_EQ(line.text(), "COM error");
    EXPECT_EQ(line.reason(), board.path() + ": the board takes no data");
    EXPECT_TRUE(state.downloadFailed);

    std::string expected = "p256\r";
    for (int i = 0; i < 256; ++i)
        expected += "256\r";
    // What went out before the refused write (the line may take a little more once it has
    // passed on what it held) is a beginning of the download, never all of it.
    std::string drained = board.receiveUntilQuiet(std::chrono::milliseconds(100));
    std::erase(drained, '\0');
    EXPECT_LT(drained.size(), expected.size());
    EXPECT_EQ(drained, expected.substr(0, drained.size()));

    EXPECT_TRUE(device::RunDownload(DownloadKind::Run, list, state, line));
    EXPECT_EQ(board.receive(expected.size(), std::chrono::milliseconds(3000)), expected);
    EXPECT_FALSE(state.downloadFailed);
    EXPECT_EQ(line.reason(), "");
}

// The message stays after the fresh tick, with the port and the system's reason, until a
// download opens the port again.
TEST_F(DownloadTest, RunThatCannotOpenKeepsComErrorAndItsReasonThroughTheFreshTick) {
    state.portSettings = kMissingPort;
    state.portReady = true;
    line.setText("old text");
    EXPECT_TRUE(device::RunDownload(DownloadKind::Run, TwoWordProgram(), state, line));
    EXPECT_EQ(line.text(), "COM error");
    EXPECT_EQ(line.reason(), "/nonexistent/kestrum-tty: No such file or directory");
    EXPECT_FALSE(state.portReady);
    EXPECT_TRUE(state.freshRun);

    const Clock::time_point tick = Clock::now();
    device::OutputTick(state, line);
    EXPECT_GE(MillisBetween(tick, Clock::now()), 1000.0);
    EXPECT_EQ(line.text(), "COM error");
    EXPECT_EQ(line.reason(), "/nonexistent/kestrum-tty: No such file or directory");
    EXPECT_FALSE(state.freshRun);
    EXPECT_EQ(peer.received(), "");

    state.portSettings = peer.portSettings();
    Download(DownloadKind::Run, TwoWordProgram());
    EXPECT_EQ(line.text(), "p2  257 18944 ");
    EXPECT_EQ(line.reason(), "");
    device::OutputTick(state, line);
    EXPECT_EQ(line.text(), "") << "a download that went out is cleared as before";
}

TEST_F(DownloadTest, EepromThatCannotOpenKeepsTheEarlierPortReady) {
    Download(DownloadKind::Run, Program({}));
    ASSERT_TRUE(state.portReady);
    state.portSettings = kMissingPort;
    state.freshRun = false;
    Download(DownloadKind::Eeprom, TwoWordProgram());
    EXPECT_TRUE(state.portReady);
    EXPECT_TRUE(state.freshRun);
    EXPECT_EQ(line.text(), "COM error");

    state.portReady = false;
    Download(DownloadKind::Eeprom, TwoWordProgram());
    EXPECT_FALSE(state.portReady) << "a failed open does not make the port ready either";
    device::OutputTick(state, line);
    EXPECT_EQ(line.text(), "COM error");
}

TEST_F(DownloadTest, StopAndGoSendOneLetterEach) {
    ASSERT_EQ(serial::PortOpen(peer.portSettings()), 1);
    state.freshRun = false;
    line.setText("kept");
    device::StopProgram();
    ASSERT_TRUE(peer.waitForBytes(1));
    EXPECT_TRUE(device::GoProgram());
    ASSERT_TRUE(peer.waitForBytes(2));
    serial::WaitMillis(20);
    EXPECT_EQ(peer.received(), "IJ");
    EXPECT_FALSE(state.freshRun);

    // Go's terminal starts without clearing: the board's output follows what was there.
    peer.send("ok");
    for (int tick = 0; tick < 100 && line.text() != "keptok"; ++tick) {
        device::OutputTick(state, line);
        serial::WaitMillis(10);
    }
    EXPECT_EQ(line.text(), "keptok");
}

// Each line that sends a word has the address at which the board stores it: the n-th word
// on the wire. Lines of every kind, as the editor writes them and as a file may hold them.
TEST_F(DownloadTest, AddressesNumberTheLinesAsTheDownloadSendsThem) {
    struct Case {
        const char* name;
        std::vector<std::string> body;
        std::vector<int> lines;  // of address 0, 1, ...
    };
    const std::vector<Case> cases = {
        {"empty", {}, {}},
        {"labels and remarks take no address",
         {"              Rem x", "0x0101  A = 1", "              L1:", "0x4A00  Nop",
          "0x2001  Goto L1:"},
         {2, 4, 5}},
        {"a decimal key sends its number", {"    12 x", "0x4A00  Nop"}, {1, 2}},
        {"a blank key sends nothing", {"      ", "", "0x4A00  Nop"}, {3}},
        {"a word above 16 bits keeps its low 16", {"70000", "0x4A00  Nop"}, {1, 2}},
    };
    for (const Case& c : cases) {
        peer.forget();
        const editor::VectorProgramList list = Program(c.body);
        Download(DownloadKind::Run, list);
        const device::ProgramAddresses addresses = device::AddressesOf(list);
        EXPECT_TRUE(addresses.complete) << c.name;
        EXPECT_EQ(addresses.lines, c.lines) << c.name;
        // The words as they went down the line, after the header, in the low 16 bits that
        // the board keeps.
        std::vector<std::string> pieces;
        for (int wait = 0; wait < 200 && pieces.size() != c.lines.size() + 1; ++wait) {
            serial::WaitMillis(10);
            pieces.clear();
            std::string piece;
            for (const char byte : peer.received()) {
                if (byte != '\r') {
                    piece += byte;
                    continue;
                }
                pieces.push_back(piece);
                piece.clear();
            }
        }
        ASSERT_FALSE(pieces.empty()) << c.name;
        pieces.erase(pieces.begin());  // the header
        ASSERT_EQ(pieces.size(), addresses.words.size()) << c.name;
        for (std::size_t a = 0; a < pieces.size(); ++a) {
            EXPECT_EQ(addresses.words[a], std::stol(pieces[a]) & 0xFFFF) << c.name << " @" << a;
            EXPECT_EQ(addresses.addressOf(c.lines[a]), a) << c.name;
        }
        EXPECT_EQ(addresses.addressOf(0), std::nullopt) << c.name << ": the start marker";
    }
    // A bad "0x" key ends the download there: the list's program never reaches the board.
    const device::ProgramAddresses cut = device::AddressesOf(Program({"0x0101  A = 1", "0xZZ00"}));
    EXPECT_FALSE(cut.complete);
    EXPECT_EQ(cut.lines, std::vector<int>{1});
}

}  // namespace
