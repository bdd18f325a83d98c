// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A recording's file: rows of text written by a thread of its own, so that a slow or stalled
// disk never holds up whoever takes the samples. Rows wait in a bounded queue; a row that
// finds the queue full is dropped and counted, never lost silently. A row waits there a
// tenth of a second at most (the thread wakes for the rows of that time together, not for
// each one), so the program's crash loses at most that; what is written is flushed to the
// disk at least once a second, so a power cut loses at most about a second. A write that
// fails (a full disk, a file system gone, the file's folder removed) ends the recording with
// a message; the file is then cut back to its last complete row, so that it stays a valid
// table.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "messages/message.h"

namespace files {
class RecordingOutputFile;
}  // namespace files

namespace recording {

struct RecordingStatus {
    long long rowsWritten = 0;   // complete rows in the file, the header not counted
    long long bytesWritten = 0;  // the file's size, header included
    long long rowsDropped = 0;   // rows that found the queue full
    // Why the recording ended by itself, as Cannot write "<path>": <reason>; none while it
    // runs or after stop().
    std::optional<messages::Message> failure;
    bool running = false;
};

struct RecordingLimits {
    std::size_t queuedRows = 1 << 16;
    std::chrono::milliseconds writeEvery{100};  // the longest a row waits in the queue
    std::chrono::milliseconds flushEvery{1000};
    // A named pipe is refused as any file that is not one; tests let one through to stand in
    // for a disk that stalls (a pipe whose reader never reads).
    bool pipeAllowed = false;
};

class RecordingWriter {
  public:
    // Creates (or empties) the file at `path`, raising std::runtime_error with
    // Cannot write "<path>": <reason> when that fails; the thread then writes `header` as
    // its first line, and a failure there ends the recording as any write's does.
    RecordingWriter(const std::string& path, const std::string& header,
                    RecordingLimits limits = {});
    ~RecordingWriter();
    RecordingWriter(const RecordingWriter&) = delete;
    RecordingWriter& operator=(const RecordingWriter&) = delete;

    // Queues one row (its text without the line end) and returns at once. False when the
    // recording has ended or the queue is full; the row is then dropped (and counted when
    // the queue was full).
    bool add(std::string row);
    RecordingStatus status() const;
    // Writes what waits, flushes, closes the file and ends the thread. Safe to call twice.
    void stop();
    // Asks the thread to write what waits, flush and end, and returns at once; status()
    // says it is no longer running once it has. stop() or the destructor then only joins.
    void requestStop();

    // The line end of every row and of the header.
    static constexpr const char* kLineEnd = "\r\n";

  private:
    bool writeHeader(const std::string& firstLine);
    void writeRows();
    void waitForRows(std::unique_lock<std::mutex>& lock,
                     std::chrono::steady_clock::time_point until);
    std::size_t wakingRows() const;
    bool writeBatch(std::deque<std::string>& batch);
    bool flushToDisk();
    void fail(int error);

    const std::string path_;
    const RecordingLimits limits_;
    std::unique_ptr<files::RecordingOutputFile> file_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::string> queue_;
    bool stopping_ = false;
    RecordingStatus status_;
    std::thread thread_;
};

}  // namespace recording
