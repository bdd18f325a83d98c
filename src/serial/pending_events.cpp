#include "serial/pending_events.h"

#include <utility>

namespace serial {
namespace {

std::function<void()>& Hook() {
    static std::function<void()> hook;
    return hook;
}

}  // namespace

void SetProcessPendingEvents(std::function<void()> hook) {
    Hook() = std::move(hook);
}

void ProcessPendingEvents() {
    if (const auto& hook = Hook()) hook();
}

}  // namespace serial
