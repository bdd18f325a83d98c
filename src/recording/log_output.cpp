// SPDX-License-Identifier: GPL-3.0-or-later
#include "recording/log_output.h"

#include <cerrno>
#include <cstring>

#include "files/recording_output_file.h"

namespace recording {
namespace {

// The command line's own words, printed as they stand (the window never shows them).
constexpr std::string_view kCannotWrite = "cannot write";

}  // namespace

// Writes text to a file or standard output and keeps the first failure, after which write and
// flush leave the stream alone. The destructor closes the file silently, so a caller who needs to
// know that everything was written must call finish.
LogOutput::LogOutput(const std::optional<std::string>& path)
    : name_(path ? "\"" + *path + "\"" : "standard output") {
    if (!path) return;
    file_ = files::OpenLogFile(*path);
    if (file_ == nullptr) {
        // Taken at once, since building the text below may change errno.
        const int error = errno;
        throw LogWriteError(std::string(kCannotWrite) + " " + name_ + ": " + std::strerror(error));
    }
}

LogOutput::~LogOutput() {
    if (file_ != nullptr) std::fclose(file_);
}

bool LogOutput::write(const std::string& text) {
    errno = 0;
    if (!failure_ && std::fwrite(text.data(), 1, text.size(), stream()) != text.size()) fail(errno);
    return !failure_;
}

bool LogOutput::flush() {
    errno = 0;
    if (!failure_ && std::fflush(stream()) != 0) fail(errno);
    return !failure_;
}

void LogOutput::finish() {
    flush();
    if (file_ != nullptr) {
        errno = 0;
        const bool closed = std::fclose(file_) == 0;
        // Cleared before the throw below, or the destructor would close the file twice.
        file_ = nullptr;
        if (!closed && !failure_) fail(errno);
    }
    if (failure_) throw LogWriteError(*failure_);
}

// An error of 0 means the failed call left no reason in errno; EIO then stands in.
void LogOutput::fail(int error) {
    failure_ =
        std::string(kCannotWrite) + " " + name_ + ": " + std::strerror(error != 0 ? error : EIO);
}

}  // namespace recording
