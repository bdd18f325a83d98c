// SPDX-License-Identifier: GPL-3.0-or-later
// Windows: the faces in fonts\ beside the executable join the application's fonts, and DejaVu
// Sans, once among them, is the windows' font at the system's point size.
#include <QApplication>
#include <QDir>
#include <QFont>
#include <QFontDatabase>

#include "app/packaged_fonts.h"

namespace app {
namespace {

constexpr auto kWindowFamily = "DejaVu Sans";

}  // namespace

void UsePackagedFonts() {
    const QDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"));
    bool windowFamilyLoaded = false;
    for (const QString& name : folder.entryList({QStringLiteral("*.ttf")}, QDir::Files)) {
        const int id = QFontDatabase::addApplicationFont(folder.filePath(name));
        if (id >= 0 && QFontDatabase::applicationFontFamilies(id).contains(kWindowFamily))
            windowFamilyLoaded = true;
    }
    if (!windowFamilyLoaded) return;
    QFont font = QApplication::font();
    font.setFamilies({QString::fromLatin1(kWindowFamily)});
    QApplication::setFont(font);
}

}  // namespace app
