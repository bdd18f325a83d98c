// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/answering_board.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <string_view>
#include <utility>

namespace lab_test {

// Plays the far end of a serial line on a background thread that polls the terminal's master side.
// Bytes read there are first kept in `received_`, then looked up in the answer tables, and the
// replies are written back after any pause. A set text is written whenever the master can take
// more. `tables_` guards what the test configures, `mutex_` the kept bytes, and `reading_` the gap
// between reading bytes and keeping them.
AnsweringBoard::AnsweringBoard() {
    thread_ = std::thread([this] { serve(); });
}

// The join comes before any member is destroyed, since the thread uses them all; it waits out a
// reply pause already begun.
AnsweringBoard::~AnsweringBoard() {
    stop_ = true;
    thread_.join();
}

void AnsweringBoard::answer(char request, std::string reply) {
    std::lock_guard<std::mutex> lock(tables_);
    answers_[request] = std::move(reply);
}

void AnsweringBoard::answerEach(char request,
                                std::function<std::string(std::size_t n)> reply) {
    std::lock_guard<std::mutex> lock(tables_);
    madeAnswers_[request] = std::move(reply);
}

void AnsweringBoard::delay(char request, std::chrono::milliseconds pause) {
    std::lock_guard<std::mutex> lock(tables_);
    delays_[request] = pause;
}

void AnsweringBoard::print(std::string text) {
    std::lock_guard<std::mutex> lock(tables_);
    printed_ = std::move(text);
}

std::string AnsweringBoard::printedText() const {
    std::lock_guard<std::mutex> lock(tables_);
    return printed_;
}

// Replies are joined in request order, but the pause is the longest one, not the sum: letters with
// delays of 5 and 20 ms read together are all answered after 20 ms.
std::pair<std::string, std::chrono::milliseconds> AnsweringBoard::repliesTo(
    std::string_view bytes) {
    std::lock_guard<std::mutex> lock(tables_);
    std::string replies;
    std::chrono::milliseconds pause{0};
    for (const char byte : bytes) {
        const auto answer = answers_.find(byte);
        if (answer != answers_.end()) replies += answer->second;
        const auto made = madeAnswers_.find(byte);
        // The function gets 0 the first time. It runs with `tables_` held, so it must not call
        // back into `answer()`, `delay()` or `print()`, which would deadlock.
        if (made != madeAnswers_.end()) replies += made->second(requestsSeen_[byte]++);
        const auto delayed = delays_.find(byte);
        if (delayed != delays_.end()) pause = std::max(pause, delayed->second);
    }
    return {replies, pause};
}

std::string AnsweringBoard::received() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return received_;
}

std::size_t AnsweringBoard::count(char byte) const {
    const std::string bytes = received();
    return static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), byte));
}

std::string AnsweringBoard::receivedSoFar() const {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    for (;;) {
        {
            // Without this lock, bytes already taken from the terminal but not yet appended would
            // count as neither unread nor received.
            std::lock_guard<std::mutex> reading(reading_);
            // A poll() first lets the kernel hand over what is still on its way to the master.
            pollfd ready{terminal_.masterFd(), POLLIN, 0};
            ::poll(&ready, 1, 0);
            int unread = 0;
            if (::ioctl(terminal_.masterFd(), FIONREAD, &unread) != 0 || unread == 0 ||
                std::chrono::steady_clock::now() >= end)
                return received();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void AnsweringBoard::serve() {
    while (!stop_) {
        pollfd ready{terminal_.masterFd(), POLLIN, 0};
        // Asked for only with a text to print; a writable master would otherwise end each poll at
        // once and spin the loop.
        if (!printedText().empty()) ready.events |= POLLOUT;
        if (::poll(&ready, 1, 1) <= 0) continue;
        // What the port wrote just before it closed is still there to read.
        if ((ready.revents & POLLIN) != 0) readRequests();
        // `poll()` reports a hang-up unasked and without waiting, hence the sleep.
        if ((ready.revents & POLLHUP) != 0) {
            // Nobody holds the slave side yet, or the port is being reopened.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        if ((ready.revents & POLLOUT) != 0) printSome();
    }
}

void AnsweringBoard::readRequests() {
    std::array<char, 512> bytes{};
    std::unique_lock<std::mutex> reading(reading_);
    const ssize_t n = ::read(terminal_.masterFd(), bytes.data(), bytes.size());
    if (n <= 0) return;
    const std::string_view request(bytes.data(), static_cast<std::size_t>(n));
    {
        std::lock_guard<std::mutex> lock(mutex_);
        received_.append(request);
    }
    // Released before the pause, so `receivedSoFar()` need not wait for a delayed reply.
    reading.unlock();
    const auto [replies, pause] = repliesTo(request);
    std::this_thread::sleep_for(pause);
    if (!replies.empty() && ::write(terminal_.masterFd(), replies.data(), replies.size()) < 0) {
        // The port closed its side; the next request finds it open again.
    }
}

void AnsweringBoard::printSome() {
    const std::string text = printedText();
    if (!text.empty() && ::write(terminal_.masterFd(), text.data(), text.size()) < 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace lab_test
