// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The file a recording writes, as the system holds it open: created or emptied, written in
// blocks, cut back, flushed to the disk, and looked at whether it is still the file under
// its name. Failures are told as errno values.

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace files {

class RecordingOutputFile {
  public:
    // Creates (or empties) the regular file at `path`; raises std::runtime_error with
    // Cannot write "<path>": <reason> when that fails, and NotAFileError for a device, a
    // named pipe or a socket (or a link to one), which is left as it is. `pipeAllowed` lets
    // a named pipe through (tests stand it in for a disk that stalls).
    explicit RecordingOutputFile(const std::string& path, bool pipeAllowed = false);
    ~RecordingOutputFile();
    RecordingOutputFile(const RecordingOutputFile&) = delete;
    RecordingOutputFile& operator=(const RecordingOutputFile&) = delete;

    // Writes `bytes`; the bytes that went out, with `error` 0 when all did, else why not.
    std::size_t write(std::string_view bytes, int& error);
    // Cuts the file to `size` bytes and goes on writing there.
    void cutTo(long long size);
    // Puts what was written on the disk and looks whether the file under the path is still
    // the one written and may still be written: 0, or why not.
    int flushToDisk();

  private:
    std::string path_;
    long long handle_;  // the system's handle or descriptor of the open file
};

// A log's file as a stream of the C library, made or emptied and opened as named, unlike a
// recording's (a named pipe waits for its reader, a device is written); nullptr, with errno
// saying why, when it does not open. `path` is UTF-8 on every system.
std::FILE* OpenLogFile(const std::string& path);

// A pipe whose reader went away fails the calling thread's writes instead of ending the
// program.
void KeepBrokenPipesFromEndingTheProgram();

}  // namespace files
