// SPDX-License-Identifier: GPL-3.0-or-later
// ports: the machine's serial devices as kestrum-ports lists them, or as JSON.

#include <cstdio>
#include <string>

#include "cli/commands.h"
#include "serial/port_listing.h"
#include "serial/stable_port_names.h"

namespace cli {
namespace {

// A JSON string: quotes, backslashes and control characters escaped.
std::string JsonText(std::string_view text) {
    std::string json = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            json += escaped;
        } else {
            // Bytes from 0x80 up come here because the comparison above is unsigned, so UTF-8 text
            // passes unchanged.
            json += c;
        }
    }
    return json + "\"";
}

// The null is written without quotes, which keeps a missing value apart from an empty string.
std::string JsonTextOrNull(bool present, std::string_view text) {
    return present ? JsonText(text) : "null";
}

std::string JsonObject(const serial::FoundSerialDevice& device) {
    const auto& usb = device.port.usb;
    const bool isUsb = usb.has_value();
    // Both arguments of JsonTextOrNull are evaluated before it chooses, so id must refer to
    // something even for a device without USB data. The fields of none are then read but not
    // printed.
    const serial::UsbIdentity none;
    const serial::UsbIdentity& id = isUsb ? *usb : none;
    // Every key is written for every device. The name appears as stable_name in any case, but as
    // by_id only when it is of that kind. Empty USB texts become null, while the two USB ids are
    // null only without USB data.
    return "{\"name\": " + JsonText(device.comName) +
           ", \"device\": " + JsonText(device.port.path) + ", \"by_id\": " +
           JsonTextOrNull(device.kind == serial::StableNameKind::ById, device.name) +
           ", \"stable_name\": " + JsonText(device.name) +
           ", \"vendor_id\": " + JsonTextOrNull(isUsb, id.vendorId) +
           ", \"product_id\": " + JsonTextOrNull(isUsb, id.productId) + ", \"serial_number\": " +
           JsonTextOrNull(isUsb && !id.serialNumber.empty(), id.serialNumber) +
           ", \"manufacturer\": " +
           JsonTextOrNull(isUsb && !id.manufacturer.empty(), id.manufacturer) +
           ", \"product\": " + JsonTextOrNull(isUsb && !id.product.empty(), id.product) +
           ", \"description\": " + JsonText(device.port.description) + "}";
}

void PrintJson(const std::vector<serial::FoundSerialDevice>& devices) {
    std::fputs("[", stdout);
    // The comma goes before each object but the first, so none trails; an empty list prints "[]".
    for (std::size_t i = 0; i < devices.size(); ++i)
        std::printf("%s\n  %s", i == 0 ? "" : ",", JsonObject(devices[i]).c_str());
    std::fputs(devices.empty() ? "]\n" : "\n]\n", stdout);
}

void PrintLines(const std::vector<serial::FoundSerialDevice>& devices) {
    if (devices.empty()) std::puts(serial::kNoPortsFoundText.data());
    for (const auto& device : devices)
        std::puts(serial::PortListingLine(device).c_str());
}

}  // namespace

// Finding no device is no failure: the exit code is 0 either way.
int RunPorts(const ToolOptions& options, const CommandArguments& arguments) {
    const auto devices = serial::FoundSerialDevices(options.machineRoot);
    if (arguments.has("--json")) {
        PrintJson(devices);
    } else {
        PrintLines(devices);
    }
    return 0;
}

}  // namespace cli
