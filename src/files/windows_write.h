// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writing a block to an open Windows file in the pieces WriteFile takes at a time.

#include <cstddef>
#include <string_view>

namespace files {

// Writes `bytes` to the file `handle` (a HANDLE); the bytes that went out, with `error` 0 when
// all did, else why not in errno's terms (EIO for a write that took nothing).
std::size_t WriteToHandle(void* handle, std::string_view bytes, int& error);

}  // namespace files
