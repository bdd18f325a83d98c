// SPDX-License-Identifier: GPL-3.0-or-later
// kestrum-xy-zoom-screenshots: drives the real main window against the built-in virtual board
// ("Nano") and saves two plots: an "AD0/1" sweep read back from a file in the XY view (AD1 a
// triangle into an amplifier that clips, AD0 its output: the transfer curve), with the scale;
// then the board's sine of [Sin] on "AD0" triggered at 230, the edge at the trigger point
// zoomed with the wheel and, with Ctrl, on the value axis, the scale and the trigger's marker
// following, and the plot's menu open over it. Run it under a real X server so that
// fonts and density are those of a desktop:
//
//   xvfb-run -a -s "-screen 0 1400x1000x24" build/tests/app/kestrum-xy-zoom-screenshots
//       docs/screenshots 96
//   QT_FONT_DPI=192 xvfb-run -a -s "-screen 0 2000x1600x24"
//       build/tests/app/kestrum-xy-zoom-screenshots docs/screenshots 192
//
// and with LANGUAGE=de LC_ALL=de_DE.UTF-8 for the German pictures (suffix de_96, de_192).
// The second argument only names the files: plot_xy_96.png, plot_value_zoom_96.png,
// plot_zoom_menu_96.png.

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <fstream>
#include <string>

#include "app/screenshot_window.h"
#include "app/ui/geometry.h"
#include "app/ui/plot_canvas.h"
#include "app/ui/plot_export_menu.h"
#include "app/ui/plot_scale.h"
#include "app/ui/plot_viewer.h"
#include "app/ui/trigger_controls.h"
#include "app/window_pictures.h"
#include "lab/plot_geometry.h"
#include "language/window_language.h"

namespace {

// 500 samples 4 ms apart: AD1 a triangle of two periods over the counts, AD0 an amplifier of
// gain 2 around 128 that clips at 20 and 235.
std::string AmplifierSweep() {
    std::string csv = "Time (ms),Index,AD0,AD1\r\n";
    for (int i = 0; i < 500; ++i) {
        const int phase = i % 250;
        const int ad1 = phase < 125 ? phase * 2 : (250 - phase) * 2;
        const int ad0 = std::clamp(128 + 2 * (ad1 - 128), 20, 235);
        csv += std::to_string(i * 4) + ".000," + std::to_string(i) + "," + std::to_string(ad0) +
               "," + std::to_string(ad1) + "\r\n";
    }
    return csv;
}

// The wheel `notches` up at the plot's design point (x, y): with Ctrl it zooms the values,
// without it the time; then the pointer leaves the plot.
void WheelAt(ui::PlotCanvas& canvas, int x, int y, int notches, Qt::KeyboardModifiers modifiers) {
    const double scale = ui::DesignScale(canvas);
    const QPointF at(x * scale, y * scale);
    QWheelEvent wheel(at, canvas.mapToGlobal(at), {}, {0, 120 * notches}, Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&canvas, &wheel);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&canvas, &leave);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    language::InstallTranslators(application);  // the window in the language of LANG
    const std::optional<testing_app::ScreenshotRun> run =
        testing_app::StartScreenshotRun(argc, argv, "kestrum-xy-zoom-screenshots");
    if (!run) return 2;
    const QString name = run->folder + "/plot_%1_" + run->suffix + ".png";
    QTemporaryDir files;
    if (!files.isValid()) return 2;

    bool saved = true;
    {
        testing_app::ScreenshotWindow window(true);
        app::TForm1& form = window.form();
        window.openLabPanel(1500);
        form.Timer2->stop();
        const std::string sweep = files.filePath(QStringLiteral("amplifier.csv")).toStdString();
        std::ofstream(sweep, std::ios::binary) << AmplifierSweep();
        form.OpenSamples(sweep);
        form.plotScale().setShown(true);
        form.XyViewClick(true);
        testing_app::RunFor(300);
        saved &= testing_app::SaveWindowPicture(form, name.arg(QStringLiteral("xy")));
        form.XyViewClick(false);

        form.Button83->click();  // [Sin]
        testing_app::RunFor(300);
        form.Edit10->setText(QStringLiteral("0,2"));
        form.Edit21->setText(QStringLiteral("0"));
        ui::TriggerControls& trigger = form.triggerControls();
        trigger.setOn(true);
        trigger.levelBox().setValue(230);
        form.Button70->click();  // one triggered sweep of "AD0"
        testing_app::RunFor(300);
        // The edge at the trigger point, a tenth into the sweep, zoomed on both axes.
        WheelAt(*form.Panel1Canvas, 100, lab::ValueY(230), 14, Qt::NoModifier);
        WheelAt(*form.Panel1Canvas, 100, lab::ValueY(236), 12, Qt::ControlModifier);
        testing_app::RunFor(300);
        saved &= testing_app::SaveWindowPicture(form, name.arg(QStringLiteral("value_zoom")));

        // The plot's menu with its entries for the XY view and the values' zoom.
        QMenu& menu = form.plotMenu().menu();
        const double scale = ui::DesignScale(*form.Panel1Canvas);
        menu.popup(form.Panel1Canvas->mapToGlobal(
            QPoint(static_cast<int>(420 * scale), static_cast<int>(40 * scale))));
        testing_app::RunFor(200);
        saved &= testing_app::SaveWindowPicture(form, name.arg(QStringLiteral("zoom_menu")));
        menu.close();
    }
    return saved ? 0 : 1;
}
