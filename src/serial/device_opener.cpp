// SPDX-License-Identifier: GPL-3.0-or-later
#include <utility>

#include "serial/serial_device.h"

namespace serial {
namespace {

// Holds one replaceable opener and one virtual board maker for the whole program, and sends each
// request to open a device through them. They live in function-local statics, so a setter may run
// even while other files' globals are still being initialised.
DeviceOpener& Opener() {
    static DeviceOpener opener;
    return opener;
}

VirtualBoardDeviceMaker& Maker() {
    static VirtualBoardDeviceMaker maker;
    return maker;
}

}  // namespace

void SetDeviceOpener(DeviceOpener opener) {
    Opener() = std::move(opener);
}

std::unique_ptr<SerialDevice> OpenDevice(const std::string& name, PortFailure& report) {
    const DeviceOpener& opener = Opener();
    if (!opener) return OpenSystemDevice(name, report);
    static constexpr messages::Pattern kCouldNotBeOpened =
        KESTRUM_MESSAGE("serial", "could not be opened");
    // The opener gets only the name and cannot say why it failed, so a general reason is filled in
    // beforehand.
    report = PortFailure{.port = name, .error = 0, .words = messages::Message(kCouldNotBeOpened)};
    return opener(name);
}

void SetVirtualBoardDeviceMaker(VirtualBoardDeviceMaker maker) {
    Maker() = std::move(maker);
}

std::unique_ptr<SerialDevice> MakeVirtualBoardDevice() {
    const VirtualBoardDeviceMaker& maker = Maker();
    if (!maker) return nullptr;
    try {
        return maker();
    } catch (...) {
        return nullptr;  // the service never raises, whatever the maker does
    }
}

}  // namespace serial
