// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The platform style tints a group box's inside; a box that has a colour of its own (the
// lab panel's white "In/Out") draws its frame as a plain line with this style instead, so
// its own background shows. Set it on the box only: children keep the application's style.

#include <QProxyStyle>

namespace ui {

class PlainGroupBoxStyle : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};

}  // namespace ui
