// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/system_ports.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <optional>
#include <system_error>

namespace serial {
namespace {

// Lists the ttys of a sysfs class folder in a fixed order and describes each from the attribute
// files around its device. Entries are first filtered by their device link and type file, then
// sorted by name; after that each link is resolved and its parent folders are climbed to find the
// USB device. Texts read from sysfs are cleaned before they go into a description. No state is
// kept between calls, and what cannot be read ends as an empty text or a plain port, not as an
// error.
bool IsUsbPortName(std::string_view name) {
    return name.starts_with("ttyUSB") || name.starts_with("ttyACM");
}

bool IsDigit(char c) {
    // The cast matters where char is signed: isdigit is undefined for negative values other than
    // EOF.
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

std::string_view DigitRunAt(std::string_view text, std::size_t start) {
    std::size_t end = start;
    while (end < text.size() && IsDigit(text[end]))
        ++end;
    return text.substr(start, end - start);
}

// A run of zeros alone becomes empty, so "0" and "000" have the same value.
std::string_view WithoutLeadingZeros(std::string_view digits) {
    const std::size_t first = digits.find_first_not_of('0');
    return first == std::string_view::npos ? std::string_view() : digits.substr(first);
}

// <0, 0, >0 like strcmp, with runs of digits compared by their value.
int CompareNames(std::string_view a, std::string_view b) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (IsDigit(a[i]) && IsDigit(b[j])) {
            const std::string_view runA = DigitRunAt(a, i);
            const std::string_view runB = DigitRunAt(b, j);
            const std::string_view valueA = WithoutLeadingZeros(runA);
            const std::string_view valueB = WithoutLeadingZeros(runB);
            // Without leading zeros the longer run is the larger number: "2" against "10" is
            // settled by 1 < 2 digits. Nothing is converted, so a long run cannot overflow.
            if (valueA.size() != valueB.size()) return valueA.size() < valueB.size() ? -1 : 1;
            if (const int order = valueA.compare(valueB); order != 0) return order;
            // Each index skips its own run, since leading zeros can make equal values differ in
            // length.
            i += runA.size();
            j += runB.size();
            continue;
        }
        if (a[i] != b[j])
            return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]) ? -1 : 1;
        ++i;
        ++j;
    }
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    // Names that differ only in leading zeros get here, and plain text order settles them:
    // "ttyS01" before "ttyS1". Only identical names compare equal.
    return a.compare(b);
}

bool SitsOnDevice(const std::filesystem::path& tty) {
    std::error_code error;
    // symlink_status looks at the link itself, so its target need not resolve; an error counts as
    // no device.
    return std::filesystem::exists(std::filesystem::symlink_status(tty / "device", error));
}

// 8250 slots that no UART answers read "0" in their type file.
bool IsEmptyUartSlot(const std::filesystem::path& tty) {
    std::ifstream typeFile(tty / "type");
    int type = -1;
    // The stream is tested first because a failed parse can store 0; a tty without a readable
    // number is kept.
    return typeFile >> type && type == 0;
}

// How far above a tty's device the USB device may sit: a ttyACM's device is the USB
// interface, one level below the USB device; a ttyUSB's is the converter's port, two levels.
constexpr int kUsbDeviceSearchDepth = 4;
constexpr std::string_view kSerialPortText = "Serial port";

// The first line of a sysfs attribute, at most kDescriptionMaxBytes bytes, control
// characters as blanks and blanks at the ends dropped; empty when there is none.
std::string AttributeText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string text(kDescriptionMaxBytes, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file that did not open gives a count of 0, and so an empty text.
    text.resize(static_cast<std::size_t>(in.gcount()));
    return CleanedDeviceText(text.substr(0, text.find('\n')));
}

// The USB device the tty's device belongs to: the nearest folder at or above it that
// carries a vendor id.
std::optional<std::filesystem::path> UsbDeviceOf(const std::filesystem::path& device) {
    std::filesystem::path folder = device;
    for (int level = 0; level <= kUsbDeviceSearchDepth; ++level) {
        std::error_code error;
        if (std::filesystem::is_regular_file(folder / "idVendor", error)) return folder;
        // The root is its own parent, so climbing further would only repeat it.
        if (!folder.has_relative_path()) break;
        folder = folder.parent_path();
    }
    return std::nullopt;
}

