// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Kestrum.ini" (in the working directory, or where settings_location.h says): the port
// box's text on line 1, the board box's text on line 2, byte for byte.

#include <cstddef>
#include <optional>
#include <string>

namespace app {

inline constexpr const char* kSettingsFileName = "Kestrum.ini";

struct Settings {
    std::string portName;
    std::string boardName;
};

// A line longer than this is cut to its first kLongestSettingsLine bytes, and no more than
// the first kSettingsBytesRead bytes of the file are read: a port or board name is short.
inline constexpr std::size_t kLongestSettingsLine = 4096;
inline constexpr std::size_t kSettingsBytesRead = 64 * 1024;

// The first two lines of the file (ended by CR LF, LF or CR; a missing line is empty; no
// trimming; later lines ignored), read as program files are: only a regular file counts,
// and it is opened without waiting. No value when the file does not open (missing, a
// folder). Raises files::NotAFileError for a device, a named pipe or a socket, and
// std::runtime_error for an input/output error while reading a file that did open.
std::optional<Settings> ReadSettingsFile(const std::string& path);

// Replaces the file with the two lines, each ended by CR LF, as program files are saved: the
// lines go to a new file beside it, which replaces the old one only once it is complete, so
// a failed write leaves the old file as it was. Raises std::runtime_error
// (Cannot write "<path>": <reason>) when the file cannot be written, and files::NotAFileError
// for a device, a named pipe or a socket in its place, which is left as it is.
void WriteSettingsFile(const std::string& path, const Settings& settings);

}  // namespace app
