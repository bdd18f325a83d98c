#include "app/found_ports.h"

#include <QString>
#include <string>

#include "serial/system_ports.h"

namespace app {

std::vector<ui::FoundPort> FoundSerialPorts(const std::filesystem::path& sysClassTty) {
    std::vector<ui::FoundPort> found;
    int comNumber = 0;
    for (const serial::SystemSerialPort& port : serial::DescribedSystemSerialPorts(sysClassTty)) {
        ++comNumber;
        const std::string item = port.path + ":";
        const std::string toolTip =
            port.description + "\n" + port.path + ", also COM" + std::to_string(comNumber) + ":";
        found.push_back({QString::fromStdString(item), QString::fromStdString(toolTip)});
    }
    return found;
}

}  // namespace app
