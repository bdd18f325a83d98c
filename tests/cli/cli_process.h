// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// kestrum-cli run as a user runs it: a child process with its own standard output and error,
// its exit code, how long it took, and a stop signal sent while it runs.

#include <sys/types.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace cli_test {

struct CliResult {
    int code = -1;  // the exit code; 128 + signal when a signal ended it
    std::string out;
    std::string err;
    double millis = 0;
};

using Environment = std::vector<std::pair<std::string, std::string>>;
// What starts the program: its path, or a launcher's path and what it takes before the
// program's arguments ("/usr/lib/wine/wine64", "kestrum-cli.exe").
using Launch = std::vector<std::string>;
// The build's kestrum-cli (or the copy named by $KESTRUM_CLI).
Launch BuiltCli();

// A started kestrum-cli. The environment is this process's without KESTRUM_PORT and
// KESTRUM_BOARD, with the variables of `environment` set (replacing this process's).
class CliProcess {
  public:
    explicit CliProcess(const std::vector<std::string>& arguments,
                        const Environment& environment = {}, const Launch& launch = BuiltCli());
    ~CliProcess();  // kills a child still running
    CliProcess(const CliProcess&) = delete;
    CliProcess& operator=(const CliProcess&) = delete;

    pid_t pid() const { return pid_; }
    void signal(int number);
    // Standard output so far (read while it runs).
    std::string outputSoFar();
    // Standard error so far (read while it runs).
    std::string errorSoFar();
    // Waits for the end, at most `limit` from now; the child is killed after it (code -1).
    CliResult finish(std::chrono::milliseconds limit = std::chrono::milliseconds(20000));

  private:
    void drain(int timeoutMillis);

    pid_t pid_ = -1;
    int out_ = -1;
    int err_ = -1;
    std::string outText_;
    std::string errText_;
    std::chrono::steady_clock::time_point started_;
};

CliResult RunCli(const std::vector<std::string>& arguments, const Environment& environment = {},
                 std::chrono::milliseconds limit = std::chrono::milliseconds(20000),
                 const Launch& launch = BuiltCli());

// Resident memory of a process in kB, from /proc; 0 when it cannot be read.
long ResidentKilobytes(pid_t pid);

}  // namespace cli_test
