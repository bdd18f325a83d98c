// SPDX-License-Identifier: GPL-3.0-or-later
// The help pictures' words and their translation: every text of a picture that is words or
// a number with a fraction is in the list the translations are made from, and every word of
// the list stands in a picture. Without a translation the pictures are drawn from their own
// bytes; under a German locale (the "/de_DE" run) the listed words are drawn in German and the
// names (pins, signals, boards, Gosub numbers) stay as they are.

#include <gtest/gtest.h>

#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>

#include "app/help_picture_words.h"
#include "app/ui/svg_picture.h"

namespace {

const QStringList kPictures = {":/kestrum/board_pico.svg", ":/kestrum/board_nano.svg",
                               ":/kestrum/board_tiny.svg", ":/kestrum/board_ch32.svg"};

// Texts that are names, the same in every language.
const QSet<QString> kNames = {"Nano",   "Pico", "Tiny",    "Pdir",  "Pout",
                              "Pullup", "Pin",  "Mega328", "Reset", "Tiny3216"};

QStringList TextsOf(const QString& picture) {
    QFile file(picture);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << picture.toStdString();
    static const QRegularExpression text(QStringLiteral("<text\\b[^>]*>([^<]*)</text>"));
    QStringList texts;
    for (const QRegularExpressionMatch& match : text.globalMatch(QString::fromUtf8(file.readAll())))
        texts << match.captured(1);
    return texts;
}

bool IsWords(const QString& text) {
    static const QRegularExpression words(QStringLiteral("[a-z]{2}|[0-9]\\.[0-9]"));
    return text.contains(words) && !kNames.contains(text) && !text.startsWith("Gosub ");
}

QSet<QString> ListedWords() {
    QSet<QString> listed;
    for (const char* words : app::pictures::kPictureWords)
        listed.insert(QString::fromUtf8(words));
    return listed;
}

TEST(PictureWords, EveryTextOfWordsIsListedAndEveryListedOneIsDrawn) {
    const QSet<QString> listed = ListedWords();
    QSet<QString> drawn;
    for (const QString& picture : kPictures) {
        for (const QString& text : TextsOf(picture)) {
            drawn.insert(text);
            if (!IsWords(text)) continue;
            EXPECT_TRUE(listed.contains(text))
                << picture.toStdString() << ": \"" << text.toStdString()
                << "\" is not in app/help_picture_words.h";
        }
    }
    for (const QString& words : listed)
        EXPECT_TRUE(drawn.contains(words)) << "\"" << words.toStdString() << "\" is in no picture";
}

// Without a translation (English, or a language we lack) the pictures are drawn from the very
// bytes of their files.
TEST(PictureWords, StandAsWrittenWithoutATranslation) {
    if (QLocale::system().language() == QLocale::German) GTEST_SKIP() << "drawn in German here";
    for (const QString& picture : kPictures) {
        QFile file(picture);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(ui::TranslatedSvg(picture), file.readAll()) << picture.toStdString();
    }
}

// A text no translation has is copied as the file writes it: its entities are not escaped
// once more (which would draw "&lt;" in place of "<").
TEST(PictureWords, ATextWithoutATranslationKeepsItsEntities) {
    QTemporaryDir folder;
    const QString picture = folder.filePath("entities.svg");
    const QByteArray svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\"><text x=\"1\" y=\"9\">If A&lt;B &amp; "
        "A&gt;0</text><text x=\"1\" y=\"19\">\"P0\"</text></svg>\n";
    QFile file(picture);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(svg);
    file.close();
    EXPECT_EQ(ui::TranslatedSvg(picture), svg);
}

TEST(PictureWords, AreDrawnInGermanUnderAGermanLocale) {
    if (QLocale::system().language() != QLocale::German) GTEST_SKIP() << "drawn in English here";
    const QString nano = QString::fromUtf8(ui::TranslatedSvg(":/kestrum/board_nano.svg"));
    for (const char* german :
         {">eingebaute Unterprogramme des Boards<", ">Pull-up-Widerstände ein<",
          ">3 = 3,9 kHz, 4 = 31 kHz<", ">an D2–D8,<"})
        EXPECT_TRUE(nano.contains(QString::fromUtf8(german))) << german;
    for (const char* kept : {">Pdir<", ">Gosub 240 … 246<", ">AD0<"})
        EXPECT_TRUE(nano.contains(QString::fromUtf8(kept))) << kept;
    EXPECT_FALSE(nano.contains(">built-in subroutines of the board<"));
}

}  // namespace
