#include "app/core_services.h"

#include "board/virtual_board.h"
#include "serial/pending_events.h"
#include "serial/port_names.h"
#include "serial/qt_event_hook.h"

namespace app {

CoreServices::CoreServices() {
    serial::InstallQtEventHook();
    serial::SetVirtualBoardProvider([this] { return virtualBoardPath(); });
}

CoreServices::~CoreServices() {
    serial::SetVirtualBoardProvider(nullptr);
    serial::SetProcessPendingEvents(nullptr);
}

std::string CoreServices::virtualBoardPath() {
    if (!board_) board_ = std::make_unique<board::VirtualBoard>();
    return board_->start();
}

}  // namespace app
