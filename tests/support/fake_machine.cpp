// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/fake_machine.h"

#include <stdlib.h>

#include <fstream>
#include <stdexcept>
#include <vector>

namespace kestrum_testing {
namespace {

namespace fs = std::filesystem;

// Builds and edits a throwaway directory tree that code can read in place of /sys and /dev.
// Plugging in writes the device's attribute files, then a tty entry linking to its folder; links
// under dev/serial are made by separate calls. Unplugging removes the tty entry and those links
// but leaves the device folder.
void WriteAttribute(const fs::path& file, const std::string& text) {
    if (!text.empty()) std::ofstream(file, std::ios::binary) << text << "\n";
}

void LinkToTty(const fs::path& folder, const std::string& name, const std::string& tty) {
    fs::create_directories(folder);
    // Resolved from by-id or by-path, ../../ttyACM0 means dev/ttyACM0; the link can be made
    // without that file existing.
    fs::create_symlink(fs::path("../..") / tty, folder / name);
}

}  // namespace

FakeMachine::FakeMachine() {
    std::string folder = fs::temp_directory_path() / "kestrum-machine-XXXXXX";
    // mkdtemp() writes the unique name over the X's in place, so root_ is set only afterwards.
    if (mkdtemp(folder.data()) == nullptr) throw std::runtime_error("no temporary folder");
    root_ = folder;
    fs::create_directories(classTty());
}

FakeMachine::~FakeMachine() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
}

void FakeMachine::plugIn(const std::string& tty, const std::string& bus,
                         const FakeUsbDevice& device) {
    const fs::path usb = root_ / "sys" / "devices" / "usb1" / bus;
    const fs::path interface = usb / (bus + ":1.0");
    fs::create_directories(interface);
    WriteAttribute(usb / "idVendor", device.vendorId);
    WriteAttribute(usb / "idProduct", device.productId);
    WriteAttribute(usb / "manufacturer", device.manufacturer);
    WriteAttribute(usb / "product", device.product);
    WriteAttribute(usb / "serial", device.serialNumber);
    WriteAttribute(interface / "bInterfaceNumber", "00");
    const bool converter = tty.starts_with("ttyUSB");
    // For bus 1-2, ttyUSB0 gets 1-2/1-2:1.0/ttyUSB0, while ttyACM0 stops at 1-2/1-2:1.0.
    const fs::path ttyDevice = converter ? interface / tty : interface;
    fs::create_directories(ttyDevice);
    addTty(tty, ttyDevice);
}

void FakeMachine::addPlatformPort(const std::string& tty) {
    const fs::path device = root_ / "sys" / "devices" / "platform" / "serial8250";
    fs::create_directories(device);
    addTty(tty, device);
}

void FakeMachine::addTty(const std::string& tty, const fs::path& device) {
    const fs::path entry = classTty() / tty;
    fs::create_directories(entry);
    // Relative to the entry's own folder, where the link is resolved: ttyS0 gets
    // ../../../devices/platform/serial8250.
    fs::create_directory_symlink(fs::relative(device, entry), entry / "device");
}

void FakeMachine::unplug(const std::string& tty) {
    fs::remove_all(classTty() / tty);
    for (const char* kind : {"by-id", "by-path"}) {
        const fs::path folder = root_ / "dev" / "serial" / kind;
        // Matches are gathered first so that the folder does not change while it is being
        // iterated.
        std::vector<fs::path> links;
        std::error_code error;
        // The folder exists only once a link was made; the error code turns a missing one into no
        // iterations.
        for (fs::directory_iterator it(folder, error), end; !error && it != end;
             it.increment(error)) {
            // Compares the stored target's whole last part, without following it: ttyUSB1 does not
            // match ttyUSB10.
            if (fs::read_symlink(it->path()).filename() == tty) links.push_back(it->path());
        }
        for (const fs::path& link : links)
            fs::remove(link);
    }
}

void FakeMachine::linkById(const std::string& name, const std::string& tty) {
    LinkToTty(root_ / "dev" / "serial" / "by-id", name, tty);
}

void FakeMachine::linkByPath(const std::string& name, const std::string& tty) {
    LinkToTty(root_ / "dev" / "serial" / "by-path", name, tty);
}

}  // namespace kestrum_testing
