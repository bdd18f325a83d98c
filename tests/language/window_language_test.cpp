// SPDX-License-Identifier: GPL-3.0-or-later
// Which translation the user's languages choose: the first language that is English or that
// we have a translation for.

#include "language/window_language.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// Runs a table of preference lists through ChosenLanguage against a fixed list holding only de, so
// those results do not depend on the translations built in, which a second test checks. An empty
// result covers both English and no match.
struct Choice {
    const char* what;
    QStringList uiLanguages;
    const char* chosen;
};

TEST(ChosenLanguage, IsTheFirstLanguageThatIsEnglishOrTranslated) {
    const QStringList available = {"de"};
    // With fr-FR, de-DE the first entry is passed over and the second gives de, while en ahead of
    // de-DE ends the search with an empty result.
    const Choice choices[] = {
        {"German", {"de-DE", "de"}, "de"},
        {"Austrian German", {"de-AT"}, "de"},
        {"German written as a locale name", {"de_DE.UTF-8"}, "de"},
        {"English", {"en-US", "en"}, ""},
        {"English before German (LANGUAGE=en:de)", {"en", "de-DE"}, ""},
        {"a language we lack, then German", {"fr-FR", "de-DE"}, "de"},
        {"only languages we lack", {"fr-FR", "nl"}, ""},
        {"the C locale", {"C"}, ""},
        {"nothing", {}, ""},
    };
    for (const Choice& choice : choices)
        EXPECT_EQ(language::ChosenLanguage(choice.uiLanguages, available), choice.chosen)
            << choice.what;
}

TEST(AvailableLanguages, HoldTheTranslationsCompiledIn) {
    EXPECT_TRUE(language::AvailableLanguages().contains("de"));
    EXPECT_FALSE(language::AvailableLanguages().contains("en"));
}

}  // namespace
