// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/settings_location.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "app/settings_choice.h"
#include "app/settings_file.h"

namespace app {

namespace {

// A configuration folder holds the user's own settings: nobody else may read it.
constexpr mode_t kFolderMode = 0700;
constexpr std::string_view kAppFolder = "kestrum";
constexpr std::string_view kDefaultConfigFolder = ".config";

// An empty path is not absolute, so an unset variable and an empty one are treated alike.
bool IsAbsolute(std::string_view path) {
    return !path.empty() && path.front() == '/';
}

// Puts one slash between the parts, adding it only when missing: "/" and "kestrum" give
// "/kestrum", not "//kestrum".
std::string Join(std::string_view folder, std::string_view name) {
    std::string path(folder);
    if (path.empty() || path.back() != '/') path += '/';
    return path.append(name);
}

// getenv returns null for an unset variable, and a std::string must not be built from null.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// The home folder of the user's account, for a process started without HOME.
std::string AccountHome() {
    const passwd* account = ::getpwuid(::getuid());
    return account != nullptr && account->pw_dir != nullptr ? account->pw_dir : "";
}

bool IsFolder(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace

std::string UserSettingsFolder(std::string_view xdgConfigHome, std::string_view home) {
    // A relative XDG_CONFIG_HOME is passed over as if unset, and HOME decides.
    if (IsAbsolute(xdgConfigHome)) return Join(xdgConfigHome, kAppFolder);
    if (IsAbsolute(home)) return Join(Join(home, kDefaultConfigFolder), kAppFolder);
    return "";
}

std::string EnvironmentSettingsFolder() {
    return UserSettingsFolder(Environment("XDG_CONFIG_HOME"), Environment("HOME"));
}

std::string MakeSettingsFolder(const std::string& folder) {
    // Each folder on the way down, from the first one below the root.
    for (std::size_t end = folder.find('/', 1);; end = folder.find('/', end + 1)) {
        // For "/home/u/.config" the steps are "/home", "/home/u" and the whole path; at npos,
        // substr takes the rest, so the last folder is made before the loop ends.
        const std::string step = folder.substr(0, end);
        // A step ending in a slash comes from a doubled slash and names a folder already handled.
        // EEXIST is the normal answer for folders that stand already.
        if (!step.empty() && step.back() != '/' && ::mkdir(step.c_str(), kFolderMode) != 0 &&
            errno != EEXIST) {
            return step + ": " + std::strerror(errno);
        }
        if (end == std::string::npos) break;
    }
    // mkdir reports EEXIST for a plain file too, so only this check tells a folder from a file at
    // the end of the path.
    if (!IsFolder(folder)) return folder + ": " + std::strerror(ENOTDIR);
    return "";
}

std::string UseUserSettings() {
    std::string home = Environment("HOME");
    // A relative HOME is replaced as well as a missing one. EnvironmentSettingsFolder has no such
    // fallback and returns empty there.
    if (!IsAbsolute(home)) home = AccountHome();
    const std::string folder = UserSettingsFolder(Environment("XDG_CONFIG_HOME"), home);
    if (folder.empty()) return "no configuration folder: neither XDG_CONFIG_HOME nor HOME is set";
    UseUsersOwnSettingsFile(Join(folder, kSettingsFileName));
    return MakeSettingsFolder(folder);
}

bool NothingAt(const std::string& path) {
    struct stat status {};
    // lstat does not follow links, so a dangling link counts as something there; errors other than
    // ENOENT, such as a refused search, also give false.
    return ::lstat(path.c_str(), &status) != 0 && errno == ENOENT;
}

}  // namespace app
