// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/panel_paper.h"

#include <QApplication>
#include <QEvent>

namespace ui {
namespace {

// Below this lightness (0 to 255) a window colour counts as dark.
constexpr int kDarkBelow = 128;
// The quiet grey that hints have on white.
const QColor kQuietOnWhite(0x60, 0x60, 0x60);
// How far a quiet text on a dark paper moves from the window text towards the paper.
constexpr double kQuietDimming = 0.3;

QColor Mix(const QColor& from, const QColor& to, double share) {
    const auto mix = [share](int a, int b) { return static_cast<int>(a + (b - a) * share + 0.5); };
    return {mix(from.red(), to.red()), mix(from.green(), to.green()), mix(from.blue(), to.blue())};
}

// Sets the paper on the widget's own palette; the other roles keep following the
// application's palette. A paper already in place is left alone, so the palette change it
// causes ends here.
void ApplyPaper(QWidget& widget) {
    const QColor paper = PaperColour(QApplication::palette(&widget));
    QPalette own = widget.palette();
    if (own.isBrushSet(QPalette::Active, QPalette::Window) && own.color(QPalette::Window) == paper)
        return;
    own.setColor(QPalette::Window, paper);
    widget.setPalette(own);
}

class PaperFollower : public QObject {
  public:
    explicit PaperFollower(QWidget& widget) : QObject(&widget), widget_(widget) {
        widget.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A new application palette reaches the widget as a change of its own palette.
        if (watched == &widget_ && event->type() == QEvent::PaletteChange) ApplyPaper(widget_);
        return false;
    }

  private:
    QWidget& widget_;
};

}  // namespace

bool IsDarkPalette(const QPalette& palette) {
    return palette.color(QPalette::Window).lightness() < kDarkBelow;
}

QColor PaperColour(const QPalette& palette) {
    return IsDarkPalette(palette) ? palette.color(QPalette::Window) : QColor(Qt::white);
}

QColor QuietTextColour(const QPalette& palette) {
    if (!IsDarkPalette(palette)) return kQuietOnWhite;
    return Mix(palette.color(QPalette::WindowText), palette.color(QPalette::Window), kQuietDimming);
}

void UsePanelPaper(QWidget& widget) {
    ApplyPaper(widget);
    widget.setAutoFillBackground(true);
    new PaperFollower(widget);
}

}  // namespace ui
