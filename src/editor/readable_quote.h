// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A file's bytes as an error message quotes them: readable whatever the file holds. A byte
// that shows nothing or cuts the message (a NUL, a line end, another control byte) is
// written as \xNN; a long text is cut after its first characters and "..." follows, so that
// a huge line still gives a message that fits a message box.

#include <cstddef>
#include <string>
#include <string_view>

namespace editor {

inline constexpr std::size_t kQuotedCharacters = 40;

// The text whole when it has at most `longest` (UTF-8) characters, else its first `longest`
// characters followed by "..."; control bytes escaped as above, each counting as one.
std::string ReadableQuote(std::string_view text, std::size_t longest = kQuotedCharacters);

}  // namespace editor
