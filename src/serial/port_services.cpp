// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/port_services.h"

#include <utility>

namespace serial {
namespace {

// Keeps one set of services for the process; a reference from InstalledPortServices also shows
// whatever is installed later.
PortServices& Installed() {
    static PortServices services;
    return services;
}

}  // namespace

const PortServices& InstalledPortServices() {
    return Installed();
}

PortServices InstallPortServices(PortServices services) {
    return std::exchange(Installed(), std::move(services));
}

ScopedPortServices::ScopedPortServices(PortServices services)
    : before_(InstallPortServices(std::move(services))) {}

ScopedPortServices::~ScopedPortServices() {
    // Puts back what the constructor displaced, so nested scopes must end in reverse order.
    InstallPortServices(std::move(before_));
}

}  // namespace serial
