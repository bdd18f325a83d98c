// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/node_group.h"

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <type_traits>
#include <vector>

namespace serial {
namespace {

// Where the system gives no hint of the buffer getgrgid_r needs; doubled while too small,
// up to a limit no real group entry comes near.
constexpr std::size_t kFirstGroupBuffer = 1024;
constexpr std::size_t kLargestGroupBuffer = 1 << 20;

std::size_t FirstGroupBufferSize() {
    const long suggested = sysconf(_SC_GETGR_R_SIZE_MAX);
    return suggested > 0 ? static_cast<std::size_t>(suggested) : kFirstGroupBuffer;
}

}  // namespace

static_assert(std::is_same_v<gid_t, GroupId>);

std::string GroupName(GroupId id) {
    std::vector<char> buffer(FirstGroupBufferSize());
    while (buffer.size() <= kLargestGroupBuffer) {
        group entry{};
        group* found = nullptr;
        const int error = getgrgid_r(id, &entry, buffer.data(), buffer.size(), &found);
        if (error == ERANGE) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        if (error != 0 || found == nullptr || found->gr_name == nullptr) return {};
        return found->gr_name;
    }
    return {};
}

std::optional<NodeGroup> GroupOwningNode(const std::string& path) {
    struct stat node {};
    if (::stat(path.c_str(), &node) != 0) return std::nullopt;
    constexpr mode_t kGroupReadWrite = S_IRGRP | S_IWGRP;
    return NodeGroup{.id = node.st_gid,
                     .name = GroupName(node.st_gid),
                     .mayReadAndWrite = (node.st_mode & kGroupReadWrite) == kGroupReadWrite};
}

}  // namespace serial
