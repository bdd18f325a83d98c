// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Saving without ever destroying the previous file.

#include <string>
#include <string_view>

namespace files {

// Writes `bytes` to a new file beside `path`, flushes it to the disk and only then renames
// it over `path`, so the file holds either its old contents or all of the new ones. An
// existing file keeps its permissions. A symbolic link (or a chain of them) stays and the
// file it names is written, also when that file does not exist yet; a chain of links that
// never ends is refused ("Too many levels of symbolic links").
// Where the folder refuses the new file but the existing file may be written, the file is
// written in place: its old bytes are kept in memory and written back if the write fails.
// A device, a named pipe or a socket under `path`, or a link to one, is never replaced, cut or
// written: NotAFileError ("<path>" is a device, not a file) is raised before anything is done.
// On any failure the old file keeps its contents and std::runtime_error is raised with the
// message: Cannot write "<path>": <reason>.
void WriteFileSafely(const std::string& path, std::string_view bytes);

}  // namespace files