// The interface number of the USB interface at or above the tty's device, below the USB
// device itself; empty when sysfs shows none.
std::string InterfaceNumberOf(const std::filesystem::path& device,
                              const std::filesystem::path& usbDevice) {
    // usbDevice was reached by climbing from this same path, so the walk meets it and stops there;
    // the nearest interface wins.
    for (std::filesystem::path folder = device; folder != usbDevice && folder.has_relative_path();
         folder = folder.parent_path()) {
        std::error_code error;
        if (std::filesystem::is_regular_file(folder / "bInterfaceNumber", error))
            return AttributeText(folder / "bInterfaceNumber");
    }
    return {};
}

UsbIdentity UsbIdentityOf(const std::filesystem::path& device,
                          const std::filesystem::path& usbDevice) {
    return UsbIdentity{.vendorId = AttributeText(usbDevice / "idVendor"),
                       .productId = AttributeText(usbDevice / "idProduct"),
                       .manufacturer = AttributeText(usbDevice / "manufacturer"),
                       .product = AttributeText(usbDevice / "product"),
                       .serialNumber = AttributeText(usbDevice / "serial"),
                       .interfaceNumber = InterfaceNumberOf(device, usbDevice)};
}

SystemSerialPort DescribedPort(const std::filesystem::path& tty) {
    SystemSerialPort port{.path = "/dev/" + tty.filename().string(),
                          .description = std::string(kSerialPortText),
                          .usb = std::nullopt};
    std::error_code error;
    // The link is resolved first so that parent_path climbs the real device tree, not the folders
    // under the class folder. If that fails, the port keeps its plain description and no USB
    // identity.
    const std::filesystem::path device = std::filesystem::canonical(tty / "device", error);
    if (error) return port;
    if (const auto usbDevice = UsbDeviceOf(device)) {
        port.usb = UsbIdentityOf(device, *usbDevice);
        port.description = UsbDescription(*port.usb);
    }
    return port;
}

}  // namespace

std::string CleanedDeviceText(std::string text) {
    if (text.size() > kDescriptionMaxBytes) text.resize(kDescriptionMaxBytes);
    for (char& c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    }
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    // A non-blank exists here, so the last one is found too: "  Pico " gives 5 - 2 + 1 = 4
    // characters from index 2.
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string UsbDescription(const UsbIdentity& usb) {
    const std::string& manufacturer = usb.manufacturer;
    const std::string& product = usb.product;
    std::string name = manufacturer;
    // "Arduino" and "Arduino Nano Every" name the maker once.
    if (!product.empty() && !product.starts_with(manufacturer)) {
        name += name.empty() ? product : " " + product;
    } else if (!product.empty()) {
        // An empty manufacturer also leads here, since every text starts with the empty one.
        name = product;
    }
    const std::string ids = usb.vendorId + ":" + usb.productId;
    return name.empty() ? "USB device " + ids : name + " (USB " + ids + ")";
}

bool ComesBeforeInPortOrder(std::string_view a, std::string_view b) {
    const bool usbA = IsUsbPortName(a);
    const bool usbB = IsUsbPortName(b);
    // Both USB prefixes form one group, so ttyACM3 still precedes ttyUSB0 by its letters.
    if (usbA != usbB) return usbA;
    return CompareNames(a, b) < 0;
}

std::vector<SystemSerialPort> DescribedSystemSerialPorts(const std::filesystem::path& sysClassTty) {
    std::vector<std::filesystem::path> ttys;
    std::error_code error;
    // The error-code overloads do not throw: a folder that cannot be opened gives an empty list,
    // and a failure midway keeps the entries found so far.
    for (std::filesystem::directory_iterator it(sysClassTty, error), end; !error && it != end;
         it.increment(error)) {
        const std::filesystem::path& tty = it->path();
        if (SitsOnDevice(tty) && !IsEmptyUartSlot(tty)) ttys.push_back(tty);
    }
    // Directory iteration has no specified order, so the sort alone makes the positions
    // repeatable.
    std::sort(ttys.begin(), ttys.end(),
              [](const std::filesystem::path& a, const std::filesystem::path& b) {
                  return ComesBeforeInPortOrder(a.filename().string(), b.filename().string());
              });
    std::vector<SystemSerialPort> ports;
    ports.reserve(ttys.size());
    for (const auto& tty : ttys)
        ports.push_back(DescribedPort(tty));
    return ports;
}

std::vector<std::string> SystemSerialPorts(const std::filesystem::path& sysClassTty) {
    std::vector<std::string> paths;
    for (auto& port : DescribedSystemSerialPorts(sysClassTty))
        paths.push_back(std::move(port.path));
    return paths;
}

}  // namespace serial
