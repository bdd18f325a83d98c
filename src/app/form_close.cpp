// Closing the main window: a changed program is offered for saving first, and Cancel keeps
// the window open with nothing of the closing done. Then back to the editor mode, timers
// and plot runs stopped, the settings file written from the boxes' texts, the lab panel
// hidden, then the burst of "H" to the board. A settings file that cannot be written is
// reported and the closing goes on, so the board still gets its burst and the window closes.

#include <QCloseEvent>
#include <QTimer>

#include "app/settings_file.h"
#include "app/settings_location.h"
#include "app/t_form1.h"
#include "app/ui/byte_combo_box.h"
#include "app/ui/handler_guard.h"
#include "device/protocol.h"
#include "serial/clock.h"

namespace app {

namespace {

// Lets what the board was still doing settle before and after the timers stop.
constexpr double kClosingPauseMillis = 100;

}  // namespace

void TForm1::FormClose() {
    state_.windowClosing = true;  // a running plot ends its waits at once, its repeat wait too
    MenuItem1Click();
    serial::WaitMillis(kClosingPauseMillis);
    Timer1->stop();
    Timer2->stop();
    Timer3->stop();
    state_.stopRequested = true;
    serial::WaitMillis(kClosingPauseMillis);
    state_.portName = ComboBox2->bytes();
    state_.link.boardName = ComboBox1->bytes();
    ui::RunGuarded([this] {
        WriteSettingsFile(SettingsFilePath(), {state_.portName, state_.link.boardName});
    });
    Panel1->hide();
    device::SendClosingBurst();
}

void TForm1::closeEvent(QCloseEvent* event) {
    bool closing = false;  // a failed Save keeps the window open, as Cancel does
    ui::RunGuarded([this, &closing] { closing = ProgramMayBeDropped(); });
    if (!closing) {
        event->ignore();
        return;
    }
    ui::RunGuarded([this] { FormClose(); });
    QMainWindow::closeEvent(event);
}

}  // namespace app
