// SPDX-License-Identifier: GPL-3.0-or-later
// What a virtual board costs and how fast it sends: kestrum-board runs as a child process
// for a few seconds with each program below while this process reads its line; its CPU time
// comes from wait4() when it hangs up by itself. The idle board (no program) is the
// baseline of the same run; each figure is printed against its target as a ratio.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "support/board_line.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kSeconds = 4.0;
constexpr double kCpuTargetPercent = 10.0;
constexpr double kByteRateTarget = 100'000.0;

struct Measurement {
    double cpuPercent = 0;
    double bytesPerSecond = 0;
};

struct Child {
    pid_t pid = -1;
    int output = -1;
};

Child Spawn() {
    std::array<int, 2> pipe{-1, -1};
    Child child;
    if (::pipe(pipe.data()) != 0) return child;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipe[0]);
    std::string seconds = std::to_string(kSeconds);
    std::vector<char*> argv{const_cast<char*>(KESTRUM_BOARD_PATH),
                            const_cast<char*>("--hangup-after"), seconds.data(), nullptr};
    ::posix_spawn(&child.pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe[1]);
    child.output = pipe[0];
    return child;
}

std::string ReadPath(int fd) {
    std::string path;
    char c = 0;
    while (::read(fd, &c, 1) == 1 && c != '\n')
        path += c;
    return path;
}

void Download(int fd, const std::vector<std::uint16_t>& words) {
    const std::string bytes = bench_support::DownloadBytes(words);
    [[maybe_unused]] ssize_t n = ::write(fd, bytes.data(), bytes.size());
}

// Reads until the board hangs up; gives the byte rate over the time after the first byte.
double ReadUntilHangup(int fd) {
    std::array<char, 65536> buffer{};
    std::size_t total = 0;
    Clock::time_point first{};
    Clock::time_point last{};
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 10'000) <= 0) break;
        ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n <= 0) break;
        if (total == 0) first = Clock::now();
        last = Clock::now();
        total += static_cast<std::size_t>(n);
    }
    double seconds = std::chrono::duration<double>(last - first).count();
    return seconds > 0 ? static_cast<double>(total) / seconds : 0;
}

Measurement Run(const std::vector<std::uint16_t>& program) {
    Measurement m;
    Child child = Spawn();
    if (child.pid <= 0) return m;
    int fd = bench_support::OpenRaw(ReadPath(child.output));
    auto start = Clock::now();
    if (fd >= 0) {
        if (!program.empty()) Download(fd, program);
        m.bytesPerSecond = ReadUntilHangup(fd);
        ::close(fd);
    }
    rusage usage{};
    int status = 0;
    ::wait4(child.pid, &status, 0, &usage);
    double lived = std::chrono::duration<double>(Clock::now() - start).count();
    double cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                 static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    m.cpuPercent = 100.0 * cpu / lived;
    ::close(child.output);
    return m;
}

void Report(const char* name, const Measurement& m, const Measurement& idle, bool sends) {
    std::printf(
        "%-22s cpu %6.2f %% of a core  ratio to target (10 %%) %.3f  (idle baseline %.2f %%)\n",
        name, m.cpuPercent, m.cpuPercent / kCpuTargetPercent, idle.cpuPercent);
    if (sends) {
        std::printf("%-22s sends %8.0f bytes/s   ratio to target (100,000) %.3f\n", "",
                    m.bytesPerSecond, m.bytesPerSecond / kByteRateTarget);
    }
}

}  // namespace

int main() {
    // Print A; Goto back: output-bound, the program waits on Print most of the time.
    const std::vector<std::uint16_t> printLoop{0x017B, 0x4200, 0x2001};
    // Goto 0: 100,000 instructions a second and nothing to send.
    const std::vector<std::uint16_t> computeLoop{0x2800, 0x2000};

    Measurement idle = Run({});
    Measurement print = Run(printLoop);
    Measurement compute = Run(computeLoop);
    std::printf("virtual board over %.0f s each (kestrum-board as a child process)\n", kSeconds);
    Report("idle (baseline)", idle, idle, false);
    Report("print loop", print, idle, true);
    Report("compute loop", compute, idle, false);
    return print.cpuPercent < kCpuTargetPercent && compute.cpuPercent < kCpuTargetPercent ? 0 : 1;
}
