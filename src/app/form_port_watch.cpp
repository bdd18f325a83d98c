// SPDX-License-Identifier: GPL-3.0-or-later
// The watch for a board that comes back. A few times a second it looks whether the held
// device is still there; when it went away (unplugged, or reset so that its USB device left
// for a moment), the output line and the "In/Out" box show "COM error" with why, the
// readout rests with its values set apart as not fresh, and the port box's text turns italic
// while Kestrum waits. When a device stands under the same name again (the same name only,
// never another port), and stands there anew (a new node or a link made anew, never an old
// link that resolves to a terminal number given to another program), the port is reopened
// exactly as choosing that name in the port box does, and the readout, a running plot and the
// output terminal go on with it without a click. Choosing another port, or "SIM:", ends the
// waiting.
//
// A check every 250 ms rather than a watch on the folders of the name: a stat() and a poll()
// cost next to nothing, a by-id link may appear in a folder that was not there before, and
// the same check works wherever the port service runs.

#include <QFont>
#include <QTimer>

#include "app/t_form1.h"
#include "app/ui/byte_combo_box.h"
#include "app/ui/handler_guard.h"
#include "app/ui/output_line_edit.h"
#include "serial/port.h"

namespace app {

void TForm1::createPortWatch() {
    portWatch_ = new QTimer(this);
    portWatch_->setObjectName(QStringLiteral("PortWatch"));
    portWatch_->setInterval(serial::kPresenceCheckMillis);
    connect(portWatch_, &QTimer::timeout, this, ui::Guarded(this, &TForm1::PortWatchTimer));
    portWatch_->start();
}

void TForm1::PortWatchTimer() {
    serial::PortCheckPresence();
    const bool lost = serial::CurrentPortState() == serial::PortState::Lost;
    if (lost && !portLostShown_) showPortLost();
    if (!lost) showPortWaiting(false);
    if (lost && serial::LostPortIsBack()) ComboBox2Change();
}

// Told in the "In/Out" box as well as in the output line under it; the readout's values are
// no longer fresh.
void TForm1::showPortLost() {
    state_.link.portReady = false;
    readout_.markStale();
    showReadoutFreshness();
    showExchangeOutcome(false);
    showPortWaiting(true);
}

void TForm1::showPortWaiting(bool waiting) {
    portLostShown_ = waiting;
    QFont font = ComboBox2->font();
    if (font.italic() == waiting) return;
    font.setItalic(waiting);
    ComboBox2->setFont(font);
}

}  // namespace app
