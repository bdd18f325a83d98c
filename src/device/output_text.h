// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The text of the output line as bytes, kept to the newest kOutputKeepBytes bytes. Appending
// costs amortised time in the number of appended bytes, however long the output has run:
// the oldest bytes are dropped from the front without copying the rest on every append.

#include <cstddef>
#include <string>
#include <string_view>

#include "device/output_line.h"

namespace device {

class OutputText {
  public:
    explicit OutputText(std::size_t keepBytes = kOutputKeepBytes);

    // Appends bytes; returns how many of the oldest bytes were dropped from the front.
    std::size_t append(std::string_view bytes);
    // Replaces the text by (the newest keepBytes bytes of) bytes.
    void set(std::string_view bytes);
    void clear() { set({}); }
    // The kept bytes; valid until the next append, set or clear.
    std::string_view text() const;
    std::size_t size() const { return buffer_.size() - start_; }
    std::size_t keepBytes() const { return keepBytes_; }
    // Bytes held in memory, dropped ones not yet compacted away included.
    std::size_t heldBytes() const { return buffer_.size(); }

  private:
    void dropFront(std::size_t count);

    std::size_t keepBytes_;
    std::string buffer_;     // kept bytes start at start_
    std::size_t start_ = 0;  // dropped bytes still in buffer_, compacted now and then
};

// An OutputLine that only holds its bounded text: for tests, tools and benchmarks.
class PlainOutputLine : public OutputLine {
  public:
    std::string text() const override { return std::string(text_.text()); }
    void setText(std::string_view bytes) override { text_.set(bytes); }
    void append(std::string_view bytes) override { text_.append(bytes); }
    void setReason(const messages::Message& reason) override { reason_ = reason; }
    const OutputText& bytes() const { return text_; }
    const messages::Message& reason() const { return reason_; }

  private:
    OutputText text_;
    messages::Message reason_;
};

}  // namespace device
