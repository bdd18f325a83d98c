// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/windows_text.h"

#include <windows.h>

namespace serial {

// Converts between UTF-16 and UTF-8 by calling the Win32 function twice, first to measure and then
// to fill a string of that size. Utf8Of stops at the first NUL; WideOf converts its whole input.
std::string Utf8Of(std::wstring_view text) {
    text = text.substr(0, text.find(L'\0'));
    if (text.empty()) return {};
    const int length = static_cast<int>(text.size());
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), length, utf8.data(), size, nullptr, nullptr);
    return utf8;
}

std::wstring WideOf(std::string_view text) {
    // The Win32 call treats a zero length as an error.
    if (text.empty()) return {};
    const int length = static_cast<int>(text.size());
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), length, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), length, wide.data(), size);
    return wide;
}

}  // namespace serial
