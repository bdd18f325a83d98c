// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// File-type filters are written as "description|pattern|description|pattern..." and chosen
// by a 1-based filter index. Qt's file dialogs take "description (patterns)" entries.

#include <QString>
#include <QStringList>
#include <string>
#include <string_view>

namespace ui {

QStringList QtNameFilters(std::string_view filter);

// The 1-based index of nameFilter among filters; 1 when it is not among them.
int FilterIndexOf(const QStringList& filters, const QString& nameFilter);

// The extension a file of the filterIndex-th filter gets, from its first pattern: ".pbas"
// for "*.pbas", nothing for "*", for a pattern with more wildcards, or for no such filter.
std::string FilterExtension(std::string_view filter, int filterIndex);

// The name a Save writes: `name` with the filter's extension added when the file name
// (after the last '/') has no dot in it; a name with a dot is kept as typed.
std::string WithFilterExtension(std::string_view filter, int filterIndex, const std::string& name);

}  // namespace ui
