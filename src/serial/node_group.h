// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The group that owns a device node, read from the node itself: stat() (which follows a
// /dev/serial link to the node) for its group id and permission bits, the group database
// (getgrgid_r) for the group's name. The group differs between systems: dialout on Debian
// and Ubuntu, uucp on Arch and others.

#include <optional>
#include <string>

namespace serial {

// The system's group id (gid_t on POSIX, which node_group.cpp checks).
using GroupId = unsigned int;

struct NodeGroup {
    GroupId id = 0;
    std::string name;  // "dialout"; empty when the group database has no name for the id
    bool mayReadAndWrite = false;  // the node's group permission bits allow both
};

// Nothing when the node cannot be looked at (missing, or a folder on the way refused).
std::optional<NodeGroup> GroupOwningNode(const std::string& path);

// The name of group `id` in the group database; empty when it has none.
std::string GroupName(GroupId id);

}  // namespace serial
