// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/board_core.h"

#include <gtest/gtest.h>

#include <string>

#include "board/opcodes.h"

namespace board_test {
namespace {

using board::BoardCore;
using board::kMicrosPerMilli;
using board::kMicrosPerSecond;
using board::Micros;
using board::Opcode;
using board::ProgramState;
using board::Word;

// A board driven by hand: bytes in, time moved in 1 ms steps, output collected.
struct CoreHarness {
    // Declared ahead of core, which is built on it: members are constructed in this order, so the
    // store exists first and goes last.
    board::MemoryProgramStore store;
    BoardCore core;
    Micros now = 0;

    // Tests that don't care about the answer delay leave latency at 0, so an answer comes out of
    // the same send that asked for it.
    explicit CoreHarness(Micros latency = 0) : core(store, latency) {}

    // Delivers the bytes, then lets 1 ms pass.
    std::string send(std::string_view bytes) {
        core.receive(bytes, now);
        return step(kMicrosPerMilli);
    }
    // Advances the core at the current time before moving it, so bytes just received are handled
    // at the moment they came. The end time is advanced to as well, and the next step begins by
    // advancing to that same time again. A duration of 0 still runs the core once.
    std::string step(Micros duration) {
        Micros end = now + duration;
        std::string out;
        do {
            core.advance(now);
            char buffer[512];
            // pop gives 0 once the queue is empty; until then the loop goes on, as more than one
            // buffer may be waiting.
            while (std::size_t n = core.output().pop(buffer, sizeof buffer))
                out.append(buffer, n);
            if (now >= end) break;
            // Cut to the end, so a duration that is no multiple of 1 ms doesn't overshoot.
            now = std::min(end, now + kMicrosPerMilli);
        } while (true);
        return out;
    }
};

// Builds a download as the line carries it: the letter, the number of words, then the words, each
// number in decimal and closed by a CR. Two words after 'p' begin with "p2\r".
std::string Download(char letter, std::initializer_list<std::uint16_t> words) {
    std::string bytes(1, letter);
    bytes += std::to_string(words.size()) + "\r";
    for (std::uint16_t w : words)
        bytes += std::to_string(w) + "\r";
    return bytes;
}

// The rows share one board and their order matters: the "ABCD" row asks again for what the four
// rows before it left set.
TEST(BoardCore, SettingsShowInTheAnswersToRequests) {
    struct Exchange {
        const char* sent;
        const char* answer;
    };
    // Values are kept modulo 256: 300 - 256 = 44, and -1 becomes 255. For H, K chooses the output
    // pins, L their levels, M and N the pull-ups and pull-downs. K15 with L255 and N255 gives 15,
    // the low four pins driven high and the rest pulled down; K0 with M170 and N85 gives 170 from
    // the pulls alone.
    const Exchange exchanges[] = {
        {"E", "127\r\n"},  // at time 0 the sine is in its middle
        {"R17\rA", "17\r\n"},
        {"S300\rB", "44\r\n"},
        {"T-1\rC", "255\r\n"},
        {"U0\rD", "0\r\n"},
        {"K255\rL165\rH", "165\r\n"},
        {"K15\rL255\rM0\rN255\rH", "15\r\n"},
        {"K0\rM170\rN85\rH", "170\r\n"},
        {"ABCD", "17\r\n44\r\n255\r\n0\r\n"},
        {"V3\rW2\rA", "17\r\n"},  // frequency and reference settings answer nothing
    };
    CoreHarness board;
    for (const Exchange& e : exchanges) {
        EXPECT_EQ(board.send(e.sent), e.answer) << e.sent;
    }
    EXPECT_EQ(board.core.io().pwmFrequency(), 3);
    EXPECT_EQ(board.core.io().adcReference(), 2);
}

TEST(BoardCore, PwmSettingsReachAd1AndAd2) {
    CoreHarness board;
    board.send("O200\rP40\r");
    // AD1 and AD2 approach the PWM value through a low-pass, so they get half a second to settle
    // before being asked.
    board.step(500 * kMicrosPerMilli);
    EXPECT_EQ(board.send("FG"), "200\r\n40\r\n");
}

TEST(BoardCore, BytesOutsideTheProtocolAreIgnored) {
    CoreHarness board;
    // Junk comes both before the command and after its CR, where the LF of a CR LF pair must not
    // disturb the A that follows.
    EXPECT_EQ(board.send("\n xyz\x01\xff!R5\r\nA"), "5\r\n");
}

TEST(BoardCore, ACommandLetterEndsAnUnfinishedNumber) {
    CoreHarness board;
    // The CR of "R12" was lost: the request after it is still answered and A is unchanged.
    EXPECT_EQ(board.send("R9\rR12A"), "9\r\n");
}

TEST(BoardCore, WaveformUploadReplacesTheTableAd0Plays) {
    CoreHarness board;
    std::string upload = "Q";
    // The table takes 257 numbers while playback repeats after 256 steps; the last one sent is 256
    // % 256 = 0.
    for (int i = 0; i < 257; ++i)
        upload += std::to_string(i % 256) + "\r";
    EXPECT_EQ(board.send(upload), "");
    // Subtracting board.now takes out the time the upload used, so the clock stands at 1005 ms
    // whatever that was. At one table step per millisecond the answer is 1005 - 3 * 256 = 237.
    board.step(1000 * kMicrosPerMilli - board.now + 5 * kMicrosPerMilli);  // t = 1005 ms
    EXPECT_EQ(board.send("E"), std::to_string(1005 % 256) + "\r\n");
}

TEST(BoardCore, UnfinishedWaveformUploadKeepsTheOldTable) {
    CoreHarness board;
    board.send("Q10\r20\r30\rA");  // cut off by a request
    EXPECT_EQ(board.core.io().waveform(), board::DefaultWaveform());

    board.send("Q10\r20\r");  // stalls
    // Three seconds of silence outlast the wait for the next number, so the upload is given up.
    board.step(3 * kMicrosPerSecond);
    board.send("1\r");  // too late: now only an input nobody waits for
    EXPECT_EQ(board.core.io().waveform(), board::DefaultWaveform());
}

// The Goto leads back to the Increment and not to the LoadA, so the count goes on from 41. The
// program never ends; the first 12 characters are three lines of four.
TEST(BoardCore, RunDownloadStartsTheProgramAtAddressZero) {
    CoreHarness board;
    std::string out = board.send(Download('p', {Word(Opcode::LoadA, 40), Word(Opcode::Increment),
                                                Word(Opcode::PrintA), Word(Opcode::Goto, 1)}));
    out += board.step(kMicrosPerMilli);
    EXPECT_EQ(out.substr(0, 12), "41\r\n42\r\n43\r\n");
}

TEST(BoardCore, DownloadInterruptsTheRunningProgramAtOnce) {
    CoreHarness board;
    // The ten-minute delay keeps the old program busy, so its LoadA 1 and PrintA can't have run
    // when the new download begins.
    board.send(Download(
        'p', {Word(Opcode::DelayMinutes, 10), Word(Opcode::LoadA, 1), Word(Opcode::PrintA)}));
    board.step(kMicrosPerSecond);
    // The header alone must stop the program, before a single new word has arrived.
    board.send("p2\r");
    EXPECT_EQ(board.core.interpreter().state(), ProgramState::Stopped);
    std::string out = board.send(std::to_string(Word(Opcode::LoadA, 6)) + "\r" +
                                 std::to_string(Word(Opcode::PrintA)) + "\r");
    EXPECT_EQ(out, "6\r\n");
}

TEST(BoardCore, ADownloadFillingTheWholeProgramMemoryIsStoredAndRuns) {
    CoreHarness board;
    // 256 is the largest count accepted. The last word, at address 255, jumps back to 0, so the
    // program keeps running without printing.
    std::string bytes = "e256\r";
    for (int i = 0; i < 255; ++i)
        bytes += std::to_string(Word(Opcode::Nop)) + "\r";
    bytes += std::to_string(Word(Opcode::Goto, 0)) + "\r";
    board.send(bytes);
    EXPECT_EQ(board.step(20 * kMicrosPerMilli), "");
    EXPECT_EQ(board.core.interpreter().state(), ProgramState::Running);
    EXPECT_EQ(board.store.load().size(), 256u);
}

// A count that is no number from 0 to the program memory's 256 words ends the download at
// once: the stored program stays, nothing starts, and the words after it are no program.
TEST(BoardCore, ABadDownloadCountKeepsTheStoredProgram) {
    const std::vector<std::uint16_t> stored{Word(Opcode::LoadA, 5), Word(Opcode::PrintA),
                                            Word(Opcode::End)};
    // If these words were taken as a program after all, a 9 would be printed.
    const std::string words =
        std::to_string(Word(Opcode::LoadA, 9)) + "\r" + std::to_string(Word(Opcode::PrintA)) + "\r";
    // The long counts catch a number cut to fewer bits: 4294967297 is 2^32 + 1 and would turn into
    // 1, 4294967296 into 0, and the last doesn't fit in 64 bits either.
    for (const char* count : {"-5", "-1", "-0000000001", "257", "300", "4294967297", "4294967296",
                              "99999999999999999999"}) {
        for (const char letter : {'e', 'p'}) {
            const std::string header = letter + std::string(count);
            CoreHarness board;
            board.store.save(stored);
            EXPECT_EQ(board.send(header + "\r" + words), "") << header;
            EXPECT_EQ(board.step(20 * kMicrosPerMilli), "") << header;
            EXPECT_EQ(board.store.load(), stored) << header;
            EXPECT_EQ(board.core.interpreter().state(), ProgramState::Stopped) << header;
            // The line must still obey ordinary commands after the refused download.
            EXPECT_EQ(board.send("R7\rA"), "7\r\n") << header;
        }
    }
}

TEST(BoardCore, EmptyDownloadEndsAtOnce) {
    CoreHarness board;
    board.send("p0\r");
    EXPECT_EQ(board.core.interpreter().state(), ProgramState::Stopped);
}

TEST(BoardCore, StalledDownloadIsDroppedAndTheLineGoesOn) {
    CoreHarness board;
    board.send("p3\r" + std::to_string(Word(Opcode::LoadA, 1)) + "\r");
    // One of three words has come. After this silence R7 must count as a setting again and the
    // lone word must not run.
    board.step(3 * kMicrosPerSecond);
    board.send("R7\r");
    EXPECT_EQ(board.send("A"), "7\r\n");
    EXPECT_EQ(board.core.interpreter().state(), ProgramState::Stopped);
}

TEST(BoardCore, EepromDownloadIsStoredAndStartsAtPowerUp) {
    CoreHarness board;
    // An initializer_list, so the same words can go to Download and into the vector compared
    // below.
    auto program = {Word(Opcode::LoadA, 5), Word(Opcode::PrintA), Word(Opcode::End)};
    EXPECT_EQ(board.send(Download('e', program)), "5\r\n");
    EXPECT_EQ(board.store.load(), std::vector<std::uint16_t>(program));

    // A second core on the same store plays the board after a power cycle: it receives no bytes,
    // so what it prints can only come from the stored program.
    board::BoardCore second(board.store);
    second.powerUp(0);
    second.advance(kMicrosPerMilli);
    char buffer[16];
    std::size_t n = second.output().pop(buffer, sizeof buffer);
    EXPECT_EQ(std::string(buffer, n), "5\r\n");
}

// The two programs differ, so a 'p' download that wrote to the store would show up as an extra
// Nop.
TEST(BoardCore, RunDownloadLeavesTheStoredProgramAlone) {
    CoreHarness board;
    board.send(Download('e', {Word(Opcode::End)}));
    board.send(Download('p', {Word(Opcode::Nop), Word(Opcode::End)}));
    EXPECT_EQ(board.store.load(), std::vector<std::uint16_t>{Word(Opcode::End)});
}

TEST(BoardCore, NumbersFeedAProgramWaitingForInput) {
    CoreHarness board;
    board.send("42\r");  // nobody waits: ignored
    // The Goto returns to InputA after each print, so the program is waiting again when the next
    // number comes: 300 - 256 = 44, and -2 + 256 = 254.
    board.send(Download('p', {Word(Opcode::InputA), Word(Opcode::PrintA), Word(Opcode::Goto, 0)}));
    EXPECT_EQ(board.send("300\r"), "44\r\n");
    EXPECT_EQ(board.send("-2\r"), "254\r\n");
    EXPECT_EQ(board.send("\r"), "");  // no digits, no number
}

TEST(BoardCore, PauseAndGo) {
    CoreHarness board;
    EXPECT_EQ(board.send(Download('p', {Word(Opcode::Increment), Word(Opcode::PrintA),
                                        Word(Opcode::DelayMillis, 10), Word(Opcode::Goto, 0)})),
              "1\r\n");
    EXPECT_EQ(board.send("I"), "");
    EXPECT_EQ(board.step(100 * kMicrosPerMilli), "");
    EXPECT_EQ(board.send("A"), "1\r\n");  // requests are answered while paused
    std::string resumed = board.send("J");
    // With the 1 ms of send this makes 26 ms, room for two more prints 10 ms apart. Had the delay
    // run out during the pause, 2 would come at once and a 4 would follow 20 ms later.
    resumed += board.step(25 * kMicrosPerMilli);
    EXPECT_EQ(resumed, "2\r\n3\r\n");
}

// The request arrives at 0 ms, so its answer is due at 300 ms. The first send ends at 1 ms, the
// step at 299 ms, and the next send reaches 300 ms. The print at the end takes no such delay and
// comes within its own send.
TEST(BoardCore, LatencyDelaysEachAnswerButNotPrints) {
    CoreHarness board(300 * kMicrosPerMilli);
    EXPECT_EQ(board.send("R9\rA"), "");
    EXPECT_EQ(board.step(298 * kMicrosPerMilli), "");
    EXPECT_EQ(board.send("R10\r"), "9\r\n");  // the value asked for, not the new one
    EXPECT_EQ(board.send(Download('p', {Word(Opcode::PrintA), Word(Opcode::End)})), "0\r\n");
}

TEST(BoardCore, AFloodOfRequestsNobodyReadsStaysBounded) {
    CoreHarness board;
    board.send(std::string(100'000, 'H'));
    EXPECT_LE(board.core.output().size(),
              board::OutputQueue::kCapacity + board::OutputQueue::kReserve);
}

}  // namespace
}  // namespace board_test
