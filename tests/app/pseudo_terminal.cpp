/*
 * Opens the master side of a pseudo-terminal, then reads it up to a deadline and writes it in the
 * calling thread. A failed open shows only in isOpen(), so check that before using the path.
 * Master and path are set up once, in the constructor, and the destructor closes the master.
 */
#include "app/pseudo_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>

namespace testing_app {

PseudoTerminal::PseudoTerminal() {
    // O_NOCTTY keeps the terminal from becoming the process's controlling one; O_NONBLOCK keeps
    // read() and write() from hanging.
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (master_ < 0) return;
    if (::grantpt(master_) != 0 || ::unlockpt(master_) != 0) {
        ::close(master_);
        master_ = -1;
        return;
    }
    // ptsname() returns a static buffer, so the path is copied at once.
    slavePath_ = ::ptsname(master_);
}

PseudoTerminal::~PseudoTerminal() {
    if (master_ >= 0) ::close(master_);
}

std::string PseudoTerminal::read(std::size_t count, int timeoutMillis) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMillis);
    std::string bytes;
    while (bytes.size() < count) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) break;
        pollfd ready{master_, POLLIN, 0};
        // A timeout or an interrupted poll goes back to the deadline check rather than ending the
        // read.
        if (::poll(&ready, 1, static_cast<int>(left)) <= 0) continue;
        char buffer[256];
        const ssize_t got = ::read(master_, buffer, sizeof buffer);
        // Takes whatever came, up to 256 bytes, so the result can be longer than `count`.
        if (got > 0) bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return bytes;
}

void PseudoTerminal::write(const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(master_, bytes.data() + done, bytes.size() - done);
        if (put <= 0) break;
        done += static_cast<std::size_t>(put);
    }
}

}  // namespace testing_app
