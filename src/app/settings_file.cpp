#include "app/settings_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "files/read_file.h"
#include "files/text_lines.h"

namespace app {

namespace {

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

std::runtime_error FileError(const std::string& path, int error) {
    return std::runtime_error(path + ": " + std::strerror(error));
}

std::string CutLine(std::string_view line) {
    return std::string(line.substr(0, kLongestSettingsLine));
}

}  // namespace

std::optional<Settings> ReadSettingsFile(const std::string& path) {
    const auto bytes = files::ReadFileStart(path, kSettingsBytesRead);
    if (!bytes) return std::nullopt;
    const std::vector<std::string> lines = files::SplitTextLines(*bytes);
    Settings settings;
    settings.portName = CutLine(lines[0]);
    if (lines.size() > 1) settings.boardName = CutLine(lines[1]);
    return settings;
}

void WriteSettingsFile(const std::string& path, const Settings& settings) {
    File file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file) throw FileError(path, errno);
    const std::string text = settings.portName + "\r\n" + settings.boardName + "\r\n";
    if (std::fwrite(text.data(), 1, text.size(), file.get()) != text.size()) {
        throw FileError(path, errno);
    }
    if (std::fclose(file.release()) != 0) throw FileError(path, errno);
}

}  // namespace app
