// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Bytes the board has to send and cannot send yet, like the transmit buffer of a UART. The
// program's prints may fill it up to its capacity and then wait; answers to requests and
// line noise may also use a small reserve above it, so a request is answered even while
// a printing program keeps the queue full. Nothing ever grows beyond capacity + reserve.

#include <array>
#include <cstddef>
#include <string_view>

namespace board {

class OutputQueue {
  public:
    static constexpr std::size_t kCapacity = 1024;
    static constexpr std::size_t kReserve = 256;

    bool pushPrint(std::string_view bytes);   // all or nothing within the capacity
    bool pushAnswer(std::string_view bytes);  // all or nothing within capacity + reserve
    std::size_t pop(char* out, std::size_t max);
    void clear() { head_ = size_ = 0; }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

  private:
    bool push(std::string_view bytes, std::size_t limit);

    std::array<char, kCapacity + kReserve> ring_{};
    std::size_t head_ = 0;
    std::size_t size_ = 0;
};

}  // namespace board
