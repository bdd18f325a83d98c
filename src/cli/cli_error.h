// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How a command fails: an exit code and one line for standard error. Every failure is raised
// as a CliError and caught once, in main, which prints "kestrum-cli: <message>".

#include <stdexcept>
#include <string>

namespace cli {

enum ExitCode : int {
    kExitDone = 0,
    kExitBoardFailed = 1,  // the board did not answer or was lost
    kExitUsage = 2,        // unknown command, option or name; a bad value
    kExitPortFailed = 3,   // the port cannot be opened
    kExitFileFailed = 4,   // a file cannot be read or written, or is no program or data file
};

class CliError : public std::runtime_error {
  public:
    CliError(ExitCode code, const std::string& message)
        : std::runtime_error(message), code_(code) {}
    ExitCode code() const { return code_; }

  private:
    ExitCode code_;
};

[[noreturn]] inline void FailUsage(const std::string& message) {
    throw CliError(kExitUsage, message);
}

}  // namespace cli
