// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/readable_quote.h"

namespace editor {
namespace {

// Walks the text byte by byte, writing control bytes as \xNN and copying the others unchanged,
// until one character more than the limit begins.
bool IsControlByte(unsigned char byte) {
    return byte < 0x20 || byte == 0x7F;
}

void AppendEscaped(std::string& out, unsigned char byte) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    out += "\\x";
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0x0F];
}

}  // namespace

std::string ReadableQuote(std::string_view text, std::size_t longest) {
    std::string out;
    std::size_t characters = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const bool startsCharacter = (byte & 0xC0) != 0x80;
        // UTF-8 continuation bytes (10xxxxxx) are not counted, so the cut never splits a
        // character: with longest 2, "abc" gives "ab..." and "ab" stays whole.
        if (startsCharacter && ++characters > longest) return out + "...";
        if (IsControlByte(byte)) {
            AppendEscaped(out, byte);
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace editor
