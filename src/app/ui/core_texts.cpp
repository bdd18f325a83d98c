// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/core_texts.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>
#include <optional>
#include <vector>

#include "app/ui/core_text_patterns.h"
#include "app/ui/widget_text.h"

namespace ui {
namespace {

constexpr const char* kContext = "ui::CoreTexts";
// How deep varying parts and split sides are translated in turn: the deepest text known
// (a port that went away, with the reason the system gave) nests three deep.
constexpr int kDeepest = 4;
constexpr std::array<QStringView, 3> kSeparators = {u": ", u". ", u"; "};

struct Pattern {
    const char* source;
    QRegularExpression expression;  // the pattern with a group for each %n, in their order
};

QRegularExpression ExpressionOf(const QString& pattern) {
    static const QRegularExpression placeholder(QStringLiteral("%[1-9]"));
    QString expression;
    qsizetype literalStart = 0;
    for (const QRegularExpressionMatch& match : placeholder.globalMatch(pattern)) {
        expression += QRegularExpression::escape(
            pattern.mid(literalStart, match.capturedStart() - literalStart));
        expression += QStringLiteral("(.*?)");
        literalStart = match.capturedEnd();
    }
    expression += QRegularExpression::escape(pattern.mid(literalStart));
    return QRegularExpression(QRegularExpression::anchoredPattern(expression),
                              QRegularExpression::DotMatchesEverythingOption);
}

const std::vector<Pattern>& Patterns() {
    static const std::vector<Pattern> patterns = [] {
        std::vector<Pattern> made;
        for (const char* source : core_texts::kPatterns)
            made.push_back({source, ExpressionOf(QString::fromUtf8(source))});
        return made;
    }();
    return patterns;
}

// The pattern's translation with its varying parts; QString::arg with several arguments
// does not read a part's own "%1" as a place for the next one.
QString Filled(const QString& translation, const QStringList& parts) {
    switch (parts.size()) {
        case 0:
            return translation;
        case 1:
            return translation.arg(parts[0]);
        case 2:
            return translation.arg(parts[0], parts[1]);
        default:
            return translation.arg(parts[0], parts[1], parts[2]);
    }
}

std::optional<QString> Translated(const QString& text, int depth);

QString PartTranslated(const QString& part, int depth) {
    return Translated(part, depth + 1).value_or(part);
}

std::optional<QString> ByPattern(const QString& text, int depth) {
    for (const Pattern& pattern : Patterns()) {
        const QRegularExpressionMatch match = pattern.expression.match(text);
        if (!match.hasMatch()) continue;
        QStringList parts;
        for (int group = 1; group <= match.lastCapturedIndex(); ++group)
            parts << PartTranslated(match.captured(group), depth);
        return Filled(QCoreApplication::translate(kContext, pattern.source), parts);
    }
    return std::nullopt;
}

// The first split, at a separator, of which one side is a known text.
std::optional<QString> BySplitting(const QString& text, int depth) {
    for (qsizetype at = 0; at < text.size(); ++at) {
        for (QStringView separator : kSeparators) {
            if (!QStringView(text).mid(at).startsWith(separator)) continue;
            const QString left = text.left(at);
            const QString right = text.mid(at + separator.size());
            const std::optional<QString> leftShown = Translated(left, depth + 1);
            const std::optional<QString> rightShown = Translated(right, depth + 1);
            if (leftShown || rightShown) {
                return leftShown.value_or(left) + separator.toString() + rightShown.value_or(right);
            }
        }
    }
    return std::nullopt;
}

std::optional<QString> Translated(const QString& text, int depth) {
    if (depth > kDeepest || text.isEmpty()) return std::nullopt;
    if (std::optional<QString> shown = ByPattern(text, depth)) return shown;
    return BySplitting(text, depth);
}

}  // namespace

QString TranslatedCoreText(std::string_view text) {
    const QString written = Utf8Text(text);
    return Translated(written, 0).value_or(written);
}

}  // namespace ui
