// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The file of a FileProgramStore as the system holds it: its first bytes, and its
// replacement by a new text written beside it. (StoreFileProblem, in program_store.h, is
// the third piece that asks the system.)

#include <cstddef>
#include <string>
#include <string_view>

namespace board {

// Up to `limit` bytes of the regular file `path`; empty when it is missing or no regular
// file. Nothing here waits for a named pipe or a device in the file's place.
std::string ReadStoreFileHead(const std::string& path, std::size_t limit);
// Writes `text` to a temporary file beside `path`, flushes it to the disk and renames it
// over `path`; false, with `path` untouched, when any step fails.
bool ReplaceStoreFile(const std::string& path, std::string_view text);

}  // namespace board
