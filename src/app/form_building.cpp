// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/form_building.h"

#include <QLineEdit>

#include "app/ui/fitting_label.h"
#include "app/ui/geometry.h"
#include "app/ui/lab_controls.h"
#include "app/ui/widget_text.h"

namespace app::building {

// Only the origin moves, and the sum is still in design pixels: the result has to go through
// PlaceAt to be scaled, and must not have been scaled before.
ui::DesignRect InGroupBox1(ui::DesignRect rect) {
    return {rect.left + layout::kGroupBox1ClientLeft, rect.top + layout::kGroupBox1ClientTop,
            rect.width, rect.height};
}

QPushButton* NewButton(int number, std::string_view caption, ui::DesignRect rect, QWidget* parent,
                       double scale) {
    auto* button = new QPushButton(ui::Utf8Text(caption), parent);
    // Other code finds controls by this object name, for instance KeepSetterButtonsOverTheirFields
    // with findChild. A control whose name differs is skipped there without any error.
    button->setObjectName(ui::NumberedName("Button", number));
    ui::PlaceAt(*button, rect, scale);
    return button;
}

QLineEdit* NewField(const layout::FieldRow& row, ui::DesignRect rect, QWidget* parent,
                    double scale) {
    auto* field = new QLineEdit(ui::Utf8Text(row.startText), parent);
    field->setObjectName(ui::NumberedName("Edit", row.number));
    ui::PlaceAt(*field, rect, scale);
    return field;
}

ui::FittingLabel* NewLabel(const layout::LabelRow& row, ui::DesignRect rect, int room,
                           QWidget* parent, double scale) {
    auto* label = new ui::FittingLabel(parent);
    label->setObjectName(ui::NumberedName("Label", row.number));
    ui::PlaceAt(*label, rect, scale);
    // `room` arrives in design pixels and is scaled here by the same factor as `rect`, so callers
    // pass it unscaled.
    label->setRoom(ui::ScaledPixels(room, scale));
    ui::LabelCaption(*label).setText(row.caption);
    return label;
}

}  // namespace app::building
