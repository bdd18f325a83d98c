// kestrum-ports: prints which device each COMn name opens on this machine.

#include <cstdio>

#include "serial/port_names.h"

int main() {
    const auto mapping = serial::ComPortMapping();
    if (mapping.empty()) std::puts("no serial ports found");
    for (const auto& port : mapping)
        std::printf("%s:\t%s\n", port.name.c_str(), port.path.c_str());
    return 0;
}
