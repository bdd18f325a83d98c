// SPDX-License-Identifier: GPL-3.0-or-later
// kestrum-cli as a script sees it: each exit code with its one-line message on standard
// error and nothing on standard output, the port it picks (or refuses to pick), its help,
// the program listing, and an executable without Qt.

#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli/board_peer.h"
#include "cli/cli_process.h"
#include "support/fake_machine.h"

namespace cli_test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Runs kestrum-cli as a child process through RunCli() and compares its exit code, texts and run
// time with what is expected; only the library test looks at the executable with ldd instead.
// Failures that print a single line go through ExpectFailure(). The input is made by the tests
// themselves: files in a TemporaryFolder, boards on pseudo-terminals, or a FakeMachine's tree
// handed over with --root, so that the search for a port does not depend on the devices of the
// computer.
const std::string kCounter = std::string(KESTRUM_SOURCE_DIR) + "/examples/counter.pbas";

class TemporaryFolder {
  public:
    TemporaryFolder() {
        // mkdtemp writes the folder's final name over the X's, so this must be a writable array.
        char name[] = "/tmp/kestrum-cli-test-XXXXXX";
        path_ = ::mkdtemp(name);
    }
    ~TemporaryFolder() { fs::remove_all(path_); }
    std::string file(const std::string& name, const std::string& bytes) const {
        const std::string path = path_ + "/" + name;
        // The unnamed stream closes at the end of this statement, so the bytes are written out
        // before the path is handed back; binary mode keeps CR, LF and NUL as given.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

// Keeps a last piece that has no LF: "a\nb" gives "a" and "b", so leftover text after the message
// counts as a second line in ExpectFailure().
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

// The failure as a script sees it: the code, nothing on standard output, one line on
// standard error that begins with the tool's name and holds `words`.
void ExpectFailure(const CliResult& result, int code, const std::string& words) {
    EXPECT_EQ(result.code, code) << result.err;
    EXPECT_EQ(result.out, "");
    const auto lines = Lines(result.err);
    // Stops here when the count is wrong, since lines[0] is read next; the return leaves only this
    // helper, and the caller's next case still runs.
    ASSERT_EQ(lines.size(), 1u) << result.err;
    EXPECT_TRUE(lines[0].starts_with("kestrum-cli: ")) << lines[0];
    EXPECT_NE(lines[0].find(words), std::string::npos) << lines[0];
}

TEST(CliExitCodes, EachFailureHasItsCodeAndOneLine) {
    const TemporaryFolder folder;
    const std::string badWord = folder.file("bad.pbas", "0x0100  A = 0\r\n0xZZ00  broken\r\n");
    const std::string badLabel =
        folder.file("label.pbas", "0x0100  A = 0\r\n              L300:\r\n0x4200  Print A\r\n");
    // The length is given because the text holds a NUL: without it the string would end after
    // "0x01", 4 bytes instead of 7.
    const std::string binary = folder.file("picture.pbas", std::string("0x01\0\xff\xd8", 7));
    const std::string badData = folder.file("bad.dat", "1\r\n2\r\n0xQQ\r\n");
    const std::string pipe = folder.path() + "/pipe.pbas";  // nobody ever writes it
    // A plain open of a pipe for reading blocks until a writer comes, so a tool that opened it
    // before checking its kind would hang until RunCli()'s limit and come back with code -1.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string noMachine = folder.path();  // no sys/class/tty: no ports at all
    struct Case {
        std::vector<std::string> arguments;
        int code;
        std::string words;
    };
    // The codes fall into three groups: 2 for a wrong command line, 3 for the port, 4 for a file.
    // Where a case of the first or last group names a port it is SIM, so a missing device cannot
    // be what fails.
    const std::vector<Case> cases = {
        {{"frobnicate"}, 2, "unknown command \"frobnicate\""},
        {{}, 2, "no command given"},
        {{"--frobnicate", "stop"}, 2, "unknown option --frobnicate"},
        {{"monitor", "--frobnicate"}, 2, "unknown option --frobnicate for monitor"},
        {{"-p", "SIM", "read", "AD3"}, 2, "unknown name \"AD3\""},
        {{"-p", "SIM", "read"}, 2, "read needs NAME"},
        {{"-p", "SIM", "set", "A=12x"}, 2, "bad value \"12x\""},
        {{"-p", "SIM", "set", "A=0x1G"}, 2, "bad value \"0x1G\""},
        {{"-p", "SIM", "set", "Pwm3=1"}, 2, "unknown name \"Pwm3\""},
        {{"-p", "SIM", "set", "A"}, 2, "\"A\" is no NAME=VALUE"},
        {{"-b", "Uno", "-p", "SIM", "stop"}, 2, "unknown board \"Uno\""},
        {{"-p", "SIM", "sample", "AD3"}, 2, "unknown mode \"AD3\""},
        {{"-p", "SIM", "sample", "AD0", "--count", "-1"}, 2, "bad value \"-1\" for --count"},
        {{"-p", "SIM", "monitor", "--seconds", "soon"}, 2, "bad value \"soon\" for --seconds"},
        {{"-p", "SIM", "stop", "now"}, 2, "stop takes no arguments"},
        {{"-p", "/dev/kestrum-no-such-port", "stop"},
         3,
         "/dev/kestrum-no-such-port: No such file or directory"},
        {{"-p", "COM15", "go"}, 3, "COM15"},
        {{"--root", noMachine, "stop"}, 3, "no port given and no serial device found"},
        {{"list", folder.path() + "/missing.pbas"}, 4, "missing.pbas\": No such file"},
        {{"list", badWord}, 4, "bad.pbas, line 2: \"$ZZ\" is an invalid integer"},
        {{"-p", "SIM", "run", badLabel}, 4, "label.pbas, line 2"},
        {{"list", binary}, 4, "picture.pbas\" is no program file"},
        {{"list", pipe}, 4, "pipe.pbas\" is a named pipe, not a file"},
        {{"-p", "SIM", "wave", badData}, 4, "bad.dat, line 3"},
        {{"-p", "SIM", "sample", "AD0", "--output", folder.path() + "/no/such/folder.csv"},
         4,
         "cannot write"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        ExpectFailure(RunCli(c.arguments), c.code, c.words);
    }
}

// A 1 GB program file is refused before a byte of it is read.
TEST(CliExitCodes, AHugeProgramFileIsRefusedAtOnce) {
    const TemporaryFolder folder;
    const std::string huge = folder.path() + "/huge.pbas";
    const int fd = ::open(huge.c_str(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, 1'000'000'000), 0);  // sparse: no disk taken
    ::close(fd);
    // The port does not exist either: code 4 rather than 3 from run and eeprom shows that the file
    // is checked before the port is opened.
    for (const char* command : {"list", "run", "eeprom"}) {
        SCOPED_TRACE(command);
        const CliResult result = RunCli({"-p", "/dev/kestrum-no-such-port", command, huge});
        ExpectFailure(result, 4, "larger than 16 MB");
        EXPECT_LT(result.millis, 2000);
    }
}

TEST(CliExitCodes, ABoardThatStaysSilentEndsReadWithinTheReadoutTimeout) {
    BoardPeer board;  // answers nothing
    const CliResult result = RunCli({"-p", board.path(), "read", "AD0"});
    ExpectFailure(result, 1, "no answer from the board");
    // Exactly one request: silence does not make the tool ask again.
    EXPECT_EQ(board.received(), "E");
    // The readout's time-out after start-up is 1.2 s; the process adds its start and end.
    EXPECT_GT(result.millis, 1150);
    EXPECT_LT(result.millis, 4000);
}

TEST(CliExecutable, LinksNoQtLibrary) {
    // KESTRUM_CLI_PATH is a string literal joined to "ldd " at compile time, so this looks at the
    // build's executable even when $KESTRUM_CLI names a copy for the other tests.
    std::FILE* ldd = ::popen("ldd " KESTRUM_CLI_PATH, "r");
    ASSERT_NE(ldd, nullptr);
    std::string libraries;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, ldd) != nullptr)
        libraries += buffer;
    EXPECT_EQ(::pclose(ldd), 0);
    // Shows that ldd did list libraries; without this an empty listing would pass the check for
    // Qt.
    EXPECT_NE(libraries.find("libc.so"), std::string::npos) << libraries;
    EXPECT_EQ(libraries.find("libQt"), std::string::npos) << libraries;
}

TEST(CliExecutable, EveryCommandHasItsHelp) {
    for (const char* command : {"ports", "run", "eeprom", "stop", "go", "monitor", "read", "set",
                                "sample", "wave", "list"}) {
        SCOPED_TRACE(command);
        // No port, file or name is given: --help must be answered before missing arguments are
        // complained about.
        const CliResult result = RunCli({command, "--help"});
        EXPECT_EQ(result.code, 0);
        EXPECT_TRUE(result.out.starts_with(std::string("Usage: kestrum-cli ") + command))
            << result.out;
        EXPECT_EQ(result.err, "");
    }
    const CliResult tool = RunCli({"--help"});
    for (const char* words : {"Exit codes: 0 done; 1", "2 usage error", "3 the port", "4 a file"})
        EXPECT_NE(tool.out.find(words), std::string::npos) << words;
}

TEST(CliPortChoice, TheOnlyUsbDeviceIsTakenAndSaidSeveralAreNeverPicked) {
    kestrum_testing::FakeMachine machine;
    machine.addPlatformPort("ttyS0");
    machine.plugIn("ttyACM0", "1-2", {"2e8a", "000a", "Raspberry Pi", "Pico", "E661"});
    machine.linkById("usb-Raspberry_Pi_Pico_E661-if00", "ttyACM0");
    const std::string root = machine.root().string();
    // The only USB device is taken by the name that stays (it is not on this machine, so
    // the open fails, naming it).
    const CliResult one = RunCli({"--root", root, "stop"});
    EXPECT_EQ(one.code, 3);
    const auto said = Lines(one.err);
    // Two lines, the choice and then the failed open, which is why ExpectFailure() with its single
    // line does not fit here.
    ASSERT_EQ(said.size(), 2u) << one.err;
    EXPECT_EQ(said[0],
              "kestrum-cli: using the only USB serial device found, "
              "/dev/serial/by-id/usb-Raspberry_Pi_Pico_E661-if00 (Raspberry Pi Pico (USB "
              "2e8a:000a), serial number E661)");
    EXPECT_TRUE(said[1].starts_with("kestrum-cli: /dev/serial/by-id/usb-Raspberry_Pi_Pico_E661"))
        << said[1];

    // With a second USB device the same command refuses to choose; ttyS0 is still there, yet the
    // message counts 2.
    machine.plugIn("ttyUSB0", "1-3", {"0403", "6001", "FTDI", "FT232R", "A1"});
    machine.linkById("usb-FTDI_FT232R_A1-if00-port0", "ttyUSB0");
    ExpectFailure(RunCli({"--root", root, "stop"}), 3,
                  "no port given and 2 USB serial devices: "
                  "/dev/serial/by-id/usb-Raspberry_Pi_Pico_E661-if00 (");
    const CliResult listed = RunCli({"--root", root, "ports", "--json"});
    EXPECT_EQ(listed.code, 0);
    EXPECT_NE(
        listed.out.find("\"by_id\": \"/dev/serial/by-id/usb-FTDI_FT232R_A1-if00-port0\", "
                        "\"stable_name\": \"/dev/serial/by-id/usb-FTDI_FT232R_A1-if00-port0\", "
                        "\"vendor_id\": \"0403\", \"product_id\": \"6001\", "
                        "\"serial_number\": \"A1\", \"manufacturer\": \"FTDI\", "
                        "\"product\": \"FT232R\""),
        std::string::npos)
        << listed.out;
}

// The port named by --port wins over $KESTRUM_PORT, which wins over the search; a name is
// taken with or without its colon.
TEST(CliPortChoice, PortOptionThenEnvironment) {
    BoardPeer named;
    BoardPeer fromEnvironment;
    EXPECT_EQ(
        RunCli({"-p", named.path() + ":", "stop"}, {{"KESTRUM_PORT", fromEnvironment.path()}}).code,
        0);
    // Without --port the variable decides. ChildEnvironment() strips an inherited KESTRUM_PORT, so
    // only the value given here counts.
    EXPECT_EQ(RunCli({"go"}, {{"KESTRUM_PORT", fromEnvironment.path()}}).code, 0);
    // The tool may be gone before the board's thread has read its byte, so the check waits for it.
    EXPECT_TRUE(named.waitForBytes(1, 2000ms));
    EXPECT_TRUE(fromEnvironment.waitForBytes(1, 2000ms));
    EXPECT_EQ(named.received(), "I");
    // The whole text is compared: had stop gone to this board despite --port, it would read "IJ".
    EXPECT_EQ(fromEnvironment.received(), "J");
}

TEST(CliList, PrintsTheResolvedLinesWithTheirAddressesAndWords) {
    const TemporaryFolder folder;
    // Written with its jump unresolved: the listing shows the word a download sends.
    const std::string program = folder.file(
        "loop.pbas",
        "0x0100  A = 0\r\n              L1:\r\n0x4200  Print A\r\n0x2000  Goto L1:\r\n");
    const CliResult result = RunCli({"list", program});
    EXPECT_EQ(result.code, 0) << result.err;
    // The label takes no address: A = 0 is 00, Print A is 01, the jump is 02. L1 is therefore 01,
    // and the jump's 0x2000 becomes 0x2001 in both the word column and the source text.
    EXPECT_EQ(result.out,
              "00  0100  0x0100  A = 0\n"
              "                      L1:\n"
              "01  4200  0x4200  Print A\n"
              "02  2001  0x2001  Goto L1:\n");
}

}  // namespace
}  // namespace cli_test
