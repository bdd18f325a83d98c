// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Test helpers: a temporary folder that removes itself, whole-file reads and writes, and
// running a check with the rights of an ordinary user.

#include <functional>
#include <string>
#include <vector>

namespace files::testing_support {

class TempFolder {
  public:
    TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }
    // The names in the folder, sorted.
    std::vector<std::string> Names() const;

  private:
    std::string path_;
};

std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);

// Runs `check` in a child process, so that process-wide changes (limits, signals) stay
// there; `check` returns an empty text on success, else what failed. Gives that text.
std::string RunInChildProcess(const std::function<std::string()>& check);

// Runs `check` in a child process that first gives up root (to user and group 65534), so
// that permission bits apply; `check` returns an empty text on success, else what failed.
// `folder` is handed to that user first. Gives the child's failure text, empty on success.
std::string RunAsOrdinaryUser(const std::string& folder, const std::function<std::string()>& check);

}  // namespace files::testing_support
