#pragma once
// "Kestrum.ini" in the working directory: the port box's text on line 1, the board box's
// text on line 2, byte for byte.

#include <optional>
#include <string>

namespace app {

inline constexpr const char* kSettingsFileName = "Kestrum.ini";

struct Settings {
    std::string portName;
    std::string boardName;
};

// The first two lines of the file (ended by CR LF, LF or CR; a missing line is empty; no
// trimming; later lines ignored). No value when the file does not open. Raises
// std::runtime_error for an input/output error while reading a file that did open.
std::optional<Settings> ReadSettingsFile(const std::string& path);

// Replaces the file with the two lines, each ended by CR LF. Raises std::runtime_error when
// the file cannot be created or written.
void WriteSettingsFile(const std::string& path, const Settings& settings);

}  // namespace app
