// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the core lets the user interface process pending events: at once (ReadNumber after
// each byte) or asleep until an event comes (the plot's waits), through the hooks of the
// installed port services (port_services.h); without them, nothing runs and a sleep is a
// short plain one.

namespace serial {

void ProcessPendingEvents();

// Lets pending events run; when none is pending, sleeps until one comes or `millis` have
// passed, whichever is first. It may return earlier than `millis` (an event ran) and up to
// a millisecond or two later (the event loop's timers count whole milliseconds): a caller
// that needs an exact end sleeps here until a few milliseconds before it and waits the rest
// with WaitMillis. Without a hook: ProcessPendingEvents, then a plain sleep of at most
// kSleepSliceWithoutHook, so that a caller that polls a flag set by a handler goes on seeing
// its handler run.
void SleepInPendingEvents(double millis);

inline constexpr double kSleepSliceWithoutHook = 1;  // milliseconds

// Lets pending events run while a call on the line waits for it (a write for room, a read for
// an answer): at once, through SleepInPendingEvents with nothing to sleep, as no stream of
// bytes is slowed down by it then. The line's waits call it as they begin, so that what a
// handler asked for just before (a repaint) is done at once, and then at least every
// kLineWaitSliceMillis. Any handler may run in it.
void LetEventsRunWhileWaiting();

inline constexpr int kLineWaitSliceMillis = 5;

}  // namespace serial
