// Request/answer exchanges per second over a pseudo-terminal: "E" answered at once with
// "123" CR by a peer thread. The port service with ReadNumber and the application's event
// hook (a QApplication alive) runs side by side with a minimal raw termios loop doing the
// same exchange; the ratio of the two is printed last.

#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <QApplication>
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "serial/pending_events.h"
#include "serial/port.h"
#include "serial/qt_event_hook.h"
#include "serial/read_number.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kRoundLength = std::chrono::milliseconds(700);
constexpr int kRounds = 5;
constexpr int kAnswer = 123;

// The board: answers every "E" on the master side with "123" CR until the line closes.
class AnsweringPeer {
  public:
    AnsweringPeer() {
        master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        grantpt(master_);
        unlockpt(master_);
        std::array<char, 128> name{};
        ptsname_r(master_, name.data(), name.size());
        path_ = name.data();
        thread_ = std::thread([this] { answer(); });
    }
    ~AnsweringPeer() {
        stop_ = true;
        const char wake = 'x';
        if (::write(master_, &wake, 1) < 0) {
        }
        thread_.join();
        ::close(master_);
    }
    const std::string& path() const { return path_; }

  private:
    void answer() {
        std::array<char, 256> request{};
        while (!stop_) {
            const ssize_t n = ::read(master_, request.data(), request.size());
            if (n <= 0) {  // no one holds the slave side right now
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                continue;
            }
            for (ssize_t i = 0; i < n; ++i) {
                if (request[static_cast<std::size_t>(i)] == 'E' &&
                    ::write(master_, "123\r", 4) != 4) {
                    return;
                }
            }
        }
    }

    int master_ = -1;
    std::string path_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// Runs `exchange` for one round and gives exchanges per second.
double ExchangesPerSecond(const std::function<int()>& exchange) {
    long count = 0;
    const auto start = Clock::now();
    const auto end = start + kRoundLength;
    while (Clock::now() < end) {
        for (int i = 0; i < 100; ++i) {
            if (exchange() != kAnswer) {
                std::fprintf(stderr, "wrong answer\n");
                std::exit(1);
            }
        }
        count += 100;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return static_cast<double>(count) / seconds;
}

double RawTermiosRound() {
    AnsweringPeer peer;
    const int fd = ::open(peer.path().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios line{};
    tcgetattr(fd, &line);
    cfmakeraw(&line);
    cfsetspeed(&line, B1000000);
    tcsetattr(fd, TCSANOW, &line);
    const double rate = ExchangesPerSecond([fd] {
        if (::write(fd, "E", 1) != 1) return -1;
        int value = 0;
        std::array<char, 64> bytes{};
        for (;;) {
            const ssize_t n = ::read(fd, bytes.data(), bytes.size());
            if (n <= 0) return -1;
            for (ssize_t i = 0; i < n; ++i) {
                const char c = bytes[static_cast<std::size_t>(i)];
                if (c == '\r') return value % 256;
                if (c >= '0' && c <= '9') value = value * 10 + (c - '0');
            }
        }
    });
    ::close(fd);
    return rate;
}

double PortRound() {
    AnsweringPeer peer;
    if (serial::PortOpen(peer.path() + ":1000000,N,8,1") != 1) {
        std::fprintf(stderr, "cannot open %s\n", peer.path().c_str());
        std::exit(1);
    }
    const double rate = ExchangesPerSecond([] {
        serial::PortWriteText("E");
        return serial::ReadNumber();
    });
    serial::PortClose();
    return rate;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    std::vector<double> raw;
    std::vector<double> hooked;
    std::vector<double> naive;
    for (int round = 0; round < kRounds; ++round) {
        raw.push_back(RawTermiosRound());
        serial::InstallQtEventHook();
        hooked.push_back(PortRound());
        serial::SetProcessPendingEvents([] { QCoreApplication::processEvents(); });
        naive.push_back(PortRound());
    }
    serial::SetProcessPendingEvents(nullptr);

    const double rawRate = Median(raw);
    const double hookedRate = Median(hooked);
    const double naiveRate = Median(naive);
    std::printf("exchanges per second, median of %d rounds of %lld ms:\n", kRounds,
                static_cast<long long>(kRoundLength.count()));
    std::printf("  raw termios loop                             %8.0f\n", rawRate);
    std::printf(
        "  PortWriteText + ReadNumber, Qt event hook    %8.0f  (events at most every %lld us)\n",
        hookedRate, static_cast<long long>(serial::kDefaultEventGap.count()));
    std::printf("  PortWriteText + ReadNumber, events per byte  %8.0f  (ratio %.3f)\n", naiveRate,
                naiveRate / rawRate);
    std::printf("ratio port with event hook / raw loop: %.3f\n", hookedRate / rawRate);
    return 0;
}
