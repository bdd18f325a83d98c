// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/name_filters.h"

#include <vector>

namespace ui {

namespace {

// Turns a bar-separated filter string into the entries Qt's file dialogs take, and works out the
// extension a saved name gets. Both start from the same split, where descriptions stand at even
// positions and their patterns right after them. The split parts are views into the caller's text,
// while the public functions return strings of their own.
std::vector<std::string_view> SplitAt(char separator, std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // With <=, a trailing separator still yields an empty last part, and empty text yields one
    // empty part. The result thus has at least one element, which FilterExtension's at(0) relies
    // on.
    while (start <= text.size()) {
        const std::size_t found = text.find(separator, start);
        const std::size_t end = found == std::string_view::npos ? text.size() : found;
        parts.push_back(text.substr(start, end - start));
        if (found == std::string_view::npos) break;
        start = found + 1;
    }
    return parts;
}

QString Text(std::string_view bytes) {
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// The patterns of the filterIndex-th filter; empty when there is no such filter.
std::string_view FilterPatterns(std::string_view filter, int filterIndex) {
    const std::vector<std::string_view> parts = SplitAt('|', filter);
    if (filterIndex < 1) return {};
    // Filter 2 has its patterns at position 3. The check above keeps 0 and negative indexes out of
    // the unsigned arithmetic.
    const auto patternAt = static_cast<std::size_t>(filterIndex) * 2 - 1;
    return patternAt < parts.size() ? parts[patternAt] : std::string_view{};
}

bool HasWildcard(std::string_view text) {
    return text.find_first_of("*?[") != std::string_view::npos;
}

// A description that already names the patterns shows as it is: "(*.pbas)" and "*.pbas"
// are not followed by the pattern once more.
QString QtNameFilter(const QString& description, QString patterns) {
    patterns.replace(u';', u' ');
    const QString inParentheses = u'(' + patterns + u')';
    const QString shown = description.trimmed();
    if (shown.endsWith(inParentheses) || shown == patterns) return shown;
    if (shown.isEmpty()) return inParentheses;
    return shown + u' ' + inParentheses;
}

}  // namespace

QStringList QtNameFilters(std::string_view filter) {
    const std::vector<std::string_view> parts = SplitAt('|', filter);
    QStringList filters;
    // A last description without a pattern is dropped: "A|*.a|B" gives one entry.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        filters.append(QtNameFilter(Text(parts[i]), Text(parts[i + 1])));
    }
    return filters;
}

int FilterIndexOf(const QStringList& filters, const QString& nameFilter) {
    // The match is exact, and of equal entries the first one counts.
    const auto position = filters.indexOf(nameFilter);
    return position < 0 ? 1 : static_cast<int>(position) + 1;
}

std::string FilterExtension(std::string_view filter, int filterIndex) {
    const std::string_view firstPattern = SplitAt(';', FilterPatterns(filter, filterIndex)).at(0);
    if (!firstPattern.starts_with("*.")) return {};
    const std::string_view extension = firstPattern.substr(1);
    // "*." leaves just a dot and "*.*" leaves a wildcard, so neither gives an extension.
    if (extension.size() < 2 || HasWildcard(extension)) return {};
    return std::string(extension);
}

std::string WithFilterExtension(std::string_view filter, int filterIndex, const std::string& name) {
    const std::size_t slash = name.rfind('/');
    const std::size_t fileNameStart = slash == std::string::npos ? 0 : slash + 1;
    // The search starts after the last slash, so "dir.v2/mine" still gets an extension. An empty
    // name, or one ending in a slash, comes back unchanged.
    if (fileNameStart >= name.size() || name.find('.', fileNameStart) != std::string::npos) {
        return name;
    }
    return name + FilterExtension(filter, filterIndex);
}

}  // namespace ui
