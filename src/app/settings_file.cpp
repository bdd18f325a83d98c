// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/settings_file.h"

#include <string_view>
#include <vector>

#include "files/read_file.h"
#include "files/safe_write.h"
#include "files/text_lines.h"

namespace app {

namespace {

// Turns the settings file's text into a pair of names and back, cutting long lines only on
// reading: a 5000-byte line comes back as 4096 bytes, but is written whole.
std::string CutLine(std::string_view line) {
    return std::string(line.substr(0, kLongestSettingsLine));
}

}  // namespace

std::optional<Settings> ReadSettingsFile(const std::string& path) {
    const auto bytes = files::ReadFileStart(path, kSettingsBytesRead);
    if (!bytes) return std::nullopt;
    const std::vector<std::string> lines = files::SplitTextLines(*bytes);
    Settings settings;
    // Read without a size check, so SplitTextLines must yield at least one line even for an empty
    // file.
    settings.portName = CutLine(lines[0]);
    if (lines.size() > 1) settings.boardName = CutLine(lines[1]);
    return settings;
}

void WriteSettingsFile(const std::string& path, const Settings& settings) {
    files::WriteFileSafely(path, settings.portName + "\r\n" + settings.boardName + "\r\n");
}

}  // namespace app
