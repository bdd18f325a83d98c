// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The output line Edit8 as device control sees it: a byte text that is set, appended to
// and read back. The application's widget implements it; tests use a plain one.

#include <cstddef>
#include <string>
#include <string_view>

#include "messages/message.h"

namespace device {

// What the board printed as the output line shows it: a CR shows as a blank and the CR;
// every other byte as it came.
std::string ShownOutput(std::string_view received);

class OutputLine {
  public:
    virtual ~OutputLine() = default;
    virtual std::string text() const = 0;
    virtual void setText(std::string_view bytes) = 0;
    // Appends at the end and moves the caret there.
    virtual void append(std::string_view bytes) = 0;
    // Appends what the board printed, as the line shows it: each CR after a blank
    // (ShownOutput). A line that also keeps the board's bytes as they came takes them here.
    virtual void appendOutput(std::string_view received) { append(ShownOutput(received)); }
    // Why the line shows what it shows ("COM error": the port and the system's reason), for
    // a user who asks; the widget shows it as its tooltip. An empty message removes it.
    virtual void setReason(const messages::Message& reason) = 0;
};

// The newest bytes of what the board printed: a program that prints for hours must not
// make the window crawl, so only the last kOutputKeepBytes bytes are kept.
inline constexpr std::size_t kOutputKeepBytes = 10000;

}  // namespace device
