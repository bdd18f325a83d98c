// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading a whole file, or the start of one, into memory.

#include <cstddef>
#include <optional>
#include <string>

namespace files {

// Program and data files larger than this are refused. The board holds 256 instruction
// words and a data file 256 values, so a real file stays far below it, and so does the
// 100,000-line file of the load benchmark (about 2.5 MB).
inline constexpr std::size_t kLargestReadableFile = 16'000'000;

// The bytes of the regular file `path` (opened as input_file.h opens it: nothing waits), or
// nothing when it does not open for reading (missing, no permission, a folder). Raises
// NotAFileError for a device, a named pipe or a socket; std::runtime_error ("Cannot read
// "<name>": <reason>") when reading fails after the file has opened, and ("Cannot read
// "<name>": the file is larger than 16 MB") for a file above kLargestReadableFile, before
// reading any of it.
std::optional<std::string> ReadFileBytes(const std::string& path);

// The first `limit` bytes of the regular file `path` (all of it when it is shorter), or
// nothing when it does not open, as above. Raises NotAFileError as above, and
// std::runtime_error when reading fails.
std::optional<std::string> ReadFileStart(const std::string& path, std::size_t limit);

}  // namespace files
