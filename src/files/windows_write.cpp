// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/windows_write.h"

#include <windows.h>

#include <cerrno>

#include "files/windows_error.h"

namespace files {

// Writes a block in a loop, since WriteFile takes a 32-bit length and may report fewer bytes than
// it was given.
std::size_t WriteToHandle(void* handle, std::string_view bytes, int& error) {
    // A piece must fit a DWORD: 2.5 GiB goes out as 1, 1 and 0.5 GiB.
    constexpr std::size_t kLargestPiece = 1u << 30;
    std::size_t written = 0;
    error = 0;
    while (written < bytes.size()) {
        const std::size_t left = bytes.size() - written;
        const DWORD piece = static_cast<DWORD>(left > kLargestPiece ? kLargestPiece : left);
        DWORD n = 0;
        if (!WriteFile(handle, bytes.data() + written, piece, &n, nullptr)) {
            error = LastWindowsErrorAsErrno();
            break;
        }
        // Without this a successful write of nothing would loop forever.
        if (n == 0) {
            error = EIO;
            break;
        }
        written += n;
    }
    return written;
}

}  // namespace files
