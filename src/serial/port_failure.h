// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Why the port did not open, or stopped taking data, in words the user can act on. Only the
// user reads these: nothing here goes to the board.

#include <optional>
#include <string>
#include <string_view>

#include "messages/message.h"
#include "serial/node_group.h"

namespace serial {

struct PortFailure {
    // The port as the user named it, with the device it stands for where the two differ:
    // "/dev/ttyUSB7", "COM4 (/dev/ttyUSB0)"; empty when no port was named at all.
    std::string port;
    int error = 0;                 // errno of the system call that failed; 0 when `words` says why
    messages::Message words = {};  // why, when no system call failed
    // The group that owns the device node, for a port the user may not open (EACCES).
    std::optional<NodeGroup> group = std::nullopt;
};

// "/dev/ttyUSB7: No such file or directory". A port the user may not open adds how to get
// the right, naming the group that owns the node: "/dev/ttyUSB0: Permission denied. The
// port belongs to the group dialout: add your user to it (sudo usermod -aG dialout $USER)
// and log in again." The command is usermod's, which every distribution has (adduser's
// two-name form is Debian's own). A group that is not one to join (root, a name that
// would not stay one word in the command, no name at all) or that has no access to the
// node gets no command but the way through the udev rule.
messages::Message PortFailureMessage(const PortFailure& failure);
// The same in English, as the command line prints it.
std::string PortFailureText(const PortFailure& failure);

// What to do about a port the user may not open, for the node's group (none known: how to
// find it).
messages::Message PermissionHint(const std::optional<NodeGroup>& group);

// "COM4 (/dev/ttyUSB0)" for a name that stands for another path; the path alone otherwise.
std::string PortWithPath(std::string_view name, std::string_view path);

}  // namespace serial
