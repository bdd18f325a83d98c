// SPDX-License-Identifier: GPL-3.0-or-later
// Checks run in a child process, as root or as an ordinary user (POSIX only).
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <exception>

#include "file_helpers.h"

namespace files::testing_support {

namespace {

// Runs a check in a forked child and brings its verdict back as text through a pipe. Both public
// functions go through RunChild; the one for an ordinary user first hands over the folder while
// the parent is still root, and its child drops root before the check starts. An empty text means
// success, so a child that dies or exits nonzero gets a text added.
constexpr uid_t kNobody = 65534;

bool GiveUpRoot() {
    if (::geteuid() != 0) return true;
    // Groups go first: once setuid has succeeded, the process may no longer change them.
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
            try {
                failure = check();
            } catch (const std::exception& error) {
                failure = std::string("unexpected exception: ") + error.what();
            }
        }
        const ssize_t written = ::write(report[1], failure.data(), failure.size());
        ::_exit(written == static_cast<ssize_t>(failure.size()) ? 0 : 1);
    }
    ::close(report[1]);
    std::string failure;
    char buffer[512];
    ssize_t got;
    // End of file comes only when every write end is closed, hence the parent's own close above.
    // Reading before waitpid keeps a child with a long text from blocking on a full pipe.
    while ((got = ::read(report[0], buffer, sizeof buffer)) > 0) {
        failure.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(report[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) failure += " (child did not end cleanly)";
    return failure;
}

}  // namespace

std::string RunInChildProcess(const std::function<std::string()>& check) {
    return RunChild(check, false);
}

std::string RunAsOrdinaryUser(const std::string& folder,
                              const std::function<std::string()>& check) {
    if (::geteuid() == 0 && ::chown(folder.c_str(), kNobody, kNobody) != 0) return "chown failed";
    return RunChild(check, true);
}

}  // namespace files::testing_support
