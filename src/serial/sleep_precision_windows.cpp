// SPDX-License-Identifier: GPL-3.0-or-later
#include <windows.h>
// after windows.h, whose types it builds on
#include <timeapi.h>

#include <algorithm>
#include <cmath>

#include "serial/sleep_precision.h"

namespace serial {
namespace {

// The system's own delay, which takes its time in units of 100 ns where Sleep takes whole
// milliseconds; a negative time is relative to now. (ntdll exports it on every Windows and
// wine; without it, a sleep is Sleep's, rounded up to the next millisecond.)
using DelayExecution = LONG(NTAPI*)(BOOLEAN alertable, PLARGE_INTEGER interval);

DelayExecution SystemDelay() {
    static const DelayExecution delay = [] {
        const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
        if (ntdll == nullptr) return DelayExecution{};
        return reinterpret_cast<DelayExecution>(
            reinterpret_cast<void*>(GetProcAddress(ntdll, "NtDelayExecution")));
    }();
    return delay;
}

}  // namespace

void AskForFineSleeps() {
    static const bool asked = timeBeginPeriod(1) == TIMERR_NOERROR;
    static_cast<void>(asked);
}

// With a 1 ms timer a sleep ends up to about a millisecond late.
std::chrono::microseconds SpinStretch() {
    return std::chrono::microseconds(1500);
}

void SleepFor(std::chrono::nanoseconds duration) {
    if (duration <= std::chrono::nanoseconds::zero()) return;
    if (const DelayExecution delay = SystemDelay()) {
        LARGE_INTEGER interval;
        interval.QuadPart = -std::max<LONGLONG>(1, duration.count() / 100);
        delay(FALSE, &interval);
        return;
    }
    Sleep(
        static_cast<DWORD>(std::ceil(std::chrono::duration<double, std::milli>(duration).count())));
}

}  // namespace serial
