#include "app/ui/name_filters.h"

#include <vector>

namespace ui {

namespace {

std::vector<QString> SplitAtBars(std::string_view filter) {
    std::vector<QString> parts;
    std::size_t start = 0;
    while (start <= filter.size()) {
        const std::size_t bar = filter.find('|', start);
        const std::size_t end = bar == std::string_view::npos ? filter.size() : bar;
        const std::string_view part = filter.substr(start, end - start);
        parts.push_back(QString::fromUtf8(part.data(), static_cast<qsizetype>(part.size())));
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    return parts;
}

QString QtNameFilter(const QString& description, QString patterns) {
    patterns.replace(u';', u' ');
    const QString inParentheses = u'(' + patterns + u')';
    if (description.trimmed().endsWith(inParentheses)) return description.trimmed();
    if (description.trimmed().isEmpty()) return inParentheses;
    return description.trimmed() + u' ' + inParentheses;
}

}  // namespace

QStringList QtNameFilters(std::string_view filter) {
    const std::vector<QString> parts = SplitAtBars(filter);
    QStringList filters;
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        filters.append(QtNameFilter(parts[i], parts[i + 1]));
    }
    return filters;
}

int FilterIndexOf(const QStringList& filters, const QString& nameFilter) {
    const auto position = filters.indexOf(nameFilter);
    return position < 0 ? 1 : static_cast<int>(position) + 1;
}

}  // namespace ui
