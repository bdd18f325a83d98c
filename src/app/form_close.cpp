// SPDX-License-Identifier: GPL-3.0-or-later
// Closing the main window: a changed program is offered for saving first, and Cancel keeps
// the window open with nothing of the closing done. Then back to the editor mode, timers
// and plot runs stopped, the settings file written from the boxes' texts, the lab panel
// hidden, then the burst of "H" to the board. A settings file that cannot be written is
// reported and the closing goes on, so the board still gets its burst and the window closes.
//
// The burst is the last word: the closing can run inside a readout tick's ReadNumber or a
// plot run's wait (both let events run), and what was interrupted goes on when the closing
// returns. So the closing finishes the readout and then lets the port go: every later write
// goes nowhere and every read ends at once, and the interrupted tick or sweep ends without a
// byte more (a sweep ends at its next test of StopRequested, its waits at once).
//
// The closing runs once, whatever asks for it: the close button, a stop signal or the window
// destroyed from outside (closeUnattended), in any order and nested in one another. When the
// toolkit ends the process instead (its display gone), closeAtExit does what is left of it
// that needs no window: the settings file and the burst.

#include <QCloseEvent>
#include <QCoreApplication>
#include <QTimer>
#include <utility>

#include "app/port_watch.h"
#include "app/settings_file.h"
#include "app/settings_location.h"
#include "app/standard_error_note.h"
#include "app/t_form1.h"
#include "app/ui/byte_combo_box.h"
#include "app/ui/handler_guard.h"
#include "device/protocol.h"
#include "files/input_file.h"
#include "serial/clock.h"
#include "serial/port.h"

namespace app {

namespace {

// Lets what the board was still doing settle before and after the timers stop.
constexpr double kClosingPauseMillis = 100;

// Nobody watches an unattended close (the window is gone, or the session is ending): its
// errors go to the standard error output, where the session's log keeps them, instead of a
// message box that would hold the closing, and the board's burst, until someone clicks it.
void ReportOnStandardError(const messages::Message& message) noexcept {
    try {
        NoteOnStandardError(message.text());
    } catch (...) {
        // no memory left for the text: nothing more to be done about it
    }
}

template <typename Step>
void RunReporting(bool unattended, Step&& step) {
    if (unattended) {
        ui::RunGuarded(std::forward<Step>(step), ReportOnStandardError);
    } else {
        ui::RunGuarded(std::forward<Step>(step));
    }
}

}  // namespace

void TForm1::FormClose() {
    if (state_.windowClosing) return;  // the closing runs once
    state_.windowClosing = true;       // a running plot ends its waits at once, its repeat wait too
    MenuItem1Click();
    finishRecordings();
    serial::WaitMillis(kClosingPauseMillis);
    Timer1->stop();
    Timer2->stop();
    Timer3->stop();
    portWatch_->stop();  // a board that comes back now is not opened again
    state_.stopRequested = true;
    readout_.finish();
    serial::WaitMillis(kClosingPauseMillis);
    writeSettingsAtClose();
    Panel1->hide();
    device::SendClosingBurst();
    serial::PortClose();  // nothing goes to the board after the burst
    state_.link.portReady = false;
}

void TForm1::writeSettingsAtClose() {
    if (std::exchange(settingsWrittenAtClose_, true)) return;
    state_.portName = ComboBox2->bytes();
    state_.link.boardName = ComboBox1->bytes();
    RunReporting(closingUnattended_, [this] {
        // A device or a pipe in the settings file's place is left alone, told on the standard
        // error output: the user chose no file here, and a box would only hold the closing.
        try {
            WriteSettingsFile(SettingsFilePath(), {state_.portName, state_.link.boardName});
        } catch (const files::NotAFileError& refused) {
            NoteOnStandardError(refused.what());
        }
    });
}

// Nothing here may show a window or let an event run: the toolkit is ending the process
// from inside its event processing, and no event may reach it any more. The port still held
// means the burst has not gone out (the closing lets the port go right after it); a burst
// that an exit cut short is sent again whole, so that the board's last bytes are the burst.
void TForm1::closeAtExit() {
    closingUnattended_ = true;  // a failure is reported on stderr, never in a message box
    state_.windowClosing = true;
    state_.stopRequested = true;
    readout_.finish();
    writeSettingsAtClose();
    if (serial::CurrentPortState() != serial::PortState::Open) return;
    device::SendClosingBurst();
    serial::PortClose();
    state_.link.portReady = false;
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (!state_.windowClosing) {
        bool closing = false;  // a failed Save keeps the window open, as Cancel does
        ui::RunGuarded([this, &closing] { closing = ProgramMayBeDropped(); });
        // An unattended close that came while the question or the save dialog was open has
        // closed already: whatever the answer, the window goes.
        if (!closing && !state_.windowClosing) {
            event->ignore();
            return;
        }
        ui::RunGuarded([this] { FormClose(); });
    }
    QMainWindow::closeEvent(event);
}

void TForm1::closeUnattended(UnattendedClose how) {
    if (!state_.windowClosing) closingUnattended_ = true;
    FormClose();
    // A window that another client destroyed is not hidden: there is nothing left to hide.
    if (how == UnattendedClose::StopSignal) close();
    // The event loops running now (a modal dialog's, the application's) end; so does one that
    // starts before control is back in the application's (a dialog opened by a handler that
    // the closing interrupted).
    QCoreApplication::exit(0);
    QTimer::singleShot(0, QCoreApplication::instance(), [] { QCoreApplication::exit(0); });
}

}  // namespace app
