#pragma once
// File-type filters are written as "description|pattern|description|pattern..." and chosen
// by a 1-based filter index. Qt's file dialogs take "description (patterns)" entries.

#include <QString>
#include <QStringList>
#include <string_view>

namespace ui {

QStringList QtNameFilters(std::string_view filter);

// The 1-based index of nameFilter among filters; 1 when it is not among them.
int FilterIndexOf(const QStringList& filters, const QString& nameFilter);

}  // namespace ui
