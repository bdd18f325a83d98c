#include "app/ui/geometry.h"

#include <QWidget>
#include <cmath>

namespace ui {

double DesignScale(const QWidget& widget) {
    const int dotsPerInch = widget.logicalDpiX();
    return dotsPerInch > 0 ? dotsPerInch / kDesignDotsPerInch : 1.0;
}

int ScaledPixels(int designPixels, double scale) {
    return static_cast<int>(std::lround(designPixels * scale));
}

QRect ScaledRect(const DesignRect& rect, double scale) {
    return {ScaledPixels(rect.left, scale), ScaledPixels(rect.top, scale),
            ScaledPixels(rect.width, scale), ScaledPixels(rect.height, scale)};
}

QSize ScaledSize(int designWidth, int designHeight, double scale) {
    return {ScaledPixels(designWidth, scale), ScaledPixels(designHeight, scale)};
}

void PlaceAt(QWidget& control, const DesignRect& rect, double scale) {
    control.setGeometry(ScaledRect(rect, scale));
}

}  // namespace ui
