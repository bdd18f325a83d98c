// kestrum-ports: prints which device each COMn name opens on this machine.

#include <cstdio>
#include <string>
#include <string_view>

#include "serial/port_names.h"

namespace {

constexpr const char* kUsage =
    "Usage: kestrum-ports [options]\n"
    "Prints which device each port name COM1:, COM2:, ... opens on this machine, one\n"
    "name and its device a line.\n"
    "\n"
    "  --version   show the version\n"
    "  --help      show this text\n";

void ListPorts() {
    const auto mapping = serial::ComPortMapping();
    if (mapping.empty()) std::puts("no serial ports found");
    for (const auto& port : mapping)
        std::printf("%s:\t%s\n", port.name.c_str(), port.path.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    bool help = false;
    bool version = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            help = true;
        } else if (arg == "--version") {
            version = true;
        } else {
            const std::string error =
                (arg.starts_with('-') ? "unknown option: " : "unexpected argument: ") +
                std::string(arg);
            std::fprintf(stderr, "kestrum-ports: %s (kestrum-ports --help lists the options)\n",
                         error.c_str());
            return 2;
        }
    }
    if (help) {
        std::fputs(kUsage, stdout);
    } else if (version) {
        std::printf("kestrum-ports %s\n", KESTRUM_VERSION);
    } else {
        ListPorts();
    }
    return 0;
}
