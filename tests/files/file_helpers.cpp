// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_helpers.h"

// The helpers that run a check in a child process are POSIX's: child_process.cpp.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

#include <gtest/gtest.h>

namespace files::testing_support {

namespace fs = std::filesystem;

// A new folder of its own: a random name that no folder has yet.
TempFolder::TempFolder() {
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string path = ::testing::TempDir() + "kestrum-files-" + std::to_string(random());
        // A name already taken by a folder gives false and leads to another draw; other failures,
        // such as a missing parent folder, throw at once.
        if (fs::create_directory(path)) {
            path_ = path;
            return;
        }
    }
    throw std::runtime_error("no temporary folder could be made");
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    for (const auto& entry : fs::recursive_directory_iterator(path_, ignored)) {
        // A test may have taken rights away from its files or folders. The owner's rights are put
        // back first, because remove_all cannot empty a folder its user may not write to.
        fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    fs::remove_all(path_, ignored);
}

std::vector<std::string> TempFolder::Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(path_)) {
        names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no fixed order, so sorting lets tests compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
}

std::string ReadBytes(const std::string& path) {
    // Binary mode keeps CR LF as it is on every platform.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    // A failed open is caught here too, since output to an unopened stream leaves it in a failed
    // state.
    if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace files::testing_support
