// SPDX-License-Identifier: GPL-3.0-or-later
// Windows: a top-level window destroyed from outside sends its WM_CLOSE and WM_DESTROY through
// Qt's own handling, which closes the window as a click on its close box does; the filter
// has nothing to add there and never fires.
#include <utility>

#include "app/destroyed_window_filter.h"

namespace app {

DestroyedWindowFilter::DestroyedWindowFilter(QWidget& window, std::function<void()> onDestroyed)
    : window_(&window), onDestroyed_(std::move(onDestroyed)) {}

bool DestroyedWindowFilter::nativeEventFilter(const QByteArray& /*eventType*/, void* /*message*/,
                                              qintptr* /*result*/) {
    return false;
}

}  // namespace app
