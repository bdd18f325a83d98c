// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/stable_port_names.h"

#include <algorithm>
#include <map>
#include <system_error>

namespace serial {
namespace {

// tty name ("ttyACM0") -> the first link in name order that points at it ("usb-...-if00").
using LinksByTty = std::map<std::string, std::string>;

// The links of one /dev/serial folder. udev's links point at the device node, relative
// ("../../ttyACM0"); only the target's last part counts, and it is matched against the
// ports sysfs lists, so a stray link names no port of its own making.
LinksByTty LinksIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> links;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        std::error_code linkError;
        if (it->is_symlink(linkError)) links.push_back(it->path());
    }
    std::sort(links.begin(), links.end());
    LinksByTty byTty;
    for (const auto& link : links) {
        std::error_code readError;
        const std::filesystem::path target = std::filesystem::read_symlink(link, readError);
        if (readError || !target.has_filename()) continue;
        byTty.emplace(target.filename().string(), link.filename().string());
    }
    return byTty;
}

std::filesystem::path UnderRoot(const std::filesystem::path& root, std::string_view folder) {
    return root / std::filesystem::path(folder).relative_path();
}

std::string TtyNameOf(const SystemSerialPort& port) {
    return std::filesystem::path(port.path).filename().string();
}

bool HasTwinAmong(const SystemSerialPort& port, const std::vector<SystemSerialPort>& ports) {
    if (!port.usb) return false;
    return std::count_if(ports.begin(), ports.end(),
                         [&](const SystemSerialPort& other) { return other.usb == port.usb; }) > 1;
}

}  // namespace

std::vector<FoundSerialDevice> FoundSerialDevices(const std::filesystem::path& root) {
    const std::vector<SystemSerialPort> ports =
        DescribedSystemSerialPorts(UnderRoot(root, kSysClassTty));
    const LinksByTty byId = LinksIn(UnderRoot(root, kByIdFolder));
    const LinksByTty byPath = LinksIn(UnderRoot(root, kByPathFolder));
    std::vector<FoundSerialDevice> found;
    found.reserve(ports.size());
    for (const SystemSerialPort& port : ports) {
        FoundSerialDevice device{.port = port,
                                 .comName = "COM" + std::to_string(found.size() + 1),
                                 .name = port.path,
                                 .kind = StableNameKind::None,
                                 .hasTwin = HasTwinAmong(port, ports)};
        const LinksByTty& links = device.hasTwin ? byPath : byId;
        if (const auto link = links.find(TtyNameOf(port)); link != links.end()) {
            device.kind = device.hasTwin ? StableNameKind::ByPath : StableNameKind::ById;
            device.name =
                std::string(device.hasTwin ? kByPathFolder : kByIdFolder) + "/" + link->second;
        }
        found.push_back(std::move(device));
    }
    return found;
}

}  // namespace serial
