#pragma once
// Reading a whole file into memory.

#include <optional>
#include <string>

namespace files {

// The bytes of the regular file `path`, or nothing when it does not open for reading
// (missing, no permission, a folder or a device). Raises std::runtime_error
// ("Cannot read "<name>": <reason>") when reading fails after the file has opened.
std::optional<std::string> ReadFileBytes(const std::string& path);

}  // namespace files
