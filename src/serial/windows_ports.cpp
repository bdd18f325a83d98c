// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/windows_ports.h"

#include <windows.h>
// after windows.h, whose types it builds on
#include <setupapi.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <vector>

#include "serial/windows_text.h"

namespace serial {
namespace {

// Builds the list of COM ports from two sources: the registry decides which ports appear, and the
// device manager adds USB details to those it can match. WindowsSerialPorts first gathers the USB
// identities keyed by COM name, then walks the registry entries and looks each name up in that
// map. A failed query to the device manager costs a port its USB details, not its place in the
// list. The fixed-size wide buffers filled here go through Utf8Of, which cuts them at the first
// NUL.
constexpr std::string_view kSerialPortText = "Serial port";
constexpr const wchar_t* kSerialCommKey = L"HARDWARE\\DEVICEMAP\\SERIALCOMM";

// The text a USB device reports of itself, as the device manager keeps it
// (DEVPKEY_Device_BusReportedDeviceDesc).
constexpr DEVPROPKEY kBusReportedDescription = {
    {0x540b947e, 0x8b40, 0x45bc, {0xa8, 0xa2, 0x6a, 0x0b, 0x89, 0x4c, 0xbd, 0xa2}}, 4};

std::string Lowercase(std::string text) {
    // tolower is defined just for unsigned char values and EOF, so a negative char has to be
    // converted first.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The `digits` characters after "<key>_" in a device id, or an empty text.
std::string IdField(const std::string& id, std::string_view key, std::size_t digits) {
    const std::string marker = std::string(key) + "_";
    const std::size_t at = id.find(marker);
    // Also turns down an id that ends before the field is complete. For "MI" in
    // "USB\VID_2E8A&PID_000A&MI_00" the marker starts at 22, and 22 + 3 + 2 = 27 is exactly the
    // id's length, so "00" is returned.
    if (at == std::string::npos || at + marker.size() + digits > id.size()) return {};
    return id.substr(at + marker.size(), digits);
}

// The registry's list: COM name -> the driver's device.
std::map<std::string, std::string> SerialCommEntries() {
    std::map<std::string, std::string> entries;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kSerialCommKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return entries;
    for (DWORD index = 0;; ++index) {
        std::wstring name(512, L'\0');
        std::wstring data(256, L'\0');
        // In characters, counting the NUL on the way in but not on the way out; the data length
        // below is in bytes. The call overwrites both, so they are set afresh for each value.
        DWORD nameLength = static_cast<DWORD>(name.size());
        DWORD dataBytes = static_cast<DWORD>(data.size() * sizeof(wchar_t));
        DWORD type = 0;
        const LONG result = RegEnumValueW(key, index, name.data(), &nameLength, nullptr, &type,
                                          reinterpret_cast<BYTE*>(data.data()), &dataBytes);
        if (result == ERROR_NO_MORE_ITEMS) break;
        // A value that is no plain string or does not fit the buffers is left out, and the index
        // still moves on.
        if (result != ERROR_SUCCESS || type != REG_SZ) continue;
        data.resize(dataBytes / sizeof(wchar_t));
        // The value's data is the COM name and its name is the device, so the pair is swapped
        // here.
        entries[Utf8Of(data)] = Utf8Of(std::wstring_view(name.c_str(), nameLength));
    }
    RegCloseKey(key);
    return entries;
}

// Gives the whole 512-character buffer, NULs included, so the caller has to cut it. A failed read
// gives an empty text, which UsbIdentityOfIds then turns down as no USB device.
std::wstring DeviceText(HDEVINFO set, SP_DEVINFO_DATA& device, DWORD property) {
    std::wstring text(512, L'\0');
    DWORD type = 0;
    if (!SetupDiGetDeviceRegistryPropertyW(
            set, &device, property, &type, reinterpret_cast<BYTE*>(text.data()),
            static_cast<DWORD>(text.size() * sizeof(wchar_t)), nullptr))
        return {};
    return text;  // a multi-text's first entry ends at its first NUL
}

std::wstring BusReportedDescription(HDEVINFO set, SP_DEVINFO_DATA& device) {
    std::wstring text(512, L'\0');
    DEVPROPTYPE type = 0;
    if (!SetupDiGetDevicePropertyW(set, &device, &kBusReportedDescription, &type,
                                   reinterpret_cast<BYTE*>(text.data()),
                                   static_cast<DWORD>(text.size() * sizeof(wchar_t)), nullptr, 0))
        return {};
    return text;
}

std::string PortNameOf(HDEVINFO set, SP_DEVINFO_DATA& device) {
    HKEY key = SetupDiOpenDevRegKey(set, &device, DICS_FLAG_GLOBAL, 0, DIREG_DEV, KEY_READ);
    // This call reports failure as INVALID_HANDLE_VALUE, not as null.
    if (key == INVALID_HANDLE_VALUE) return {};
    std::wstring name(64, L'\0');
    DWORD bytes = static_cast<DWORD>(name.size() * sizeof(wchar_t));
    DWORD type = 0;
    const LONG result = RegQueryValueExW(key, L"PortName", nullptr, &type,
                                         reinterpret_cast<BYTE*>(name.data()), &bytes);
    RegCloseKey(key);
    return result == ERROR_SUCCESS && type == REG_SZ ? Utf8Of(name) : std::string{};
}

std::string InstanceIdOf(HDEVINFO set, SP_DEVINFO_DATA& device) {
    std::wstring id(512, L'\0');
    if (!SetupDiGetDeviceInstanceIdW(set, &device, id.data(), static_cast<DWORD>(id.size()),
                                     nullptr))
        return {};
    return Utf8Of(id);
}

// COM name -> what the device manager knows of the USB device behind it.
std::map<std::string, UsbIdentity> UsbIdentities() {
    std::map<std::string, UsbIdentity> identities;
    GUID portsClass{};
    DWORD classes = 0;
    if (!SetupDiClassGuidsFromNameW(L"Ports", &portsClass, 1, &classes) || classes == 0)
        return identities;
    HDEVINFO set = SetupDiGetClassDevsW(&portsClass, nullptr, nullptr, DIGCF_PRESENT);
    if (set == INVALID_HANDLE_VALUE) return identities;
    SP_DEVINFO_DATA device{};
    // The enumeration fails unless the structure's size is set beforehand.
    device.cbSize = sizeof(SP_DEVINFO_DATA);
    for (DWORD index = 0; SetupDiEnumDeviceInfo(set, index, &device); ++index) {
        const std::string comName = PortNameOf(set, device);
        const std::optional<UsbIdentity> usb = UsbIdentityOfIds(
            Utf8Of(DeviceText(set, device, SPDRP_HARDWAREID)), InstanceIdOf(set, device));
        // The Ports class also holds printer ports and built-in serial ports, which have no USB
        // identity and drop out here.
        if (comName.empty() || !usb) continue;
        UsbIdentity identity = *usb;
        identity.product = CleanedDeviceText(Utf8Of(BusReportedDescription(set, device)));
        identities[comName] = identity;
    }
    SetupDiDestroyDeviceInfoList(set);
    return identities;
}

bool ComesFirst(const WindowsSerialPort& a, const WindowsSerialPort& b) {
    return ComesBeforeInPortOrder(a.comName, b.comName);
}

}  // namespace

std::optional<UsbIdentity> UsbIdentityOfIds(const std::string& hardwareId,
                                            const std::string& instanceId) {
    // FTDIBUS ids carry VID_ and PID_ fields too, so they count as USB. The match is
    // case-sensitive.
    if (!hardwareId.starts_with("USB\\") && !hardwareId.starts_with("FTDIBUS\\"))
        return std::nullopt;
    UsbIdentity usb;
    usb.vendorId = Lowercase(IdField(hardwareId, "VID", 4));
    usb.productId = Lowercase(IdField(hardwareId, "PID", 4));
    usb.interfaceNumber = IdField(hardwareId, "MI", 2);
    // Both ids are required, while the interface number may stay empty.
    if (usb.vendorId.empty() || usb.productId.empty()) return std::nullopt;
    // The last part of a USB instance id is the device's serial number, unless Windows made
    // one up (its own ids hold '&').
    const std::size_t slash = instanceId.rfind('\\');
    // The search for '&' starts at the last backslash, since the part before it has one between
    // VID and PID. "USB\VID_2E8A&PID_000A\E6616407E3456B2C" yields its last part, while an ending
    // such as "6&1a2b&0&0000" yields no serial number.
    if (instanceId.starts_with("USB\\") && slash != std::string::npos &&
        instanceId.find('&', slash) == std::string::npos)
        usb.serialNumber = CleanedDeviceText(instanceId.substr(slash + 1));
    return usb;
}

std::vector<WindowsSerialPort> WindowsSerialPorts() {
    const std::map<std::string, UsbIdentity> usb = UsbIdentities();
    std::vector<WindowsSerialPort> ports;
    for (const auto& [comName, device] : SerialCommEntries()) {
        WindowsSerialPort port{.comName = comName,
                               .device = device,
                               .description = std::string(kSerialPortText),
                               .usb = std::nullopt};
        if (const auto found = usb.find(comName); found != usb.end()) {
            port.usb = found->second;
            port.description = UsbDescription(found->second);
        }
        ports.push_back(std::move(port));
    }
    // The map yields names in text order, which puts COM10 before COM3.
    std::sort(ports.begin(), ports.end(), ComesFirst);
    return ports;
}

}  // namespace serial
