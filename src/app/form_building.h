// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What builds the main window from the rows of form_layout.h: a control made from its row at
// its design place and put into the row's member, the rows' handlers connected through the
// handler guard, and the members of a table in the table's order.

#include <QObject>
#include <QPushButton>
#include <array>
#include <cstddef>
#include <string_view>
#include <type_traits>

#include "app/form_layout.h"
#include "app/t_form1.h"
#include "app/ui/handler_guard.h"

class QLineEdit;

namespace ui {
class FittingLabel;
}

namespace app::building {

// Places inside GroupBox1 count from its client area, below the title.
ui::DesignRect InGroupBox1(ui::DesignRect rect);

// "Button<number>" with its caption at `rect` in `parent`.
QPushButton* NewButton(int number, std::string_view caption, ui::DesignRect rect, QWidget* parent,
                       double scale);
// "Edit<number>" with its text at start.
QLineEdit* NewField(const layout::FieldRow& row, ui::DesignRect rect, QWidget* parent,
                    double scale);
// "Label<number>" with its caption, growing into `room` (scaled) from its top-left corner.
ui::FittingLabel* NewLabel(const layout::LabelRow& row, ui::DesignRect rect, int room,
                           QWidget* parent, double scale);

// Each row's button runs the row's click handler, guarded.
template <typename Row, std::size_t N>
void ConnectClicks(TForm1& form, const std::array<Row, N>& rows) {
    for (const Row& row : rows) {
        QObject::connect(form.*row.member, &QPushButton::clicked, &form,
                         ui::Guarded(&form, row.click));
    }
}

// The controls of the rows, in the table's order.
template <typename Row, std::size_t N>
auto Members(const TForm1& form, const std::array<Row, N>& rows) {
    std::array<std::remove_cvref_t<decltype(form.*rows[0].member)>, N> members{};
    for (std::size_t i = 0; i < N; ++i)
        members[i] = form.*rows[i].member;
    return members;
}

}  // namespace app::building
