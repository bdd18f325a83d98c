// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/special_nodes.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace testing_support {
namespace {

// Makes a device, a named pipe and a bound socket in one folder, and looks up what stands under a
// path. The constructor creates each node on disk first and records it in nodes_, then passes that
// entry here, so a link follows its target in the list and copies the target's kind and type. A
// refused mknod is only noted in deviceSkipped_; any other failure throws. The socket's descriptor
// stays open until the destructor closes it.
void Link(std::vector<SpecialNode>& nodes, const SpecialNode& target) {
    SpecialNode link = target;
    link.label = "a link to " + target.kindText;
    link.path = target.path + "-link";
    if (::symlink(target.path.c_str(), link.path.c_str()) != 0)
        throw std::runtime_error("symlink " + link.path + ": " + std::strerror(errno));
    // `target` may be an element of this same vector, and push_back may move the elements, so
    // `target` must not be used after this line.
    nodes.push_back(link);
}

int BoundSocket(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path needs room for its closing zero: with Linux's 108-byte sun_path, 107 characters fit
    // and 108 are refused.
    if (path.size() >= sizeof address.sun_path)
        throw std::runtime_error("socket path too long: " + path);
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd, 1) != 0)
        throw std::runtime_error("socket " + path + ": " + std::strerror(errno));
    return fd;
}

}  // namespace

SpecialNodes::SpecialNodes(const std::string& folder, const std::string& stem) {
    const std::string base = folder + "/" + stem;
    // A node of the memory driver's "zero" numbers, made here: reading it gives zeros for
    // ever, and what is written into it vanishes, so a reader that reads it, or a writer
    // that replaces it, is seen at once.
    const std::string device = base + "-device";
    if (::mknod(device.c_str(), S_IFCHR | 0666, ::makedev(1, 5)) == 0) {
        nodes_.push_back({"a device", device, "a device", S_IFCHR});
        Link(nodes_, nodes_.back());
    } else {
        deviceSkipped_ = std::string("mknod: ") + std::strerror(errno);
    }
    const std::string pipe = base + "-pipe";
    if (::mkfifo(pipe.c_str(), 0666) != 0)
        throw std::runtime_error("mkfifo " + pipe + ": " + std::strerror(errno));
    nodes_.push_back({"a named pipe", pipe, "a named pipe", S_IFIFO});
    Link(nodes_, nodes_.back());
    const std::string socket = base + "-socket";
    socket_ = BoundSocket(socket);
    nodes_.push_back({"a socket", socket, "a socket", S_IFSOCK});
    Link(nodes_, nodes_.back());
}

SpecialNodes::~SpecialNodes() {
    if (socket_ >= 0) ::close(socket_);
}

NodeIdentity IdentityOf(const std::string& path) {
    struct stat info {};
    // stat follows links, so a link gives its target's identity. A path that leads nowhere gives
    // all zeros, and two such paths compare equal.
    if (::stat(path.c_str(), &info) != 0) return {};
    return {info.st_mode & S_IFMT, info.st_rdev, info.st_ino};
}

bool IsSymbolicLink(const std::string& path) {
    struct stat info {};
    // lstat looks at the link itself, so a link whose target is gone still counts.
    return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

}  // namespace testing_support
