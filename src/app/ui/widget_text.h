// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one place where the core's byte texts (UTF-8) become the texts widgets show, and
// where designer names with a number are made.

#include <QString>
#include <string_view>

namespace ui {

inline QString Utf8Text(std::string_view bytes) {
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// "Button" and 66 give "Button66".
inline QString NumberedName(const char* prefix, int number) {
    return QString::fromLatin1(prefix) + QString::number(number);
}

}  // namespace ui
