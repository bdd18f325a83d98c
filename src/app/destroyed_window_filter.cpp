// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/destroyed_window_filter.h"

#include <xcb/xcb.h>

#include <QByteArray>
#include <QTimer>
#include <utility>

namespace app {

namespace {

// The type name under which Qt's xcb platform hands its events to native event filters.
constexpr const char* kXcbEventType = "xcb_generic_event_t";

}  // namespace

DestroyedWindowFilter::DestroyedWindowFilter(QWidget& window, std::function<void()> onDestroyed)
    : window_(&window), onDestroyed_(std::move(onDestroyed)) {}

bool DestroyedWindowFilter::nativeEventFilter(const QByteArray& eventType, void* message,
                                              qintptr* /*result*/) {
    if (seen_ || !window_ || eventType != kXcbEventType || message == nullptr) return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // Only what the X server itself reports: an event another client sent (its type with the
    // top bit set) proves nothing.
    if (event->response_type != XCB_DESTROY_NOTIFY) return false;
    const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
    const WId ownWindow = window_->internalWinId();
    if (ownWindow == 0 || destroyed->window != ownWindow) return false;
    seen_ = true;
    QTimer::singleShot(0, window_, [onDestroyed = onDestroyed_] { onDestroyed(); });
    return false;
}

}  // namespace app
