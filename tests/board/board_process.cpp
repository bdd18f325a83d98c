// SPDX-License-Identifier: GPL-3.0-or-later
#include "board_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <thread>
#include <utility>

// Starts a program with its output on pipes, lets a test read that output within time limits, and
// ends the process. The constructor leaves the read ends in output_ and errors_ and the child in
// pid_, which stays positive until waitForExit has collected the exit status. Standard output
// passes through buffered_, so what firstLine reads beyond its line is still there for the next
// firstLine or for restOfOutput. The destructor stops a child that was not collected and closes
// the pipes.
extern char** environ;

namespace board_test {

namespace {

using Clock = std::chrono::steady_clock;

// Never negative, because poll takes a negative timeout as waiting without limit. Past the end it
// gives 0, which only looks at what is ready now.
int MillisLeft(Clock::time_point end) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
    return static_cast<int>(std::max<long long>(left, 0));
}

// Appends what arrives on `fd` to `got` until the writer closes it or `end` comes.
void ReadUntilClosed(int fd, Clock::time_point end, std::string& got) {
    std::array<char, 1024> chunk{};
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        // The remaining time is worked out anew on each pass, so a child that keeps writing can't
        // stretch the wait past the end.
        if (::poll(&p, 1, MillisLeft(end)) <= 0) break;
        ssize_t n = ::read(fd, chunk.data(), chunk.size());
        if (n <= 0) break;
        got.append(chunk.data(), static_cast<std::size_t>(n));
    }
}

}  // namespace

BoardProcess::BoardProcess(const std::vector<std::string>& args, bool captureErrors) {
    std::array<int, 2> pipe{-1, -1};
    std::array<int, 2> errorPipe{-1, -1};
    // The child must not inherit these descriptors beyond the copies made below. On failure pid_
    // stays -1 and started() is false.
    if (::pipe2(pipe.data(), O_CLOEXEC) != 0) return;
    if (captureErrors && ::pipe2(errorPipe.data(), O_CLOEXEC) != 0) {
        ::close(pipe[0]);
        ::close(pipe[1]);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The duplicate doesn't carry the close-on-exec flag, so it survives in the child while the
    // original closes.
    posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
    if (captureErrors) posix_spawn_file_actions_adddup2(&actions, errorPipe[1], STDERR_FILENO);
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    // posix_spawn finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) pid_ = pid;
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe[1]);
    // Just the read end stays open here. With this process's write end closed, a read meets the
    // end of the output once the child's side is closed.
    output_ = pipe[0];
    if (captureErrors) ::close(errorPipe[1]);
    // Still -1 without capture, which is how errorOutput knows there is nothing to read.
    errors_ = errorPipe[0];
}

BoardProcess::~BoardProcess() {
    if (pid_ > 0) {
        terminate();
        // A child that outlives SIGTERM by five seconds is killed; SIGKILL can't be caught, so the
        // wait without a limit can follow.
        if (waitForExit(std::chrono::seconds(5)) < 0 && pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    if (output_ >= 0) ::close(output_);
    if (errors_ >= 0) ::close(errors_);
}

std::string BoardProcess::firstLine(std::chrono::milliseconds timeout) {
    auto end = Clock::now() + timeout;
    std::array<char, 256> chunk{};
    while (buffered_.find('\n') == std::string::npos) {
        pollfd p{output_, POLLIN, 0};
        if (::poll(&p, 1, MillisLeft(end)) <= 0) return {};
        ssize_t n = ::read(output_, chunk.data(), chunk.size());
        if (n <= 0) return {};
        buffered_.append(chunk.data(), static_cast<std::size_t>(n));
    }
    std::size_t eol = buffered_.find('\n');
    std::string line = buffered_.substr(0, eol);
    // What came after the line end stays: of "a\nb" the call returns "a" and keeps "b".
    buffered_.erase(0, eol + 1);
    return line;
}

std::string BoardProcess::restOfOutput(std::chrono::milliseconds timeout) {
    ReadUntilClosed(output_, Clock::now() + timeout, buffered_);
    return std::exchange(buffered_, {});
}

std::string BoardProcess::errorOutput(std::chrono::milliseconds timeout) {
    std::string got;
    if (errors_ >= 0) ReadUntilClosed(errors_, Clock::now() + timeout, got);
    return got;
}

void BoardProcess::terminate() {
    signal(SIGTERM);
}

void BoardProcess::signal(int number) {
    // kill with -1 would signal every process it may reach, so a child that never started or is
    // already collected must be left out.
    if (pid_ > 0) ::kill(pid_, number);
}

int BoardProcess::waitForExit(std::chrono::milliseconds timeout) {
    if (pid_ <= 0) return -1;
    auto end = Clock::now() + timeout;
    for (;;) {
        int status = 0;
        pid_t done = ::waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            // Once collected, the number may be given to another process, so it is forgotten;
            // later calls return -1.
            pid_ = -1;
            // A child ended by SIGTERM, signal 15, gives 143.
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        // Checked after waitpid, so even a timeout of 0 notices a child that has already ended.
        if (done < 0 || Clock::now() >= end) return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

}  // namespace board_test
