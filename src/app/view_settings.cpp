// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/view_settings.h"

#include <exception>
#include <optional>
#include <string_view>
#include <utility>

#include "app/settings_location.h"
#include "app/standard_error_note.h"
#include "files/input_file.h"
#include "files/read_file.h"
#include "files/safe_write.h"
#include "files/text_lines.h"

namespace app {
namespace {

// Turns five view switches into lines of text and back. Reading starts from the defaults and lets
// each recognised line overwrite its own field, so an unknown line changes nothing and an absent
// key leaves its default. Writing builds the whole text first and hands it over in one call; a
// failure ends in the return value, and a NotAFileError is noted on standard error as well, in
// both directions.
constexpr std::string_view kFileName = "view.ini";
constexpr std::string_view kMeasurementsKey = "measurements=";
constexpr std::string_view kPulseMeasurementsKey = "pulse_measurements=";
constexpr std::string_view kScaleKey = "scale=";
constexpr std::string_view kVoltsKey = "volts=";
constexpr std::string_view kXyKey = "xy=";
// A few lines of "name=value": no more of a file is read.
constexpr std::size_t kViewSettingsBytesRead = 64 * 1024;

// Cuts at the last slash: "/a/b/view.ini" gives "/a/b", and a bare "view.ini" gives ".", the
// current folder.
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

}  // namespace

std::string ViewSettingsPath() {
    const std::string folder = EnvironmentSettingsFolder();
    if (folder.empty()) return {};
    return folder + "/" + std::string(kFileName);
}

ViewSettings ReadViewSettings(const std::string& path) {
    ViewSettings settings;
    if (path.empty()) return settings;
    std::optional<std::string> bytes;
    try {
        bytes = files::ReadFileStart(path, kViewSettingsBytesRead);
    } catch (const files::NotAFileError& refused) {
        NoteOnStandardError(refused.what());
    } catch (const std::exception&) {
        // a file that cannot be read gives the defaults
    }
    // Still unset when either handler above ran, since the assignment was never reached.
    if (!bytes) return settings;
    files::ForEachTextLine(*bytes, [&settings](std::string_view line) {
        // Each key ends in its "=" and none begins another, so a line matches one test at most;
        // "pulse_measurements=1" does not start with "measurements=". Only an exact "1" switches
        // on, and of repeated keys the last one counts.
        if (line.starts_with(kMeasurementsKey))
            settings.measurementsShown = line.substr(kMeasurementsKey.size()) == "1";
        if (line.starts_with(kPulseMeasurementsKey))
            settings.pulseMeasurementsShown = line.substr(kPulseMeasurementsKey.size()) == "1";
        if (line.starts_with(kScaleKey)) settings.scaleShown = line.substr(kScaleKey.size()) == "1";
        if (line.starts_with(kVoltsKey)) settings.voltsShown = line.substr(kVoltsKey.size()) == "1";
        if (line.starts_with(kXyKey)) settings.xyShown = line.substr(kXyKey.size()) == "1";
    });
    return settings;
}

bool WriteViewSettings(const std::string& path, const ViewSettings& settings) {
    // MakeSettingsFolder answers with an empty result on success. The empty path is tested first,
    // so that FolderOf does not turn it into ".".
    if (path.empty() || !MakeSettingsFolder(FolderOf(path)).empty()) return false;
    std::string text(kMeasurementsKey);
    text += settings.measurementsShown ? "1\n" : "0\n";
    // Each written only once switched on, so that the file of a user who never did stays as
    // it was.
    for (const auto& [key, on] :
         {std::pair{kPulseMeasurementsKey, settings.pulseMeasurementsShown},
          std::pair{kScaleKey, settings.scaleShown}, std::pair{kVoltsKey, settings.voltsShown},
          std::pair{kXyKey, settings.xyShown}}) {
        // The file is written anew as a whole, so switching a choice off again drops its line, and
        // the absent key reads back as false.
        if (!on) continue;
        text += key;
        text += "1\n";
    }
    try {
        files::WriteFileSafely(path, text);
    } catch (const files::NotAFileError& refused) {
        NoteOnStandardError(refused.what());
        return false;
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

}  // namespace app
