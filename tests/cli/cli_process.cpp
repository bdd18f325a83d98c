// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>

// Runs a program as a child process and collects what it prints, how it ends and how long it took.
// The constructor ties the child's standard output and error to two pipes; drain() alone reads
// them, and outputSoFar(), errorSoFar() and finish() go through it, adding to the same two texts.
// finish() reaps the child and sets pid_ to -1, which tells the destructor that no child is left
// to kill.
extern char** environ;

namespace cli_test {
namespace {

bool SetsVariable(const std::string& entry, const Environment& added) {
    // The "=" belongs to the comparison: an added KESTRUM must not knock out an inherited
    // KESTRUM_PORT=...
    for (const auto& [name, value] : added)
        if (entry.starts_with(name + "=")) return true;
    return false;
}

std::vector<std::string> ChildEnvironment(const Environment& added) {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text(*entry);
        if (text.starts_with("KESTRUM_PORT=") || text.starts_with("KESTRUM_BOARD=")) continue;
        // An inherited entry that the caller sets is left out, so that the name does not stand
        // twice in the child's environment.
        if (SetsVariable(text, added)) continue;
        entries.push_back(text);
    }
    for (const auto& [name, value] : added)
        entries.push_back(name + "=" + value);
    return entries;
}

// The pointers lead into `texts`, which must outlive them unchanged; the null at the end is what
// posix_spawn takes as the end of the list.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

// The executable under test: the build's, or a copy named by $KESTRUM_CLI (the unprivileged
// run copies it where its user can reach it).
Launch BuiltCli() {
    const char* copy = std::getenv("KESTRUM_CLI");
    return {copy != nullptr && *copy != '\0' ? copy : KESTRUM_CLI_PATH};
}

CliProcess::CliProcess(const std::vector<std::string>& arguments, const Environment& environment,
                       const Launch& launch)
    : started_(std::chrono::steady_clock::now()) {
    int outPipe[2];
    int errPipe[2];
    // Close-on-exec keeps the pipe ends themselves out of the started program; the copies dup2
    // makes at 1 and 2 stay open across the exec.
    if (::pipe2(outPipe, O_CLOEXEC) != 0 || ::pipe2(errPipe, O_CLOEXEC) != 0)
        throw std::runtime_error("no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
    const std::string path = launch.front();
    std::vector<std::string> argv = launch;
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<std::string> env = ChildEnvironment(environment);
    const int spawned = posix_spawn(&pid_, path.c_str(), &actions, nullptr, Pointers(argv).data(),
                                    Pointers(env).data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(outPipe[1]);
    ::close(errPipe[1]);
    out_ = outPipe[0];
    err_ = errPipe[0];
    if (spawned != 0) throw std::runtime_error(std::string("spawn: ") + std::strerror(spawned));
}

CliProcess::~CliProcess() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    ::close(out_);
    ::close(err_);
}

void CliProcess::signal(int number) {
    ::kill(pid_, number);
}

void CliProcess::drain(int timeoutMillis) {
    pollfd fds[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
    if (::poll(fds, 2, timeoutMillis) <= 0) return;
    char buffer[65536];
    for (int i = 0; i < 2; ++i) {
        if ((fds[i].revents & (POLLIN | POLLHUP)) == 0) continue;
        const ssize_t got = ::read(fds[i].fd, buffer, sizeof buffer);
        if (got > 0) (i == 0 ? outText_ : errText_).append(buffer, static_cast<size_t>(got));
    }
}

std::string CliProcess::outputSoFar() {
    drain(0);
    return outText_;
}

std::string CliProcess::errorSoFar() {
    drain(0);
    return errText_;
}

CliResult CliProcess::finish(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    CliResult result;
    int status = 0;
    // The pipes are emptied while waiting: a child that fills one would block in its write and
    // never end.
    for (;;) {
        drain(10);
        const pid_t done = ::waitpid(pid_, &status, WNOHANG);
        if (done == pid_) break;
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &status, 0);
            // Replaces the status left by the SIGKILL above, which would otherwise be reported as
            // 128 + 9 = 137.
            status = -1;
            break;
        }
    }
    // Taken before the last drains, so their time does not count towards `millis`.
    const auto ended = std::chrono::steady_clock::now();
    pid_ = -1;
    // drain() reads at most 64 KiB from each pipe per call, hence the rounds; once both pipes are
    // closed and empty they pass at once, and while nothing comes they wait about 100 ms in all.
    for (int i = 0; i < 20; ++i)
        drain(5);  // what the child wrote just before it ended
    result.out = outText_;
    result.err = errText_;
    result.millis = std::chrono::duration<double, std::milli>(ended - started_).count();
    if (status == -1) {
        result.code = -1;
    } else if (WIFEXITED(status)) {
        result.code = WEXITSTATUS(status);
    } else {
        result.code = 128 + WTERMSIG(status);
    }
    return result;
}

CliResult RunCli(const std::vector<std::string>& arguments, const Environment& environment,
                 std::chrono::milliseconds limit, const Launch& launch) {
    CliProcess process(arguments, environment, launch);
    return process.finish(limit);
}

long ResidentKilobytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        // "VmRSS:    5120 kB" leaves "    5120 kB"; stol skips the blanks and stops before the
        // unit, giving 5120.
        if (line.starts_with("VmRSS:")) return std::stol(line.substr(6));
    }
    return 0;
}

}  // namespace cli_test
