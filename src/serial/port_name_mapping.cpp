// SPDX-License-Identifier: GPL-3.0-or-later
// Port names on Linux: COMn counts the machine's serial ports, a path is taken as it is, any
// other name is an entry of /dev; and what stands at a path, told apart from what stood there
// before.
#include "serial/port_name_mapping.h"

#include <limits.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <array>

#include "serial/name_identity.h"
#include "serial/system_ports.h"

namespace serial {
namespace {

constexpr std::string_view kDeviceFolder = "/dev/";

std::optional<std::string> ComPortPath(std::size_t number,
                                       const std::filesystem::path& sysClassTty) {
    const std::vector<std::string> ports = SystemSerialPorts(sysClassTty);
    if (number == 0 || number > ports.size()) return std::nullopt;
    return ports[number - 1];
}

// The file system that the kernel's pseudo-terminal nodes live on (/dev/pts).
constexpr long kPseudoTerminalFileSystem = 0x1cd1;

FileIdentity IdentityOf(const struct stat& status) {
    return FileIdentity{
        .fileSystem = static_cast<std::uint64_t>(status.st_dev),
        .inode = static_cast<std::uint64_t>(status.st_ino),
        .deviceNumber = static_cast<std::uint64_t>(status.st_rdev),
        .changedNanoseconds = static_cast<std::int64_t>(status.st_ctim.tv_sec) * 1'000'000'000 +
                              static_cast<std::int64_t>(status.st_ctim.tv_nsec)};
}

// Where the link at `link` points, taken from the link's own folder; none when it is none.
std::optional<std::filesystem::path> LinkTarget(const std::filesystem::path& link) {
    std::array<char, PATH_MAX> buffer{};
    const ssize_t length = ::readlink(link.c_str(), buffer.data(), buffer.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= buffer.size()) return std::nullopt;
    const std::filesystem::path target(
        std::string(buffer.data(), static_cast<std::size_t>(length)));
    return target.is_absolute() ? target : link.parent_path() / target;
}

bool OnPseudoTerminalFileSystem(const std::string& path) {
    struct statfs system {};
    return ::statfs(path.c_str(), &system) == 0 &&
           static_cast<long>(system.f_type) == kPseudoTerminalFileSystem;
}

// A name under /dev/ must stay a plain entry of /dev.
bool IsPlainDeviceEntry(std::string_view name) {
    return !name.empty() && name.find('/') == std::string_view::npos &&
           name.find("..") == std::string_view::npos;
}

}  // namespace

std::optional<std::string> DevicePathOf(std::string_view name) {
    return DevicePathOf(name, kSysClassTty);
}

std::optional<std::string> DevicePathOf(std::string_view name,
                                        const std::filesystem::path& sysClassTty) {
    if (name.empty() || name.find('\0') != std::string_view::npos) return std::nullopt;
    if (const auto number = ComNumberOf(name)) return ComPortPath(*number, sysClassTty);
    if (name == kVirtualBoardName) return std::nullopt;
    if (name.front() == '/') return std::string(name);
    if (!IsPlainDeviceEntry(name)) return std::nullopt;
    return std::string(kDeviceFolder) + std::string(name);
}

bool DeviceStandsAt(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

NameIdentity IdentityAt(const std::string& path) {
    NameIdentity identity;
    std::filesystem::path entry = path;
    struct stat status {};
    // As many links as the kernel follows itself before it gives up (ELOOP).
    for (int hop = 0; hop < 40 && ::lstat(entry.c_str(), &status) == 0; ++hop) {
        if (!S_ISLNK(status.st_mode)) {
            identity.target = IdentityOf(status);
            identity.targetRepeats = OnPseudoTerminalFileSystem(entry);
            break;
        }
        identity.links.push_back(IdentityOf(status));
        const std::optional<std::filesystem::path> next = LinkTarget(entry);
        if (!next) break;
        entry = *next;
    }
    return identity;
}

bool DeviceStandsAnewAt(const NameIdentity& before, const std::string& path) {
    return StandsAnew(before, IdentityAt(path));
}

messages::Message WhyNoSystemDevicePath(std::string_view name) {
    static constexpr messages::Pattern kNoSuchComPort =
        KESTRUM_MESSAGE("serial", "no such serial port on this machine (kestrum-ports lists them)");
    static constexpr messages::Pattern kNotADevice = KESTRUM_MESSAGE(
        "serial", "not a device: type a name under /dev (ttyUSB0) or a path (/dev/ttyUSB0)");
    return messages::Message(ComNumberOf(name) ? kNoSuchComPort : kNotADevice);
}

std::vector<ComPort> ComPortMapping(const std::filesystem::path& sysClassTty) {
    std::vector<ComPort> mapping;
    const std::vector<std::string> ports = SystemSerialPorts(sysClassTty);
    for (std::size_t i = 0; i < ports.size(); ++i) {
        mapping.push_back(ComPort{std::string(kComPrefix) + std::to_string(i + 1), ports[i]});
    }
    return mapping;
}

}  // namespace serial
