// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The built kestrum-board, run as a child process with its standard output on a pipe (and
// its error output too when asked for; else it goes where the test's own goes).

#include <chrono>
#include <string>
#include <vector>

namespace board_test {

class BoardProcess {
  public:
    explicit BoardProcess(const std::vector<std::string>& args, bool captureErrors = false);
    ~BoardProcess();  // terminates it if it still runs
    BoardProcess(const BoardProcess&) = delete;
    BoardProcess& operator=(const BoardProcess&) = delete;

    bool started() const { return pid_ > 0; }
    // The first line it prints (without the line end), or empty after `timeout`.
    std::string firstLine(std::chrono::milliseconds timeout);
    // Everything it prints until it closes its output.
    std::string restOfOutput(std::chrono::milliseconds timeout);
    // Everything it writes to its error output until it closes it (when captured).
    std::string errorOutput(std::chrono::milliseconds timeout);
    void terminate();
    void signal(int number);
    // The exit code, 128 + the signal's number when a signal ended it, or -1 when it did
    // not end within `timeout`.
    int waitForExit(std::chrono::milliseconds timeout);

  private:
    int pid_ = -1;
    int output_ = -1;
    int errors_ = -1;
    std::string buffered_;
};

}  // namespace board_test
