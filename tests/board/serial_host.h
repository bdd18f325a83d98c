// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The host's end of the line, opened the way the application opens a serial device: raw,
// non-blocking, exclusive (TIOCEXCL, released with TIOCNXCL before closing).

#include <chrono>
#include <string>
#include <string_view>

namespace board_test {

using Millis = std::chrono::milliseconds;

class SerialHost {
  public:
    explicit SerialHost(const std::string& path);
    ~SerialHost();
    SerialHost(const SerialHost&) = delete;
    SerialHost& operator=(const SerialHost&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    int openError() const { return error_; }
    void send(std::string_view bytes);
    // Everything that arrives within `duration`.
    std::string readFor(Millis duration);
    // Reads until `lines` CR LF pairs have arrived or `timeout` has passed.
    std::string readLines(int lines, Millis timeout);
    // Reads until `count` bytes have arrived or `timeout` has passed.
    std::string readBytes(std::size_t count, Millis timeout);
    std::size_t waiting() const;  // bytes in the input buffer
    void purge() const;
    // True when the far end closes the line within `timeout`.
    bool seesHangup(Millis timeout);
    void close();

  private:
    template <typename Done>
    std::string readUntil(Done done, Millis timeout);

    int fd_ = -1;
    int error_ = 0;
};

}  // namespace board_test
