// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/port_watch.h"

#include <QFont>
#include <QTimer>
#include <QWidget>
#include <utility>

#include "app/ui/handler_guard.h"
#include "serial/port.h"

namespace app {

PortWatch::PortWatch(QWidget& owner, QWidget& portBox, Window window)
    : portBox_(portBox), window_(std::move(window)), timer_(new QTimer(&owner)) {
    timer_->setObjectName(QStringLiteral("PortWatch"));
    timer_->setInterval(serial::kPresenceCheckMillis);
    QObject::connect(timer_, &QTimer::timeout, &owner, ui::Guarded(this, &PortWatch::check));
    timer_->start();
}

void PortWatch::stop() {
    timer_->stop();
}

void PortWatch::check() {
    serial::PortCheckPresence();
    const bool lost = serial::CurrentPortState() == serial::PortState::Lost;
    // lostShown_ makes portLost fire once per loss. showWaiting(false) clears it at the first
    // check that finds the state no longer Lost, so a later loss is told again.
    if (lost && !lostShown_) {
        window_.portLost();
        showWaiting(true);
    }
    if (!lost) showWaiting(false);
    // No attempt is remembered: while the state stays Lost, each tick that finds the device back
    // calls portBack again.
    if (lost && serial::LostPortIsBack()) window_.portBack();
}

void PortWatch::showWaiting(bool waiting) {
    lostShown_ = waiting;
    QFont font = portBox_.font();
    // Every tick without a loss comes here too, so the font is set only when its slant changes.
    if (font.italic() == waiting) return;
    font.setItalic(waiting);
    portBox_.setFont(font);
}

}  // namespace app
