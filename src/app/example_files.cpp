// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/example_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <filesystem>
#include <system_error>

namespace app {

namespace {

namespace fs = std::filesystem;

// Decides whether a path lies in a folder of shipped examples and, if so, moves the proposed save
// name to another folder. Both sides are resolved to absolute paths with links followed before
// they are compared by their parts, and a path that cannot be resolved is only tidied as text.
fs::path Resolved(const std::string& path) {
    std::error_code ignored;
    const fs::path resolved = fs::weakly_canonical(fs::absolute(path, ignored), ignored);
    return resolved.empty() ? fs::path(path).lexically_normal() : resolved;
}

bool Within(const fs::path& file, const fs::path& folder) {
    const fs::path relative = file.lexically_relative(folder);
    // For folder /ex, /ex/a gives "a" and passes; /exam/a gives "../exam/a" and /ex itself gives
    // ".", and both fail. Paths without a common root give an empty result.
    return !relative.empty() && *relative.begin() != ".." && relative != ".";
}

}  // namespace

const std::vector<std::string>& ExampleFolders() {
    // Built at the first call and kept, so the program's folder is asked for once.
    static const std::vector<std::string> folders = {
        KESTRUM_SOURCE_EXAMPLES_DIR, KESTRUM_INSTALLED_EXAMPLES_DIR,
        QDir(QCoreApplication::applicationDirPath())
            .filePath(QStringLiteral(KESTRUM_EXAMPLES_FROM_PROGRAM_DIR))
            .toStdString()};
    return folders;
}

bool IsInExampleFolder(const std::string& path, const std::vector<std::string>& folders) {
    if (path.empty()) return false;
    const fs::path file = Resolved(path);
    for (const std::string& folder : folders) {
        if (!folder.empty() && Within(file, Resolved(folder))) return true;
    }
    return false;
}

std::string DocumentsFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QDir(documents).exists()) return documents.toStdString();
    return QDir::homePath().toStdString();
}

std::string SaveNameOutsideExamples(const std::string& name,
                                    const std::vector<std::string>& folders,
                                    const std::string& documents) {
    if (!IsInExampleFolder(name, folders)) return name;
    // Only the file name is kept; subfolders below the examples are dropped.
    return (fs::path(documents) / fs::path(name).filename()).string();
}

}  // namespace app
