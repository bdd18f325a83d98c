// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/plain_group_box_style.h"

#include <QPainter>
#include <QStyleOption>
#include <algorithm>

namespace ui {

namespace {

constexpr int kTitleGap = 3;  // pixels between the title and the frame's top line

}  // namespace

void PlainGroupBoxStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                       QPainter* painter, const QWidget* widget) const {
    if (element != PE_FrameGroupBox) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // The frame starts below the title, as the platform style's own does.
    const int titleHeight = std::max(pixelMetric(PM_ExclusiveIndicatorHeight, option, widget),
                                     option->fontMetrics.height()) +
                            kTitleGap;
    painter->save();
    painter->setPen(option->palette.color(QPalette::Mid));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(option->rect.adjusted(0, titleHeight, -1, -1));
    painter->restore();
}

}  // namespace ui
