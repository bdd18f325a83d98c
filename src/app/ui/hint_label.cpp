#include "app/ui/hint_label.h"

#include "app/ui/geometry.h"

namespace ui {
namespace {

// Design pixels around a boxed hint's text, and its edge's roundness.
constexpr int kBoxPaddingX = 12;
constexpr int kBoxPaddingY = 6;
constexpr int kBoxCornerRadius = 4;

QString StyleOf(HintLabel::Look look, double scale) {
    if (look == HintLabel::Look::Plain) return QStringLiteral("color: #606060;");
    return QStringLiteral(
               "color: #404040; background: #f4f4f4; border: 1px solid #a8a8a8; "
               "border-radius: %1px; padding: %2px %3px;")
        .arg(ScaledPixels(kBoxCornerRadius, scale))
        .arg(ScaledPixels(kBoxPaddingY, scale))
        .arg(ScaledPixels(kBoxPaddingX, scale));
}

}  // namespace

HintLabel::HintLabel(const QString& text, Look look, double scale, QWidget* parent)
    : QLabel(text, parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setStyleSheet(StyleOf(look, scale));
    QFont quiet = font();
    quiet.setItalic(true);
    setFont(quiet);
    adjustSize();
    hide();
}

void HintLabel::centreAt(QPoint centre) {
    move(centre - QPoint(width() / 2, height() / 2));
}

void HintLabel::placeTopRightAt(QPoint topRight) {
    move(topRight - QPoint(width(), 0));
}

}  // namespace ui
