// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_helpers.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <gtest/gtest.h>

namespace files::testing_support {

namespace fs = std::filesystem;

// Gives tests a private folder, whole-file access that throws on failure, and a way to run a check
// in a forked child. mkdtemp replaces the X characters of the pattern in place, so path_ is set
// only once the folder exists, and the destructor deletes that folder. Both public runners go
// through RunChild, which carries the child's failure text back through a pipe.
TempFolder::TempFolder() {
    std::string pattern = ::testing::TempDir() + "kestrum-files-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    for (const auto& entry : fs::recursive_directory_iterator(path_, ignored)) {
        // Rights are added when an entry is visited, before the iterator steps into it, so a
        // folder that a test has locked can still be listed and emptied.
        fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    fs::remove_all(path_, ignored);
}

std::vector<std::string> TempFolder::Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(path_)) {
        names.push_back(entry.path().filename().string());
    }
    // directory_iterator gives the entries in no particular order.
    std::sort(names.begin(), names.end());
    return names;
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out) throw std::runtime_error("cannot write " + path);
}

namespace {

constexpr uid_t kNobody = 65534;

bool GiveUpRoot() {
    if (::geteuid() != 0) return true;
    // The user id goes last: once it is changed, the process may no longer change its groups.
    return ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
}

std::string RunChild(const std::function<std::string()>& check, bool ordinaryUser) {
    int report[2];
    if (::pipe(report) != 0) return "pipe failed";
    const pid_t child = ::fork();
    if (child < 0) return "fork failed";
    if (child == 0) {
        ::close(report[0]);
        std::string failure;
        if (ordinaryUser && !GiveUpRoot()) {
            failure = "cannot give up root";
        } else {
            // An exception cannot cross to the parent process, so it is turned into failure text.
            try {
                failure = check();
            } catch (const std::exception& error) {
                failure = std::string("unexpected exception: ") + error.what();
            }
        }
        // A short write gives exit status 1, which the parent reports. Ending with _exit keeps the
        // child from returning into the test, where its copy of a TempFolder would delete the
        // folder the parent still uses.
        const ssize_t written = ::write(report[1], failure.data(), failure.size());
        ::_exit(written == static_cast<ssize_t>(failure.size()) ? 0 : 1);
    }
    ::close(report[1]);
    std::string failure;
    char buffer[512];
    ssize_t got;
    // read() returns 0 only when no write end is open, which is why the parent closed its own
    // first. Reading before waitpid lets a child with a long text finish instead of blocking on a
    // full pipe.
    while ((got = ::read(report[0], buffer, sizeof buffer)) > 0) {
        failure.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(report[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child killed by a signal may have sent nothing; this addition keeps that from passing as
    // success.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) failure += " (child did not end cleanly)";
    return failure;
}

}  // namespace

std::string RunInChildProcess(const std::function<std::string()>& check) {
    return RunChild(check, false);
}

std::string RunAsOrdinaryUser(const std::string& folder,
                              const std::function<std::string()>& check) {
    // mkdtemp gives access to the owner only, so the new user could not enter the folder without
    // this. Only the folder itself changes hands, not what it already holds.
    if (::geteuid() == 0 && ::chown(folder.c_str(), kNobody, kNobody) != 0) return "chown failed";
    return RunChild(check, true);
}

}  // namespace files::testing_support
