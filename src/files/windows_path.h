// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// File names reach the files layer as UTF-8; the Windows calls take them as wide text.

#include <filesystem>
#include <string>

namespace files {

inline std::filesystem::path PathOfUtf8(const std::string& path) {
    return std::filesystem::path(std::u8string(path.begin(), path.end()));
}

}  // namespace files
