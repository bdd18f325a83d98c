// SPDX-License-Identifier: GPL-3.0-or-later
// kestrum-ports: lists the machine's serial devices, one a line: the COMn name that opens
// each now, its device, the name that stays when it comes back, and what it is.

#include <cstdio>
#include <string>
#include <string_view>

#include "serial/port_listing.h"
#include "serial/stable_port_names.h"

namespace {

// Reads the whole command line first and acts only afterwards, so a bad argument ends the program
// with status 2 before anything reaches standard output. Of the valid requests, help goes before
// version, and version before the listing.
constexpr const char* kUsage =
    "Usage: kestrum-ports [options]\n"
    "Lists the serial devices of this machine, one a line, in four columns parted by tabs:\n"
    "the port name COMn: that opens it now, its device, the name to choose in the port box,\n"
    "and what the device says it is. The name to choose stays the same when the board comes\n"
    "back under another device: /dev/serial/by-id/... for a USB device; for two identical\n"
    "adapters without serial numbers /dev/serial/by-path/..., the USB socket each is in;\n"
    "else the device itself.\n"
    "\n"
    "  --root DIR  read /sys and /dev under DIR instead of / (for testing)\n"
    "  --version   show the version\n"
    "  --help      show this text\n";

void ListPorts(const std::string& root) {
    const auto devices = serial::FoundSerialDevices(root);
    // puts reads up to a NUL, so kNoPortsFoundText has to end in one.
    if (devices.empty()) std::puts(serial::kNoPortsFoundText.data());
    for (const auto& device : devices)
        std::puts(serial::PortListingLine(device).c_str());
}

void Refuse(const std::string& error) {
    // Errors go to stderr, so a script that reads the listing from stdout never takes one for a
    // device line.
    std::fprintf(stderr, "kestrum-ports: %s (kestrum-ports --help lists the options)\n",
                 error.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    bool help = false;
    bool version = false;
    std::string root(serial::kMachineRoot);
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            // Only noted here: "--help --bogus" still reaches the bad option and is refused.
            help = true;
        } else if (arg == "--version") {
            version = true;
        } else if (arg == "--root") {
            // With "--root" as the last argument, argc is 2 and i is 1, so no folder follows.
            if (i + 1 == argc) {
                Refuse("--root needs a folder");
                return 2;
            }
            // Steps past the folder so that the loop does not judge it as an argument. Whatever
            // follows is taken, even a text that starts with a dash.
            root = argv[++i];
        } else {
            Refuse((arg.starts_with('-') ? "unknown option: " : "unexpected argument: ") +
                   std::string(arg));
            return 2;
        }
    }
    if (help) {
        std::fputs(kUsage, stdout);
    } else if (version) {
        std::printf("kestrum-ports %s\n", KESTRUM_VERSION);
    } else {
        ListPorts(root);
    }
    // Finding no devices is a success as well.
    return 0;
}
