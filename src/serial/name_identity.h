// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What stands under a port's name: the entry of the name itself (a device node, or a
// symbolic link) and the node it leads to. A board that comes back stands there anew: a
// replugged USB board gets a new node, and udev makes its by-id link anew. An old link that
// merely resolves again, to a pseudo-terminal number the kernel gave to another program, is
// no board coming back.
//
// A pseudo-terminal's node looks new whenever its number is given out again (the kernel makes
// it with the same inode and device number and a new change time for every new pair), so
// the node behind a name says nothing there: only a link made anew to it counts.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace serial {

// Which file an entry is, told apart from any file that stands under the same name before
// or after it.
struct FileIdentity {
    std::uint64_t fileSystem = 0;
    std::uint64_t inode = 0;
    std::uint64_t deviceNumber = 0;       // the device a node stands for
    std::int64_t changedNanoseconds = 0;  // the status change time, since the epoch
    bool operator==(const FileIdentity&) const = default;
};

struct NameIdentity {
    // The symbolic links followed from the name to its node, in that order; none when the
    // name is the node itself.
    std::vector<FileIdentity> links;
    std::optional<FileIdentity> target;  // the node at the end; none: nothing there
    // The node is one whose identity comes again with its number (a pseudo-terminal's).
    bool targetRepeats = false;
};

// What stands at `path` now (POSIX; elsewhere nothing is known).
NameIdentity IdentityAt(const std::string& path);

// True when a node stands under the name in `now` and it is new since `before`: a link on
// the way to it was made anew, or the node itself is new and not one whose identity comes
// again with its number.
bool StandsAnew(const NameIdentity& before, const NameIdentity& now);

// True when a device stands at `path` now that is new since `before` was taken there
// (StandsAnew); on Windows, where a COM port has no such identity, when one stands there.
bool DeviceStandsAnewAt(const NameIdentity& before, const std::string& path);

}  // namespace serial
