// SPDX-License-Identifier: GPL-3.0-or-later
#include "recording/recording_writer.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "files/recording_output_file.h"
#include "files/system_error_text.h"

namespace recording {

using files::FileErrorMessage;
using files::kCannotWrite;
using files::KeepBrokenPipesFromEndingTheProgram;
using files::RecordingOutputFile;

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

}  // namespace

RecordingWriter::RecordingWriter(const std::string& path, const std::string& header,
                                 RecordingLimits limits)
    : path_(path), limits_(limits) {
    file_ = std::make_unique<RecordingOutputFile>(path, limits.pipeAllowed);
    status_.running = true;
    thread_ = std::thread([this, firstLine = header + kLineEnd] {
        KeepBrokenPipesFromEndingTheProgram();
        if (writeHeader(firstLine)) writeRows();
    });
}

RecordingWriter::~RecordingWriter() {
    stop();
}

bool RecordingWriter::add(std::string row) {
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        if (!status_.running || stopping_) return false;
        if (queue_.size() >= limits_.queuedRows) {
            ++status_.rowsDropped;
            return false;
        }
        queue_.push_back(std::move(row));
        // The thread wakes for the first row of a batch, and again when the queue fills up.
        wake = queue_.size() == 1 || queue_.size() == wakingRows();
    }
    if (wake) wake_.notify_one();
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
    file_.reset();
}

// The header goes first, from the writer's thread too: a disk that stalls at once stalls no
// one else.
bool RecordingWriter::writeHeader(const std::string& firstLine) {
    int error = 0;
    const std::size_t written = file_->write(firstLine, error);
    if (error == 0) {
        std::lock_guard lock(mutex_);
        status_.bytesWritten = static_cast<long long>(written);
        return true;
    }
    file_->cutTo(0);
    fail(error);
    return false;
}

// The writer's thread after the header: takes what is queued, writes it, and flushes once a
// second, until stop() or a failure.
void RecordingWriter::writeRows() {
    Clock::time_point nextFlush = Clock::now() + limits_.flushEvery;
    std::deque<std::string> batch;
    for (;;) {
        bool stopping = false;
        {
            std::unique_lock lock(mutex_);
            waitForRows(lock, nextFlush);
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

// Half the queue: rows enough to be written at once, whatever time they have waited.
std::size_t RecordingWriter::wakingRows() const {
    return std::max<std::size_t>(limits_.queuedRows / 2, 1);
}

// Waits until rows are queued (or `until`), then lets more gather for up to writeEvery, until
// the queue is half full, or until stop() is asked for.
void RecordingWriter::waitForRows(std::unique_lock<std::mutex>& lock, Clock::time_point until) {
    wake_.wait_until(lock, until, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_ || queue_.empty()) return;
    wake_.wait_for(lock, limits_.writeEvery,
                   [this] { return stopping_ || queue_.size() >= wakingRows(); });
}

// Writes the rows of `batch`; on a failure, cuts the file back to its last complete row.
bool RecordingWriter::writeBatch(std::deque<std::string>& batch) {
    if (batch.empty()) return true;
    const Block block = BlockOf(batch);
    int error = 0;
    const std::size_t written = file_->write(block.bytes, error);
    const auto [rows, bytes] = CompleteRowsIn(block, written);
    long long size = 0;
    {
        std::lock_guard lock(mutex_);
        status_.rowsWritten += rows;
        status_.bytesWritten += static_cast<long long>(bytes);
        size = status_.bytesWritten;
    }
    if (error == 0) return true;
    file_->cutTo(size);
    fail(error);
    return false;
}

// Puts what was written on the disk, and looks whether the file is still there to be written.
bool RecordingWriter::flushToDisk() {
    if (const int error = file_->flushToDisk(); error != 0) {
        fail(error);
        return false;
    }
    return true;
}

void RecordingWriter::fail(int error) {
    std::lock_guard lock(mutex_);
    status_.failure = FileErrorMessage(kCannotWrite, path_, error);
    status_.running = false;
    queue_.clear();
}

}  // namespace recording
