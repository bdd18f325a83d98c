// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Text between the UTF-16 of the Win32 calls and the UTF-8 everything else here speaks.

#include <string>
#include <string_view>

namespace serial {

// `text` up to its first NUL, if it has one (the registry and the device manager give
// buffers that may hold one before their end).
std::string Utf8Of(std::wstring_view text);
std::wstring WideOf(std::string_view text);

}  // namespace serial
