// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A board on the far side of a pseudo-terminal, on a thread of its own: it answers each
// request letter it has an answer for (at once, or after a pause set for the letter; the same
// answer every time, or one made for the n-th request of the letter), can
// print a text again and again as a running program does, and keeps every byte it received.
// The port under test opens `settings()`.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

#include "support/pseudo_terminal.h"

namespace lab_test {

class AnsweringBoard {
  public:
    AnsweringBoard();
    ~AnsweringBoard();
    AnsweringBoard(const AnsweringBoard&) = delete;
    AnsweringBoard& operator=(const AnsweringBoard&) = delete;

    std::string settings() const { return terminal_.settings(); }

    // Set at any time, also while the board thread serves the port: each request is
    // answered from the tables as they are when it arrives.
    void answer(char request, std::string reply);
    // The n-th request of the letter (from 0) is answered with `reply(n)`.
    void answerEach(char request, std::function<std::string(std::size_t n)> reply);
    // The answers to `request` go out `pause` after it came.
    void delay(char request, std::chrono::milliseconds pause);
    void print(std::string text);

    std::string received() const;
    std::size_t count(char byte) const;
    // Everything the port has written up to now, once it has all arrived here: a byte still
    // on its way through the pseudo-terminal when this is called is waited for (up to 2 s).
    std::string receivedSoFar() const;

  private:
    void serve();
    void readRequests();
    void printSome();
    std::string printedText() const;
    // The replies to the requests in `bytes`, and how long to wait before they go.
    std::pair<std::string, std::chrono::milliseconds> repliesTo(std::string_view bytes);

    kestrum_testing::PseudoTerminal terminal_;
    // Guards answers_, madeAnswers_, requestsSeen_, delays_ and printed_.
    mutable std::mutex tables_;
    std::map<char, std::string> answers_;
    std::map<char, std::function<std::string(std::size_t)>> madeAnswers_;
    std::map<char, std::size_t> requestsSeen_;  // of the letters with made answers
    std::map<char, std::chrono::milliseconds> delays_;
    std::string printed_;
    mutable std::mutex mutex_;
    mutable std::mutex reading_;  // held from a read of requests until they are kept
    std::string received_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace lab_test
