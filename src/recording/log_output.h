// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a log's rows go as they come: standard output, or the file its user names, made or
// emptied for them and opened as given (a named pipe to another program, a device), unlike
// a recording's file, which must be a regular one. Writes are buffered as the C library
// buffers a stream (a terminal takes each line at once). Every write is checked: the first
// that fails (a full disk, a pipe whose reader went away) is kept with its reason, and
// nothing more is written.

#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>

namespace recording {

// Why a log's output failed: cannot write "<path>": <reason>, or
// cannot write standard output: <reason>.
class LogWriteError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class LogOutput {
  public:
    // Standard output without a path; else makes or empties the file at `path`, raising
    // LogWriteError when it cannot.
    explicit LogOutput(const std::optional<std::string>& path);
    ~LogOutput();
    LogOutput(const LogOutput&) = delete;
    LogOutput& operator=(const LogOutput&) = delete;

    // Each false once a write has failed.
    bool write(const std::string& text);
    bool flush();
    bool ok() const { return !failure_; }
    // Writes out what waits and closes the file; raises LogWriteError with the reason of the
    // write that failed on the way, if one did.
    void finish();

  private:
    std::FILE* stream() { return file_ != nullptr ? file_ : stdout; }
    void fail(int error);

    std::string name_;
    std::FILE* file_ = nullptr;
    std::optional<std::string> failure_;
};

}  // namespace recording
