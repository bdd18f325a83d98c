// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/windows_error.h"

#include <windows.h>

#include <cerrno>

namespace files {

// Folds Windows error codes into the errno values whose texts the file messages show, several
// codes to one value where the user would be told the same.
int ErrnoOfWindowsError(unsigned long error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME:
        case ERROR_BAD_NETPATH:
            return ENOENT;
        case ERROR_ACCESS_DENIED:
        case ERROR_WRITE_PROTECT:
            return EACCES;
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return EBUSY;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            return EEXIST;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return ENOSPC;
        case ERROR_FILENAME_EXCED_RANGE:
            return ENAMETOOLONG;
        case ERROR_DIRECTORY:
            return ENOTDIR;
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY:
            return ENOMEM;
        default:
            // No branch gives 0, not even for error code 0, so callers can take 0 to mean success.
            return EIO;
    }
}

int LastWindowsErrorAsErrno() {
    // Call this straight after the failed call, since later Windows calls may overwrite the
    // thread's last error.
    return ErrnoOfWindowsError(GetLastError());
}

}  // namespace files
