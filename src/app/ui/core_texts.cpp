// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/core_texts.h"

#include <QCoreApplication>
#include <string>
#include <vector>

#include "app/ui/widget_text.h"

namespace ui {
namespace {

// The message in the window's language as UTF-8 bytes, whose arguments are filled in as the
// core fills them.
std::string TranslatedBytes(const messages::Message& message) {
    const messages::Pattern* pattern = message.pattern();
    if (pattern == nullptr) return {};
    std::vector<std::string> parts;
    parts.reserve(message.arguments().size());
    for (const messages::Message::Argument& argument : message.arguments()) {
        const messages::Message* inner = argument.message();
        parts.push_back(inner != nullptr ? TranslatedBytes(*inner) : argument.words());
    }
    const std::string translation =
        pattern->translated()
            ? QCoreApplication::translate(pattern->context(), pattern->text()).toStdString()
            : std::string(pattern->text());
    return messages::Filled(translation, parts);
}

}  // namespace

QString TranslatedMessage(const messages::Message& message) {
    return Utf8Text(TranslatedBytes(message));
}

}  // namespace ui
