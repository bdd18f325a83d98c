// SPDX-License-Identifier: GPL-3.0-or-later
// Request/answer exchanges per second on a Windows COM port ($KESTRUM_COM_PORT, COM5 in CI,
// with the virtual board at its far end answering every "E" at once with a number and CR):
// the port service with ReadNumber against a plain Win32 loop (WriteFile of the request,
// ReadFile byte by byte up to the CR) on the same port. The loops take turns in short
// slices, each on the port opened afresh, so that the load of the machine, which drifts,
// weighs on both alike; the whole run is repeated, and the median of the runs' ratios is
// printed last. Under wine the far end is a pseudo-terminal: the figures are wine's, and only
// their ratio says something of the back end.

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "serial/port.h"
#include "serial/read_number.h"
#include "support/runs.h"

namespace {

using bench_support::Median;
constexpr auto kSliceLength = std::chrono::milliseconds(25);
constexpr int kSlices = 41;

std::string PortName() {
    const char* port = std::getenv("KESTRUM_COM_PORT");
    return port != nullptr && *port != '\0' ? port : "COM5";
}

// Runs `exchange` for one slice and gives exchanges per second; an answer that is no
// number from 0 to 255 ends the program.
double ExchangesPerSecond(const std::function<int()>& exchange) {
    return bench_support::ExchangesPerSecond(kSliceLength, [&] {
        const int answer = exchange();
        return answer >= 0 && answer <= 255;
    });
}

// The baseline's own handle on the port: raw 8N1 at 1,000,000 baud, a read that waits up to
// 300 ms for each byte.
HANDLE OpenRawPort() {
    const std::string path = "\\\\.\\" + PortName();
    HANDLE port = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (port == INVALID_HANDLE_VALUE) return port;
    DCB line{};
    line.DCBlength = sizeof line;
    GetCommState(port, &line);
    line.BaudRate = 1'000'000;
    line.ByteSize = 8;
    line.Parity = NOPARITY;
    line.StopBits = ONESTOPBIT;
    line.fBinary = TRUE;
    SetCommState(port, &line);
    COMMTIMEOUTS limits{};
    limits.ReadTotalTimeoutConstant = 300;
    SetCommTimeouts(port, &limits);
    return port;
}

// "E" written, the digits up to CR read one byte a call: the answer, or -1.
int RawExchange(HANDLE port) {
    DWORD done = 0;
    if (!WriteFile(port, "E", 1, &done, nullptr) || done != 1) return -1;
    int value = 0;
    for (;;) {
        char c = 0;
        if (!ReadFile(port, &c, 1, &done, nullptr) || done != 1) return -1;
        if (c == '\r') return value;
        if (c >= '0' && c <= '9') value = value * 10 + (c - '0');
    }
}

double RawSlice() {
    HANDLE port = OpenRawPort();
    if (port == INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "cannot open %s\n", PortName().c_str());
        std::exit(1);
    }
    PurgeComm(port, PURGE_RXCLEAR | PURGE_TXCLEAR);
    const double rate = ExchangesPerSecond([port] { return RawExchange(port); });
    CloseHandle(port);
    return rate;
}

double PortSlice() {
    if (serial::PortOpen(PortName() + ":1000000,N,8,1") != 1) {
        std::fprintf(stderr, "the port service cannot open %s\n", PortName().c_str());
        std::exit(1);
    }
    serial::PortPurge();
    const double rate = ExchangesPerSecond([] {
        serial::PortWriteText("E");
        return serial::ReadNumber();
    });
    serial::PortClose();
    return rate;
}

double RatioOfOneRun() {
    const bench_support::RatesInTurn rates =
        bench_support::MeasureInTurn(kSlices, RawSlice, PortSlice);
    std::printf("exchanges per second on %s, median of %d slices of %lld ms each:\n",
                PortName().c_str(), kSlices, static_cast<long long>(kSliceLength.count()));
    std::printf("  raw Win32 loop (WriteFile, ReadFile a byte)  %8.0f\n", Median(rates.first));
    std::printf("  PortWriteText + ReadNumber                   %8.0f\n", Median(rates.second));
    return Median(rates.ratios);
}

}  // namespace

int main() {
    const double ratio =
        bench_support::MedianOfRuns("port service / raw Win32 loop", RatioOfOneRun);
    std::printf("ratio port service / raw Win32 loop, median of %d runs: %.3f\n",
                bench_support::kRuns, ratio);
    return 0;
}
