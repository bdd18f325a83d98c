// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The texts that the layers below the window write (std::string, in English, the same texts
// the command line prints) in the window's language, translated where the window shows
// them: in the error report, the output line's tooltip and the lab panel's hint. The layers
// below stay free of Qt and of any language; the window knows their texts as patterns
// (core_text_patterns.h), in which %1, %2... stand for the parts that vary. A text that
// matches a pattern comes out in the pattern's translation, each varying part translated in
// turn where it is a known text itself; a text that matches none is split at its first
// ": ", ". " or "; " and each side translated. Names, numbers and the system's own reasons
// come through as they are, and so do the texts the system fixes ("COM error", "\"0xZZ\" is an
// invalid integer", "File not open"), which match no pattern.

#include <QString>
#include <string_view>

namespace ui {

QString TranslatedCoreText(std::string_view text);

}  // namespace ui
