// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/port_failure.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace serial {

namespace {

using messages::Message;

constexpr messages::Pattern kNotASerialLine = KESTRUM_MESSAGE("serial", "not a serial line");
constexpr messages::Pattern kHeldByAnother =
    KESTRUM_MESSAGE("serial", "%1 (another program holds the port)");
constexpr messages::Pattern kTakesNoData = KESTRUM_MESSAGE("serial", "the board takes no data");
// The port, and why it failed.
constexpr messages::Pattern kPortAndReason = KESTRUM_MESSAGE("serial", "%1: %2");
// Why, and what to do about it.
constexpr messages::Pattern kReasonAndHint = KESTRUM_MESSAGE("serial", "%1. %2");

// The udev rule that comes with the package lets the user at the seat open the boards'
// ports without joining any group.
constexpr messages::Pattern kUdevRuleWay =
    KESTRUM_MESSAGE("serial",
                    "Kestrum's udev rule (60-kestrum.rules, see the README) lets the user at the "
                    "seat open the boards' ports.");
constexpr messages::Pattern kJoinTheOwningGroup =
    KESTRUM_MESSAGE("serial",
                    "Add your user to the group that owns the port (ls -lL shows it) with sudo "
                    "usermod -aG GROUP $USER, and log in again. %1");
constexpr messages::Pattern kGroupNotToJoin =
    KESTRUM_MESSAGE("serial", "The port belongs to the group %1, which is not one to join. %2");
constexpr messages::Pattern kGroupWithoutAccess =
    KESTRUM_MESSAGE("serial", "Its group, %1, may not read and write it either. %2");
constexpr messages::Pattern kJoinTheGroup =
    KESTRUM_MESSAGE("serial",
                    "The port belongs to the group %1: add your user to it (sudo usermod -aG %2 "
                    "$USER) and log in again.");

// The system's own words, except where they name the call rather than the trouble.
Message ReasonOf(int error) {
    switch (error) {
        case ENOTTY:
            return Message(kNotASerialLine);
        case EBUSY:
            return Message(kHeldByAnother, {std::strerror(error)});
        case ETIMEDOUT:
            return Message(kTakesNoData);  // a write waited out its time-out
        default:
            return Message::Verbatim(std::strerror(error));
    }
}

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
Message PermissionHint(const std::optional<NodeGroup>& group) {
    const Message udevRule(kUdevRuleWay);
    if (!group || !IsPlainGroupName(group->name)) return Message(kJoinTheOwningGroup, {udevRule});
    const std::string& name = group->name;
    if (group->id == 0) return Message(kGroupNotToJoin, {name, udevRule});
    if (!group->mayReadAndWrite) return Message(kGroupWithoutAccess, {name, udevRule});
    return Message(kJoinTheGroup, {name, name});
}

Message PortFailureMessage(const PortFailure& failure) {
    Message reason = failure.error != 0 ? ReasonOf(failure.error) : failure.words;
    if (failure.error == EACCES)
        reason = Message(kReasonAndHint, {std::move(reason), PermissionHint(failure.group)});
    if (failure.port.empty()) return reason;
    return Message(kPortAndReason, {failure.port, std::move(reason)});
}

std::string PortFailureText(const PortFailure& failure) {
    return PortFailureMessage(failure).text();
}

std::string PortWithPath(std::string_view name, std::string_view path) {
    if (name == path) return std::string(path);
    return std::string(name) + " (" + std::string(path) + ")";
}

}  // namespace serial
