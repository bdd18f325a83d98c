// SPDX-License-Identifier: GPL-3.0-or-later
// Which settings file start-up reads and closing writes, the same on every system.
#include "app/settings_choice.h"

#include <utility>

#include "app/settings_file.h"
#include "app/settings_location.h"

namespace app {
namespace {

std::string& ChosenPath() {
    static std::string path = kSettingsFileName;
    return path;
}

// Whether the chosen file is the user's own, which UseUserSettings chose.
bool& UserFileChosen() {
    static bool chosen = false;
    return chosen;
}

}  // namespace

const std::string& SettingsFilePath() {
    return ChosenPath();
}

void UseSettingsFile(std::string path) {
    ChosenPath() = std::move(path);
    UserFileChosen() = false;
}

void UseUsersOwnSettingsFile(std::string path) {
    UseSettingsFile(std::move(path));
    UserFileChosen() = true;
}

std::optional<Settings> ReadStartSettings() {
    const std::string& path = SettingsFilePath();
    if (auto settings = ReadSettingsFile(path)) return settings;
    if (UserFileChosen() && NothingAt(path))
        return Settings{std::string(kFirstStartPort), std::string(kFirstStartBoard)};
    return std::nullopt;
}

}  // namespace app
