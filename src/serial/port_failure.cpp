#include "serial/port_failure.h"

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
            return "nothing went out within the write time-out (the line takes no data)";
        default:
            return std::strerror(error);
    }
}

}  // namespace

std::string PortFailureText(const PortFailure& failure) {
    const std::string reason = failure.error != 0 ? ReasonOf(failure.error) : failure.words;
    std::string text = failure.port.empty() ? reason : failure.port + ": " + reason;
    if (failure.error == EACCES) {
        text += ". ";
        text += kDialoutHint;
    }
    return text;
}

std::string PortWithPath(std::string_view name, std::string_view path) {
    if (name == path) return std::string(path);
    return std::string(name) + " (" + std::string(path) + ")";
}

}  // namespace serial
