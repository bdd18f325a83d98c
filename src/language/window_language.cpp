// SPDX-License-Identifier: GPL-3.0-or-later
#include "language/window_language.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace language {
namespace {

// Where qt_add_translations puts the compiled translations among the resources.
const QString kTranslationFolder = QStringLiteral(":/i18n");
const QString kOurPrefix = QStringLiteral("kestrum_");
const QString kQtPrefix = QStringLiteral("qtbase_");
const QString kEnglish = QStringLiteral("en");

// "de-DE", "de_DE.UTF-8" and "de" all speak "de".
QString LanguageCode(const QString& uiLanguage) {
    QString code = uiLanguage.section(u'-', 0, 0).section(u'_', 0, 0).section(u'.', 0, 0);
    return code.toLower();
}

bool Load(QCoreApplication& application, const QString& file, const QString& folder) {
    auto* translator = new QTranslator(&application);
    if (!translator->load(file, folder)) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

}  // namespace

QString ChosenLanguage(const QStringList& uiLanguages, const QStringList& available) {
    for (const QString& uiLanguage : uiLanguages) {
        const QString code = LanguageCode(uiLanguage);
        if (code == kEnglish || code == QStringLiteral("c")) return {};
        if (available.contains(code)) return code;
    }
    return {};
}

QStringList AvailableLanguages() {
    QStringList codes;
    const QStringList files =
        QDir(kTranslationFolder).entryList({kOurPrefix + QStringLiteral("*.qm")}, QDir::Files);
    for (const QString& file : files)
        codes << file.mid(kOurPrefix.size()).section(u'.', 0, 0);
    return codes;
}

QString InstallTranslators(QCoreApplication& application) {
    const QString code = ChosenLanguage(QLocale::system().uiLanguages(), AvailableLanguages());
    if (code.isEmpty()) return {};
    if (!Load(application, kOurPrefix + code, kTranslationFolder)) return {};
    // Qt's own texts (the buttons of a message box, the file dialog): Debian ships them in
    // qt6-translations-l10n; without it those stay English.
    Load(application, kQtPrefix + code, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    return code;
}

}  // namespace language
