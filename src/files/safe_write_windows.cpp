// SPDX-License-Identifier: GPL-3.0-or-later
// Saving on Windows: the new contents go to a temporary file in the target's folder, are
// flushed to the disk, and only then replace the target in one move, so a failed save never
// leaves a truncated file behind. A folder, or a file marked read-only, is refused before
// anything is written.

#include <windows.h>

#include <cerrno>
#include <filesystem>
#include <stdexcept>

#include "files/input_file.h"
#include "files/safe_write.h"
#include "files/system_error_text.h"
#include "files/windows_error.h"
#include "files/windows_path.h"
#include "files/windows_write.h"
#include "files/write_failure.h"

namespace files {
namespace {

[[noreturn]] void Fail() {
    throw WriteFailure(LastWindowsErrorAsErrno());
}

// What an overwrite would have been refused for: a folder, or a file marked read-only.
void CheckTargetWritable(const std::wstring& target) {
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return;  // a new file
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) throw WriteFailure(EISDIR);
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) throw WriteFailure(EACCES);
}

class TemporaryFile {
  public:
    explicit TemporaryFile(const std::filesystem::path& target) {
        // A short name of its own, so that a target name near the length limit still works.
        const std::filesystem::path folder = target.parent_path();
        for (int attempt = 0; attempt < 100; ++attempt) {
            path_ = (folder / (L".kestrum-save-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                               std::to_wstring(attempt) + L".tmp"))
                        .wstring();
            handle_ = CreateFileW(path_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
            if (handle_ != INVALID_HANDLE_VALUE) return;
            if (GetLastError() != ERROR_FILE_EXISTS) Fail();
        }
        throw WriteFailure(EEXIST);
    }
    ~TemporaryFile() {
        close();
        if (!moved_) DeleteFileW(path_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    void write(std::string_view bytes) {
        int error = 0;
        WriteToHandle(handle_, bytes, error);
        if (error != 0) throw WriteFailure(error);
        if (!FlushFileBuffers(handle_)) Fail();
    }
    void replace(const std::wstring& target) {
        if (!CloseHandle(handle_)) {
            handle_ = INVALID_HANDLE_VALUE;
            Fail();
        }
        handle_ = INVALID_HANDLE_VALUE;
        if (!MoveFileExW(path_.c_str(), target.c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            Fail();
        moved_ = true;
    }

  private:
    void close() {
        if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
    }

    std::wstring path_;
    HANDLE handle_ = INVALID_HANDLE_VALUE;
    bool moved_ = false;
};

}  // namespace

void WriteFileSafely(const std::string& path, std::string_view bytes) {
    RefuseWhatIsNoFile(path);
    try {
        const std::wstring target = PathOfUtf8(path).wstring();
        CheckTargetWritable(target);
        TemporaryFile temporary{std::filesystem::absolute(std::filesystem::path(target))};
        temporary.write(bytes);
        temporary.replace(target);
    } catch (const WriteFailure& failure) {
        throw messages::Error(FileErrorMessage(kCannotWrite, path, failure.error()));
    }
}

}  // namespace files
