// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/board_plug.h"

#include <utility>

#include "board/symbolic_link.h"

namespace board {

namespace {

// Adds a span to a time but stops at kNever, so "never" stays never and the sum cannot overflow:
// with now = 5 and span = kNever, span >= kNever - 5 holds and kNever comes back. It relies on
// `now` not being negative.
Micros After(Micros now, Micros span) {
    return span >= kNever - now ? kNever : now + span;
}

}  // namespace

BoardPlug::BoardPlug(VirtualBoard& board, std::string linkPath, Micros replugEvery,
                     std::ostream& paths, std::ostream& errors)
    : board_(board),
      linkPath_(std::move(linkPath)),
      replugEvery_(replugEvery),
      paths_(paths),
      errors_(errors) {}

bool BoardPlug::plugIn(const std::string& path, Micros now) {
    if (path.empty()) {
        errors_ << "kestrum-board: no pseudo-terminal could be opened\n";
        return false;
    }
    // The link is made before the path is printed, so whoever reads the path finds the link
    // already pointing there.
    if (!linkPath_.empty() && !PlaceLink(path, linkPath_)) {
        errors_ << "kestrum-board: cannot make the link " << linkPath_ << '\n';
        return false;
    }
    paths_ << path << std::endl;
    path_ = path;
    pluggedIn_ = true;
    replugRequested_ = false;
    unplugAt_ = After(now, replugEvery_);
    return true;
}

bool BoardPlug::advance(Micros now) {
    if (pluggedIn_) {
        // Still marked as plugged in but no longer running: the board ended by itself, which is
        // not answered with a new plug-in.
        if (!board_.running()) return false;
        if (replugRequested_ || now >= unplugAt_) unplug(now);
        return true;
    }
    if (now < plugInAt_) return true;
    failed_ = !plugIn(board_.start(), now);
    return !failed_;
}

Micros BoardPlug::nextDue() const {
    if (!pluggedIn_) return plugInAt_;
    // Zero is due at any time on a clock that counts up from 0, so a request is served at the next
    // advance().
    return replugRequested_ ? 0 : unplugAt_;
}

// The link goes before the terminal closes: a host that sees the hang-up finds no link.
void BoardPlug::unplug(Micros now) {
    if (!linkPath_.empty()) RemoveLink(path_, linkPath_);
    board_.unplug();
    pluggedIn_ = false;
    replugRequested_ = false;
    plugInAt_ = After(now, kUnpluggedFor);
}

void BoardPlug::end() {
    board_.stop();
    if (!linkPath_.empty()) RemoveLink(path_, linkPath_);
}

}  // namespace board
