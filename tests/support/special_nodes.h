// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Things that stand under a file name without being files, made by a test in its own
// folder: a character device node (mknod, which needs root), a named pipe, a bound unix
// socket, and a symbolic link to each. Never the system's own /dev entries.

#include <sys/types.h>
#include <string>
#include <vector>

namespace testing_support {

struct SpecialNode {
    std::string label;     // "a device", "a link to a named pipe", ...
    std::string path;      // the name a reader or a writer is given
    std::string kindText;  // the words of the refusal: "a device", "a named pipe", "a socket"
    mode_t type = 0;       // S_IFCHR, S_IFIFO or S_IFSOCK: what stands at the end of the path
};

// Makes the nodes in `folder`, each under a name starting with `stem` ("Kestrum.ini" gives
// "Kestrum.ini-device", "Kestrum.ini-device-link", ...). The device is left out (and
// `deviceSkipped` says why) when mknod is not allowed. The socket stays bound while the
// returned list lives; the caller removes nothing: the folder goes as a whole.
class SpecialNodes {
  public:
    SpecialNodes(const std::string& folder, const std::string& stem);
    ~SpecialNodes();
    SpecialNodes(const SpecialNodes&) = delete;
    SpecialNodes& operator=(const SpecialNodes&) = delete;

    const std::vector<SpecialNode>& all() const { return nodes_; }
    const std::string& deviceSkipped() const { return deviceSkipped_; }

  private:
    std::vector<SpecialNode> nodes_;
    std::string deviceSkipped_;
    int socket_ = -1;
};

// The type and device number under `path` (links followed), to see that nothing replaced it.
struct NodeIdentity {
    mode_t type = 0;
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const NodeIdentity&) const = default;
};
NodeIdentity IdentityOf(const std::string& path);
// Whether `path` itself is a symbolic link.
bool IsSymbolicLink(const std::string& path);

}  // namespace testing_support
