// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/port_failure.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace serial {

namespace {

// The system's own words, except where they name the call rather than the trouble.
std::string ReasonOf(int error) {
    switch (error) {
        case ENOTTY:
            return "not a serial line";
        case EBUSY:
            return std::string(std::strerror(error)) + " (another program holds the port)";
        case ETIMEDOUT:
            return "the board takes no data";  // a write waited out its time-out
        default:
            return std::strerror(error);
    }
}

// The udev rule that comes with the package lets the user at the seat open the boards'
// ports without joining any group.
constexpr std::string_view kUdevRuleWay =
    "Kestrum's udev rule (60-kestrum.rules, see the README) lets the user at the seat open the "
    "boards' ports.";

// A group name that stays one plain word when pasted into the shell.
bool IsPlainGroupName(std::string_view name) {
    return !name.empty() && name.front() != '-' &&
           std::all_of(name.begin(), name.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '_' || c == '-' || c == '.';
           });
}

}  // namespace

// Each sentence shows on a line of its own in the output line's tooltip.
std::string PermissionHint(const std::optional<NodeGroup>& group) {
    const std::string udevRule(kUdevRuleWay);
    if (!group || !IsPlainGroupName(group->name)) {
        return "Add your user to the group that owns the port (ls -lL shows it) with sudo "
               "usermod -aG GROUP $USER, and log in again. " +
               udevRule;
    }
    const std::string& name = group->name;
    if (group->id == 0)
        return "The port belongs to the group " + name + ", which is not one to join. " + udevRule;
    if (!group->mayReadAndWrite)
        return "Its group, " + name + ", may not read and write it either. " + udevRule;
    return "The port belongs to the group " + name + ": add your user to it (sudo usermod -aG " +
           name + " $USER) and log in again.";
}

std::string PortFailureText(const PortFailure& failure) {
    const std::string reason = failure.error != 0 ? ReasonOf(failure.error) : failure.words;
    std::string text = failure.port.empty() ? reason : failure.port + ": " + reason;
    if (failure.error == EACCES) {
        text += ". ";
        text += PermissionHint(failure.group);
    }
    return text;
}

std::string PortWithPath(std::string_view name, std::string_view path) {
    if (name == path) return std::string(path);
    return std::string(name) + " (" + std::string(path) + ")";
}

}  // namespace serial
