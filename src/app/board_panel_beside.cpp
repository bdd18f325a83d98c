// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/board_panel_beside.h"

#include <QApplication>
#include <QComboBox>
#include <QScreen>
#include <QTimer>

#include "app/form_layout.h"
#include "app/t_form1.h"
#include "app/ui/byte_combo_box.h"
#include "app/ui/handler_guard.h"

namespace app {

BoardPanelBeside::BoardPanelBeside(TForm1& mainWindow, cli::VirtualBoardLine& line)
    : line_(line), mainWindow_(&mainWindow) {
    connect(&mainWindow, &TForm1::virtualBoardChosen, this, [this] { askForBoardPanel(); });
    // "SIM:" picked from the list while the box shows it already changes no text, and the
    // port stays open as it is: the panel is only brought back.
    connect(mainWindow.ComboBox2, &QComboBox::textActivated, this, [this](const QString& text) {
        if (text.toStdString() != layout::kVirtualBoardPortName) return;
        if (mainWindow_ && mainWindow_->holdsVirtualBoard()) askForBoardPanel();
    });
    if (mainWindow.holdsVirtualBoard()) askForBoardPanel();
}

BoardPanelBeside::~BoardPanelBeside() {
    delete panel_.data();
}

// The port is opened inside a handler (or while the main window is built): the panel opens
// when the event loop runs again, beside the window as it is shown by then.
void BoardPanelBeside::askForBoardPanel() {
    QTimer::singleShot(0, this, [this] { ui::RunGuarded([this] { openBoardPanel(); }); });
}

void BoardPanelBeside::openBoardPanel() {
    board::VirtualBoard* board = line_.board();
    if (!mainWindow_ || board == nullptr) return;
    if (!panel_) {
        panel_ = new board_panel::BoardPanelWindow(board->control(), ui::ReportError, mainWindow_);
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
void BoardPanelBeside::placeBoardPanel() {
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
void BoardPanelBeside::placeBeside(const QRect& mainFrame, const QSize& panelFrame) {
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
void BoardPanelBeside::keepPlacement() {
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
void BoardPanelBeside::keepTheMainWindowActive() {
    const QWidget* active = QApplication::activeWindow();
    if (active == nullptr || active == mainWindow_) mainWindow_->activateWindow();
}

}  // namespace app
