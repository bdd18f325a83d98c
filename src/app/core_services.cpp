#include "app/core_services.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>

#include "app/ui/handler_guard.h"
#include "board/virtual_board.h"
#include "board_panel/board_panel_window.h"
#include "board_panel/panel_placement.h"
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
    serial::SetSleepInPendingEvents(nullptr);
    delete panel_.data();  // it reads the board's control, which goes with the board
}

void CoreServices::showBoardPanelBeside(QWidget& mainWindow, QComboBox& portBox) {
    mainWindow_ = &mainWindow;
    QObject::connect(&portBox, &QComboBox::editTextChanged, &mainWindow,
                     [this] { portChosen_ = true; });
    if (boardOpened_) askForBoardPanel();
}

std::string CoreServices::virtualBoardPath() {
    if (!board_) board_ = std::make_unique<board::VirtualBoard>();
    std::string path = board_->start();
    boardOpened_ = !path.empty();
    if (boardOpened_) askForBoardPanel();
    return path;
}

// The port is being opened inside a handler (or while the main window is built): the panel
// opens when the event loop runs again, beside the window as it is shown by then. By then
// the port box has also told whether its text changed, which the handler opening the port
// hears first.
void CoreServices::askForBoardPanel() {
    if (!mainWindow_) return;
    QTimer::singleShot(0, mainWindow_,
                       [this] { ui::RunGuarded([this] { openBoardPanelForNewPort(); }); });
}

void CoreServices::openBoardPanelForNewPort() {
    if (!portChosen_) return;
    portChosen_ = false;
    openBoardPanel();
}

void CoreServices::openBoardPanel() {
    if (!mainWindow_ || !board_) return;
    if (!panel_) {
        panel_ = new board_panel::BoardPanelWindow(board_->control(), ui::ReportError, mainWindow_);
        // The main window keeps the keyboard: its keys and tooltips work without a click.
        panel_->setAttribute(Qt::WA_ShowWithoutActivating);
    }
    if (!panel_->isVisible()) {
        panel_->adjustSize();
        const QRect screen = mainWindow_->screen()->availableGeometry();
        // The panel's frame is not known before it is shown: the main window's is alike.
        const QSize frame = mainWindow_->frameGeometry().size() - mainWindow_->size();
        panel_->move(board_panel::PanelPosition(mainWindow_->frameGeometry(),
                                                panel_->size() + frame, screen));
        panel_->show();
        keepTheMainWindowActive();
    }
    panel_->raise();
}

// Not every window system honours showing a window without activating it: the main window
// asks for the activation back, when it had it or nothing had it yet (at start-up).
void CoreServices::keepTheMainWindowActive() {
    const QWidget* active = QApplication::activeWindow();
    if (active == nullptr || active == mainWindow_) mainWindow_->activateWindow();
}

}  // namespace app
