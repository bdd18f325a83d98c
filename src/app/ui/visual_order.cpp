// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/visual_order.h"

#include <algorithm>

namespace ui {

// Sorts the controls by their top edge, cuts that list into rows, and sorts each row by its left
// edge; ChainFocus() can then link the result pair by pair. Both sorts are stable, so controls at
// equal positions keep the order they were passed in.
std::vector<QWidget*> InVisualOrder(std::vector<QWidget*> controls) {
    std::stable_sort(controls.begin(), controls.end(), [](const QWidget* a, const QWidget* b) {
        return a->geometry().top() < b->geometry().top();
    });
    std::vector<QWidget*> ordered;
    ordered.reserve(controls.size());
    auto rowStart = controls.begin();
    while (rowStart != controls.end()) {
        const QRect first = (*rowStart)->geometry();
        // Each control is measured against the row's first one, not its neighbour, so a row cannot
        // creep downwards. With a first control at top 10, height 40, a field of height 20 has a
        // reach of 10: it joins at top 20 and starts a new row at 21.
        const auto rowEnd = std::find_if(rowStart, controls.end(), [&first](const QWidget* w) {
            const int reach = std::min(first.height(), w->geometry().height()) / 2;
            return w->geometry().top() > first.top() + reach;
        });
        std::vector<QWidget*> row(rowStart, rowEnd);
        std::stable_sort(row.begin(), row.end(), [](const QWidget* a, const QWidget* b) {
            return a->geometry().left() < b->geometry().left();
        });
        ordered.insert(ordered.end(), row.begin(), row.end());
        rowStart = rowEnd;
    }
    return ordered;
}

void ChainFocus(const std::vector<QWidget*>& controls) {
    // Adding to i instead of subtracting from size() keeps an empty list from wrapping around.
    for (std::size_t i = 0; i + 1 < controls.size(); ++i)
        QWidget::setTabOrder(controls[i], controls[i + 1]);
}

}  // namespace ui
