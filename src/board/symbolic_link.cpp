// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/symbolic_link.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>

namespace board {

namespace {

// A link is made under a temporary name and renamed into place, so its path is never missing in
// between; removal first compares the target's text.
bool PointsTo(const std::string& link, const std::string& target) {
    std::array<char, 4096> buffer{};
    ssize_t n = ::readlink(link.c_str(), buffer.data(), buffer.size());
    return n >= 0 && std::string(buffer.data(), static_cast<std::size_t>(n)) == target;
}

}  // namespace

bool PlaceLink(const std::string& target, const std::string& link) {
    // lstat() looks at the link itself; stat() would follow it to the terminal, which is no link,
    // and a replacement would be refused.
    struct stat existing {};
    if (::lstat(link.c_str(), &existing) == 0 && !S_ISLNK(existing.st_mode)) return false;
    // The process id keeps two boards from sharing a temporary name. A leftover of that name is
    // removed first, as symlink() fails on an existing path.
    std::string temp = link + ".new" + std::to_string(::getpid());
    ::unlink(temp.c_str());
    if (::symlink(target.c_str(), temp.c_str()) != 0) return false;
    if (std::rename(temp.c_str(), link.c_str()) == 0) return true;
    ::unlink(temp.c_str());
    return false;
}

void RemoveLink(const std::string& target, const std::string& link) {
    if (PointsTo(link, target)) ::unlink(link.c_str());
}

}  // namespace board
