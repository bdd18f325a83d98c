// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Windows reports why a file call failed through GetLastError(); the file messages name the
// reason through errno's texts, so the common reasons are told in errno's terms.

namespace files {

// The errno value that says what the Windows error code `error` says (EIO for the rest).
int ErrnoOfWindowsError(unsigned long error);
// The same for the calling thread's last Windows error.
int LastWindowsErrorAsErrno();

}  // namespace files
