// SPDX-License-Identifier: GPL-3.0-or-later
// Windows: the user's settings folder is %APPDATA%\Kestrum, the roaming application data of
// the account (the known folder when the variable is missing).
#include <windows.h>
// after windows.h, whose types they build on
#include <shlobj.h>

#include <string>

#include "app/settings_choice.h"
#include "app/settings_location.h"
#include "serial/windows_text.h"

namespace app {

namespace {

constexpr std::string_view kAppFolder = "Kestrum";

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

// "C:\..." or "\\server\...": a folder that does not hang on the working folder.
bool IsAbsolute(std::string_view path) {
    // The separator after the colon is required: "C:name" is relative to the current folder of
    // drive C.
    if (path.size() >= 3 && path[1] == ':' && IsSeparator(path[2])) return true;
    return path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1]);
}

std::string Join(std::string_view folder, std::string_view name) {
    std::string path(folder);
    // Either separator at the end is accepted, so "C:/Data/" gets no second one.
    if (path.empty() || !IsSeparator(path.back())) path += '\\';
    return path.append(name);
}

DWORD AttributesOf(const std::string& path) {
    return GetFileAttributesW(serial::WideOf(path).c_str());
}

bool IsFolder(const std::string& path) {
    const DWORD attributes = AttributesOf(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Turns a system error code into text that fits after "<folder>: ". The system allocates the
// buffer, which is why the address of `text` is passed through a cast and LocalFree releases it.
std::string SystemReason(DWORD error) {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string reason = length > 0 ? serial::Utf8Of(std::wstring_view(text, length)) : "";
    if (text != nullptr) LocalFree(text);
    // System messages usually end in a full stop and CR LF; "Access is denied.\r\n" becomes
    // "Access is denied".
    while (!reason.empty() &&
           (reason.back() == '\n' || reason.back() == '\r' || reason.back() == '.'))
        reason.pop_back();
    // A code without a message text still gives a reason, such as "error 1234".
    return reason.empty() ? "error " + std::to_string(error) : reason;
}

std::string AppData() {
    // With no buffer the call returns the size including the closing null: 0 means unset and 1
    // means empty, so both go on to the known folder.
    const DWORD size = GetEnvironmentVariableW(L"APPDATA", nullptr, 0);
    if (size > 1) {
        std::wstring value(size, L'\0');
        // The second call returns the length without the closing null, so the resize cuts that
        // character off; left in, it would end up inside the path.
        value.resize(GetEnvironmentVariableW(L"APPDATA", value.data(), size));
        const std::string folder = serial::Utf8Of(value);
        if (IsAbsolute(folder)) return folder;
    }
    // Reached when APPDATA is unset, empty or not absolute. If this lookup fails too, the result
    // is empty.
    wchar_t* known = nullptr;
    std::string folder;
    if (SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &known) == S_OK)
        folder = serial::Utf8Of(known);
    // The buffer has to be released whether or not the lookup succeeded; null is allowed here.
    CoTaskMemFree(known);
    return folder;
}

}  // namespace

std::string UserSettingsFolder(std::string_view appData) {
    return IsAbsolute(appData) ? Join(appData, kAppFolder) : "";
}

std::string EnvironmentSettingsFolder() {
    return UserSettingsFolder(AppData());
}

std::string MakeSettingsFolder(const std::string& folder) {
    // Each folder on the way down, from the first one below the drive or the share.
    std::size_t start = folder.size() >= 2 && IsSeparator(folder[0]) && IsSeparator(folder[1])
                            ? folder.find_first_of("\\/", folder.find_first_of("\\/", 2) + 1)
                            : folder.find_first_of("\\/");
    for (std::size_t end = start == std::string::npos ? start
                                                      : folder.find_first_of("\\/", start + 1);
         ; end = folder.find_first_of("\\/", end + 1)) {
        const std::string step = folder.substr(0, end);
        if (!step.empty() && !IsSeparator(step.back()) &&
            !CreateDirectoryW(serial::WideOf(step).c_str(), nullptr)) {
            // The code is fetched at once, since later system calls may overwrite it.
            const DWORD error = GetLastError();
            if (error != ERROR_ALREADY_EXISTS) return step + ": " + SystemReason(error);
        }
        if (end == std::string::npos) break;
    }
    // ERROR_ALREADY_EXISTS is also reported for a file of that name, so the end result is checked
    // separately.
    if (!IsFolder(folder)) return folder + ": " + SystemReason(ERROR_DIRECTORY);
    return "";
}

std::string UseUserSettings() {
    // AppData has already tried the known folder, so an empty result means that both sources
    // failed.
    const std::string folder = UserSettingsFolder(AppData());
    if (folder.empty()) return "no settings folder: APPDATA is not set";
    UseUsersOwnSettingsFile(Join(folder, kSettingsFileName));
    return MakeSettingsFolder(folder);
}

bool NothingAt(const std::string& path) {
    if (AttributesOf(path) != INVALID_FILE_ATTRIBUTES) return false;
    const DWORD error = GetLastError();
    // A missing folder higher up counts as nothing there too; other errors, such as denied access,
    // do not, because something may stand at the path.
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

}  // namespace app
