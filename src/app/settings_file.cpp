#include "app/settings_file.h"

#include <sys/stat.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace app {

namespace {

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

std::runtime_error FileError(const std::string& path, int error) {
    return std::runtime_error(path + ": " + std::strerror(error));
}

bool IsDirectory(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// One line up to CR LF, LF, CR or the end of the file; the line end is consumed.
std::string ReadLine(std::FILE* file, const std::string& path) {
    std::string line;
    for (;;) {
        const int c = std::getc(file);
        if (c == EOF) break;
        if (c == '\n') break;
        if (c == '\r') {
            const int next = std::getc(file);
            if (next != '\n' && next != EOF) std::ungetc(next, file);
            break;
        }
        line.push_back(static_cast<char>(c));
    }
    if (std::ferror(file)) throw FileError(path, errno);
    return line;
}

}  // namespace

std::optional<Settings> ReadSettingsFile(const std::string& path) {
    if (IsDirectory(path)) return std::nullopt;
    File file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) return std::nullopt;
    Settings settings;
    settings.portName = ReadLine(file.get(), path);
    settings.boardName = ReadLine(file.get(), path);
    if (std::fclose(file.release()) != 0) throw FileError(path, errno);
    return settings;
}

void WriteSettingsFile(const std::string& path, const Settings& settings) {
    File file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file) throw FileError(path, errno);
    const std::string text = settings.portName + "\r\n" + settings.boardName + "\r\n";
    if (std::fwrite(text.data(), 1, text.size(), file.get()) != text.size()) {
        throw FileError(path, errno);
    }
    if (std::fclose(file.release()) != 0) throw FileError(path, errno);
}

}  // namespace app
