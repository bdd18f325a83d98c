#include "serial/system_ports.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <system_error>

namespace serial {
namespace {

bool IsUsbPortName(std::string_view name) {
    return name.starts_with("ttyUSB") || name.starts_with("ttyACM");
}

bool IsDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

std::string_view DigitRunAt(std::string_view text, std::size_t start) {
    std::size_t end = start;
    while (end < text.size() && IsDigit(text[end]))
        ++end;
    return text.substr(start, end - start);
}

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
            if (valueA.size() != valueB.size()) return valueA.size() < valueB.size() ? -1 : 1;
            if (const int order = valueA.compare(valueB); order != 0) return order;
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
    return a.compare(b);
}

bool SitsOnDevice(const std::filesystem::path& tty) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(tty / "device", error));
}

// 8250 slots that no UART answers read "0" in their type file.
bool IsEmptyUartSlot(const std::filesystem::path& tty) {
    std::ifstream typeFile(tty / "type");
    int type = -1;
    return typeFile >> type && type == 0;
}

}  // namespace

bool ComesBeforeInPortOrder(std::string_view a, std::string_view b) {
    const bool usbA = IsUsbPortName(a);
    const bool usbB = IsUsbPortName(b);
    if (usbA != usbB) return usbA;
    return CompareNames(a, b) < 0;
}

std::vector<std::string> SystemSerialPorts(const std::filesystem::path& sysClassTty) {
    std::vector<std::string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator it(sysClassTty, error), end; !error && it != end;
         it.increment(error)) {
        const std::filesystem::path& tty = it->path();
        if (SitsOnDevice(tty) && !IsEmptyUartSlot(tty)) names.push_back(tty.filename().string());
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return ComesBeforeInPortOrder(a, b);
    });
    std::vector<std::string> paths;
    paths.reserve(names.size());
    for (const auto& name : names)
        paths.push_back("/dev/" + name);
    return paths;
}

}  // namespace serial
