// SPDX-License-Identifier: GPL-3.0-or-later
#include <windows.h>

#include <cerrno>
#include <filesystem>
#include <stdexcept>

#include "files/input_file.h"
#include "files/recording_output_file.h"
#include "files/system_error_text.h"
#include "files/windows_error.h"
#include "files/windows_path.h"
#include "files/windows_write.h"

namespace files {
namespace {

HANDLE HandleOf(long long handle) {
    return reinterpret_cast<HANDLE>(static_cast<INT_PTR>(handle));
}

// Why the file under `path` may no longer be written: 0 while it is there and writable.
// (A file open for writing on Windows cannot be removed or replaced under its name.)
int WhyTheFileIsGone(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(PathOfUtf8(path).wstring().c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return LastWindowsErrorAsErrno();
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) return EACCES;
    return 0;
}

}  // namespace

RecordingOutputFile::RecordingOutputFile(const std::string& path, bool /*pipeAllowed*/)
    : path_(path), handle_(-1) {
    RefuseWhatIsNoFile(path);
    const HANDLE file = CreateFileW(PathOfUtf8(path).wstring().c_str(), GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        throw messages::Error(FileErrorMessage(kCannotWrite, path, LastWindowsErrorAsErrno()));
    if (const DWORD type = GetFileType(file); type != FILE_TYPE_DISK) {
        CloseHandle(file);
        throw NotAFileError(path, type == FILE_TYPE_PIPE ? NotAFile::NamedPipe : NotAFile::Device);
    }
    handle_ = static_cast<long long>(reinterpret_cast<INT_PTR>(file));
}

RecordingOutputFile::~RecordingOutputFile() {
    CloseHandle(HandleOf(handle_));
}

std::size_t RecordingOutputFile::write(std::string_view bytes, int& error) {
    return WriteToHandle(HandleOf(handle_), bytes, error);
}

void RecordingOutputFile::cutTo(long long size) {
    LARGE_INTEGER position{};
    position.QuadPart = size;
    if (SetFilePointerEx(HandleOf(handle_), position, nullptr, FILE_BEGIN))
        SetEndOfFile(HandleOf(handle_));
}

int RecordingOutputFile::flushToDisk() {
    if (!FlushFileBuffers(HandleOf(handle_))) return LastWindowsErrorAsErrno();
    return WhyTheFileIsGone(path_);
}

std::FILE* OpenLogFile(const std::string& path) {
    return _wfopen(PathOfUtf8(path).wstring().c_str(), L"wb");
}

// Windows has no broken-pipe signal: a write to a pipe without a reader fails by itself.
void KeepBrokenPipesFromEndingTheProgram() {}

}  // namespace files
