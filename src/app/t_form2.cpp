// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/t_form2.h"

#include "app/form_layout.h"
#include "app/ui/geometry.h"

namespace app {

// Makes a plain widget whose name, caption and scaled rectangle come from fixed layout values.
TForm2::TForm2(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Form2"));
    const std::string_view caption = layout::kForm2Caption;
    // The size goes along because a string_view need not end in a zero byte.
    setWindowTitle(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
    setGeometry(ui::ScaledRect(layout::kForm2, ui::DesignScale(*this)));
}

}  // namespace app
