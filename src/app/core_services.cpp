// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core_services.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>

#include "app/form_layout.h"
#include "app/ui/handler_guard.h"
#include "app/virtual_board_control.h"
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
    SetVirtualBoardControlSource([this] { return board_ ? &board_->control() : nullptr; });
#ifdef _WIN32
    serial::SetVirtualBoardDeviceMaker([this] { return virtualBoardDevice(); });
#endif
}

CoreServices::~CoreServices() {
#ifdef _WIN32
    serial::SetVirtualBoardDeviceMaker(nullptr);
#endif
    serial::SetVirtualBoardProvider(nullptr);
    SetVirtualBoardControlSource(nullptr);
    serial::SetProcessPendingEvents(nullptr);
    serial::SetSleepInPendingEvents(nullptr);
    delete panel_.data();  // it reads the board's control, which goes with the board
}

void CoreServices::showBoardPanelBeside(QWidget& mainWindow, QComboBox& portBox) {
    mainWindow_ = &mainWindow;
    QObject::connect(&portBox, &QComboBox::editTextChanged, &mainWindow,
                     [this] { portChosen_ = true; });
    // "SIM:" picked from the list while the box shows it already changes no text, and the
    // port stays open as it is: the panel is only brought back.
    QObject::connect(&portBox, &QComboBox::textActivated, &mainWindow, [this](const QString& text) {
        if (text.toStdString() != layout::kVirtualBoardPortName || !boardOpened_) return;
        portChosen_ = true;
        askForBoardPanel();
    });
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
        placeBoardPanel();
        panel_->show();
        keepTheMainWindowActive();
    }
    panel_->raise();
}

// Beside the main window, both wholly on its screen: the panel compact where the wide one
// has no room there, and the main window moved over where the panel fits only so. The
// frames are not known before the window manager has framed the windows: until then the
// panel's is taken to be the main window's (none at all at start-up), and the placement is
// made again once they are known.
void CoreServices::placeBoardPanel() {
    const QRect mainFrame = mainWindow_->frameGeometry();
    panel_->setCompact(false);
    placeBeside(mainFrame, mainFrame.size() - mainWindow_->size());
    asked_ = placed_;
    if (placed_.mainWindow != mainFrame.topLeft()) mainWindow_->move(placed_.mainWindow);
    panel_->move(placed_.panel);
    for (const int millis : kPlacementChecks) {
        QTimer::singleShot(millis, panel_, [this] { ui::RunGuarded([this] { keepPlacement(); }); });
    }
}

// Sizes the panel, compact where the wide one has no room, and works out where both go.
void CoreServices::placeBeside(const QRect& mainFrame, const QSize& panelFrame) {
    const QRect screen = mainWindow_->screen()->availableGeometry();
    const auto sizeWithFrame = [&] {
        panel_->adjustSize();
        // Its lists give up height they would like where the screen has none to spare.
        const QSize room = screen.size() - panelFrame;
        panel_->resize(panel_->size().boundedTo(room).expandedTo(panel_->minimumSizeHint()));
        return panel_->size() + panelFrame;
    };
    QSize panel = sizeWithFrame();
    if (!panel_->isCompact() && !board_panel::FitsBeside(mainFrame.size(), panel, screen)) {
        panel_->setCompact(true);
        panel = sizeWithFrame();
    }
    placed_ = board_panel::PlaceBeside(mainFrame, panel, screen);
}

// Once the window manager has framed the windows, the placement is made again with the real
// frames, and a window it put elsewhere than asked (by its own border or title bar) is asked
// again, off by what it was off.
void CoreServices::keepPlacement() {
    if (!mainWindow_ || !panel_ || !panel_->isVisible()) return;
    const QSize mainSize = mainWindow_->frameGeometry().size();
    placeBeside(QRect(placed_.mainWindow, mainSize),
                panel_->frameGeometry().size() - panel_->size());
    const auto correct = [](QWidget& window, QPoint wanted, QPoint& asked) {
        const QPoint off = wanted - window.frameGeometry().topLeft();
        if (off.isNull()) return;
        asked += off;
        window.move(asked);
    };
    correct(*mainWindow_, placed_.mainWindow, asked_.mainWindow);
    correct(*panel_, placed_.panel, asked_.panel);
}

// Not every window system honours showing a window without activating it: the main window
// asks for the activation back, when it had it or nothing had it yet (at start-up).
void CoreServices::keepTheMainWindowActive() {
    const QWidget* active = QApplication::activeWindow();
    if (active == nullptr || active == mainWindow_) mainWindow_->activateWindow();
}

}  // namespace app
