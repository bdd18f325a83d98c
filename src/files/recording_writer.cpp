// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/recording_writer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <utility>
#include <vector>

#include "files/system_error_text.h"

namespace files {
namespace {

using Clock = std::chrono::steady_clock;

// The rows of a batch as one block of bytes, with where each row ends in it.
struct Block {
    std::string bytes;
    std::vector<std::size_t> rowEnds;
};

Block BlockOf(std::deque<std::string>& rows) {
    Block block;
    for (std::string& row : rows) {
        block.bytes += row;
        block.bytes += RecordingWriter::kLineEnd;
        block.rowEnds.push_back(block.bytes.size());
    }
    rows.clear();
    return block;
}

// Rows of `block` that lie wholly in its first `written` bytes, and the bytes they take.
std::pair<long long, std::size_t> CompleteRowsIn(const Block& block, std::size_t written) {
    long long rows = 0;
    std::size_t bytes = 0;
    for (const std::size_t end : block.rowEnds) {
        if (end > written) break;
        ++rows;
        bytes = end;
    }
    return {rows, bytes};
}

// Why the file at `path` is no longer the one the descriptor writes, or may no longer be
// written: 0 while all is well.
int WhyTheFileIsGone(int fd, const std::string& path) {
    struct stat open {};
    struct stat named {};
    if (fstat(fd, &open) != 0) return errno;
    if (stat(path.c_str(), &named) != 0) return errno;  // the file or its folder removed
    if (named.st_dev != open.st_dev || named.st_ino != open.st_ino) return ENOENT;
    if ((named.st_mode & S_IWUSR) == 0) return EACCES;  // made read-only meanwhile
    return 0;
}

}  // namespace

RecordingWriter::RecordingWriter(const std::string& path, const std::string& header,
                                 RecordingLimits limits)
    : path_(path), limits_(limits) {
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd_ < 0) throw std::runtime_error(FileErrorMessage("Cannot write", path, errno));
    const std::string firstLine = header + kLineEnd;
    if (!writeAll(firstLine)) {
        const int error = errno;
        ::close(fd_);
        throw std::runtime_error(FileErrorMessage("Cannot write", path, error));
    }
    status_.bytesWritten = static_cast<long long>(firstLine.size());
    status_.running = true;
    thread_ = std::thread([this] { writeRows(); });
}

RecordingWriter::~RecordingWriter() {
    stop();
}

bool RecordingWriter::add(std::string row) {
    {
        std::lock_guard lock(mutex_);
        if (!status_.running || stopping_) return false;
        if (queue_.size() >= limits_.queuedRows) {
            ++status_.rowsDropped;
            return false;
        }
        queue_.push_back(std::move(row));
    }
    wake_.notify_one();
    return true;
}

RecordingStatus RecordingWriter::status() const {
    std::lock_guard lock(mutex_);
    return status_;
}

void RecordingWriter::requestStop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
}

void RecordingWriter::stop() {
    requestStop();
    if (thread_.joinable()) thread_.join();
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

// The writer's thread: takes what is queued, writes it, and flushes once a second, until
// stop() or a failure.
void RecordingWriter::writeRows() {
    // A pipe whose reader went away fails the write with EPIPE instead of ending the program.
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
    Clock::time_point nextFlush = Clock::now() + limits_.flushEvery;
    std::deque<std::string> batch;
    for (;;) {
        bool stopping = false;
        {
            std::unique_lock lock(mutex_);
            wake_.wait_until(lock, nextFlush, [this] { return stopping_ || !queue_.empty(); });
            batch.swap(queue_);
            stopping = stopping_;
        }
        if (!writeBatch(batch)) return;
        if (stopping || Clock::now() >= nextFlush) {
            if (!flushToDisk()) return;
            nextFlush = Clock::now() + limits_.flushEvery;
        }
        if (stopping) break;
    }
    std::lock_guard lock(mutex_);
    status_.running = false;
}

// Writes the rows of `batch`; on a failure, cuts the file back to its last complete row.
bool RecordingWriter::writeBatch(std::deque<std::string>& batch) {
    if (batch.empty()) return true;
    const Block block = BlockOf(batch);
    std::size_t written = 0;
    int error = 0;
    while (written < block.bytes.size()) {
        const ssize_t n = ::write(fd_, block.bytes.data() + written, block.bytes.size() - written);
        if (n > 0) {
            written += static_cast<std::size_t>(n);
        } else if (n == 0 || errno != EINTR) {
            error = n == 0 ? EIO : errno;
            break;
        }
    }
    const auto [rows, bytes] = CompleteRowsIn(block, written);
    long long size = 0;
    {
        std::lock_guard lock(mutex_);
        status_.rowsWritten += rows;
        status_.bytesWritten += static_cast<long long>(bytes);
        size = status_.bytesWritten;
    }
    if (error == 0) return true;
    if (ftruncate(fd_, size) == 0) lseek(fd_, size, SEEK_SET);
    fail(error);
    return false;
}

bool RecordingWriter::writeAll(const std::string& bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.data() + written, bytes.size() - written);
        if (n > 0) {
            written += static_cast<std::size_t>(n);
        } else if (n == 0 || errno != EINTR) {
            if (n == 0) errno = EIO;
            return false;
        }
    }
    return true;
}

// Puts what was written on the disk, and looks whether the file is still there to be written.
bool RecordingWriter::flushToDisk() {
    if (fdatasync(fd_) != 0 && errno != EINVAL) {
        fail(errno);
        return false;
    }
    if (const int error = WhyTheFileIsGone(fd_, path_); error != 0) {
        fail(error);
        return false;
    }
    return true;
}

void RecordingWriter::fail(int error) {
    std::lock_guard lock(mutex_);
    status_.failure = FileErrorMessage("Cannot write", path_, error);
    status_.running = false;
    queue_.clear();
}

}  // namespace files
