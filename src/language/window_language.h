// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The windows speak the user's language where we have a translation for it: the first of the
// user's languages (QLocale::system(), which reads LANGUAGE, LC_ALL, LC_MESSAGES and LANG)
// that is English or has a translation wins; English is the texts as written, so
// LANGUAGE=en keeps every window English whatever the locale. Texts that go to the board, into
// files or to the terminal are never translated.

#include <QString>
#include <QStringList>

class QCoreApplication;

namespace language {

// The language code ("de") of the translation to load for `uiLanguages` (in the form
// QLocale::uiLanguages() gives: "de-DE", "en", ...), or an empty text for English. `available`
// holds the codes we have translations for.
QString ChosenLanguage(const QStringList& uiLanguages, const QStringList& available);

// The codes of the translations compiled into the executable (":/i18n/kestrum_de.qm": "de").
QStringList AvailableLanguages();

// Installs, for the language ChosenLanguage picks from the system's, our translation and Qt's
// own one for its dialogs (when the system has it). Call it once, after the application is
// made and before the first window. Returns the code of the language installed, or an empty
// text for English.
QString InstallTranslators(QCoreApplication& application);

}  // namespace language
