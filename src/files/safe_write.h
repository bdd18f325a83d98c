#pragma once
// Saving without ever destroying the previous file.

#include <string>
#include <string_view>

namespace files {

// Writes `bytes` to a new file beside `path`, flushes it to the disk and only then renames
// it over `path`, so the file holds either its old contents or all of the new ones. An
// existing file keeps its permissions; a symbolic link keeps pointing at the file it names.
// On any failure the old file stays untouched and std::runtime_error is raised with the
// message: Cannot write "<path>": <reason>.
void WriteFileSafely(const std::string& path, std::string_view bytes);

}  // namespace files
