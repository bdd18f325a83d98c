// SPDX-License-Identifier: GPL-3.0-or-later
// Reading files on Windows. A device (CON, NUL, COM1, \\.\...) or a named pipe (\\.\pipe\...)
// can stand under a name there too: such a name is refused before it is opened (opening a
// serial port raises its lines), and whatever opens is still asked what it is.
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cwctype>
#include <filesystem>
#include <utility>

#include "files/input_file.h"
#include "files/system_error_text.h"
#include "files/windows_error.h"
#include "files/windows_path.h"

namespace files {
namespace {

// Opens, reads and closes files through Win32 handles. Open judges the name first, then the opened
// handle's type, then its attributes, and only a handle that passes all three becomes an
// InputFile, which closes it in the end. The handle is kept as a number, where -1 (the value of
// INVALID_HANDLE_VALUE) means that nothing is owned. Failed system calls are turned into errno
// values for the messages.
HANDLE HandleOf(long long handle) {
    return reinterpret_cast<HANDLE>(static_cast<INT_PTR>(handle));
}

std::wstring Lower(std::wstring text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
    return text;
}

// The reserved names of the old devices, which stand for the device in every folder and
// with any extension: CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to LPT9.
bool IsReservedDeviceName(const std::filesystem::path& path) {
    // The stem drops the folder and the extension, so "C:\work\Nul.txt" is compared as "nul".
    const std::wstring stem = Lower(path.filename().stem().wstring());
    if (stem == L"con" || stem == L"prn" || stem == L"aux" || stem == L"nul" || stem == L"conin$" ||
        stem == L"conout$")
        return true;
    // The length test comes first, so stem[3] exists; "com1" matches, "com0" and "com10" do not.
    return stem.size() == 4 && (stem.starts_with(L"com") || stem.starts_with(L"lpt")) &&
           stem[3] >= L'1' && stem[3] <= L'9';
}

std::optional<NotAFile> NotAFileByName(const std::filesystem::path& path) {
    const std::wstring name = Lower(path.wstring());
    // Pipes must be tested before the device prefix below, since "\\.\pipe\x" also starts with
    // "\\.\" and would be reported as a device.
    if (name.starts_with(L"\\\\.\\pipe\\") || name.starts_with(L"\\\\?\\pipe\\"))
        return NotAFile::NamedPipe;
    if (name.starts_with(L"\\\\.\\") || IsReservedDeviceName(path)) return NotAFile::Device;
    return std::nullopt;
}

// Asks the open handle, which catches devices and pipes whose name gave no sign. Disk files and
// unknown types give nothing.
std::optional<NotAFile> NotAFileByType(HANDLE file) {
    switch (GetFileType(file)) {
        case FILE_TYPE_CHAR:
            return NotAFile::Device;
        case FILE_TYPE_PIPE:
            return NotAFile::NamedPipe;
        default:
            return std::nullopt;
    }
}

}  // namespace

// Judges the name alone and opens nothing, so a missing file passes.
void RefuseWhatIsNoFile(const std::string& path) {
    if (const auto what = NotAFileByName(PathOfUtf8(path))) throw NotAFileError(path, *what);
}

std::optional<InputFile> InputFile::Open(const std::string& path) {
    const std::filesystem::path name = PathOfUtf8(path);
    if (const auto what = NotAFileByName(name)) throw NotAFileError(path, *what);
    // Sharing all three kinds of access lets other programs go on reading, writing, renaming or
    // deleting the file while it is open here.
    const HANDLE file = CreateFileW(name.wstring().c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        // Taken at once, before another system call can replace the last error.
        errno = LastWindowsErrorAsErrno();
        return std::nullopt;
    }
    if (const auto what = NotAFileByType(file)) {
        // No InputFile owns the handle yet, so each refusal from here on has to close it itself.
        CloseHandle(file);
        throw NotAFileError(path, *what);
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(file, &information) ||
        (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        CloseHandle(file);
        errno = EISDIR;
        return std::nullopt;
    }
    // Joins the two 32-bit halves; without the widening cast the shift would lose the high one.
    // High 1 and low 5 give 4294967301.
    const std::uint64_t size =
        (static_cast<std::uint64_t>(information.nFileSizeHigh) << 32) | information.nFileSizeLow;
    return InputFile(path, static_cast<long long>(reinterpret_cast<INT_PTR>(file)), size);
}

// The source is left with -1, so its destructor does not close the handle a second time.
InputFile::InputFile(InputFile&& other) noexcept
    : path_(std::move(other.path_)),
      handle_(std::exchange(other.handle_, -1)),
      size_(other.size_) {}

InputFile& InputFile::operator=(InputFile&& other) noexcept {
    // Without this test, moving an object onto itself would close the file it keeps.
    if (this != &other) {
        if (handle_ != -1) CloseHandle(HandleOf(handle_));
        path_ = std::move(other.path_);
        handle_ = std::exchange(other.handle_, -1);
        size_ = other.size_;
    }
    return *this;
}

InputFile::~InputFile() {
    if (handle_ != -1) CloseHandle(HandleOf(handle_));
}

std::size_t InputFile::read(char* into, std::size_t count) {
    DWORD got = 0;
    // ReadFile counts in 32 bits, so one call asks for at most 1 GiB. A larger count is not an
    // error but yields fewer bytes, so callers must go on until 0 comes back.
    const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(count, 1u << 30));
    if (!ReadFile(HandleOf(handle_), into, wanted, &got, nullptr))
        throw messages::Error(FileErrorMessage(kCannotRead, path_, LastWindowsErrorAsErrno()));
    return got;
}

void InputFile::seek(std::uint64_t offset) {
    LARGE_INTEGER position{};
    // The system takes a signed offset: one of 2^63 or more turns negative and raises the error
    // below. A position past the end is accepted, and the next read gives 0.
    position.QuadPart = static_cast<LONGLONG>(offset);
    if (!SetFilePointerEx(HandleOf(handle_), position, nullptr, FILE_BEGIN))
        throw messages::Error(FileErrorMessage(kCannotRead, path_, LastWindowsErrorAsErrno()));
}

}  // namespace files
