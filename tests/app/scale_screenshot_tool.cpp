// SPDX-License-Identifier: GPL-3.0-or-later
// kestrum-scale-screenshots: drives the real main window against the built-in virtual board
// ("Nano") and saves the plot with its scale: the sine of [Sin] on "AD0/1" in volts against
// the 1.1 V reference, with the measurement strip; then the same board on its VDD reference,
// whose voltage the program cannot know, so the scale stays in counts and says why, with the
// trigger's bar under it. Run it under a real X server so that fonts and density are those of
// a desktop:
//
//   xvfb-run -a -s "-screen 0 1400x1000x24" build/tests/app/kestrum-scale-screenshots
//       docs/screenshots 96
//   QT_FONT_DPI=192 xvfb-run -a -s "-screen 0 2000x1600x24"
//       build/tests/app/kestrum-scale-screenshots docs/screenshots 192
//
// and with LANGUAGE=de LC_ALL=de_DE.UTF-8 for the German pictures (suffix de_96, de_192).
// The second argument only names the files: plot_scale_volts_96.png, plot_scale_counts_96.png.

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>

#include "app/screenshot_window.h"
#include "app/ui/plot_scale.h"
#include "app/ui/plot_viewer.h"
#include "app/ui/trigger_controls.h"
#include "app/window_pictures.h"
#include "language/window_language.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    language::InstallTranslators(application);  // the window in the language of LANG
    const std::optional<testing_app::ScreenshotRun> run =
        testing_app::StartScreenshotRun(argc, argv, "kestrum-scale-screenshots");
    if (!run) return 2;
    const QString name = run->folder + "/plot_scale_%1_" + run->suffix + ".png";

    bool saved = true;
    {
        testing_app::ScreenshotWindow window(true);
        app::TForm1& form = window.form();
        window.openLabPanel(1500);
        form.Button83->click();  // [Sin]
        testing_app::RunFor(300);
        form.Timer2->stop();
        form.Edit10->setText(QStringLiteral("0,2"));
        form.Edit21->setText(QStringLiteral("0"));
        form.ScrollBar3->setValue(0);  // the Nano's 1.1 V reference
        form.plotScale().setShown(true);
        form.plotScale().setVoltsAsked(true);
        form.plotViewer().setMeasurementsShown(true);
        form.Button72->click();  // one sweep of "AD0/1"
        testing_app::RunFor(300);
        saved &= testing_app::SaveWindowPicture(form, name.arg(QStringLiteral("volts")));

        form.ScrollBar3->setValue(2);  // VDD: no known voltage
        form.plotViewer().setMeasurementsShown(false);
        ui::TriggerControls& trigger = form.triggerControls();
        trigger.setOn(true);
        trigger.levelBox().setValue(128);
        form.Button70->click();  // one triggered sweep of "AD0"
        testing_app::RunFor(300);
        saved &= testing_app::SaveWindowPicture(form, name.arg(QStringLiteral("counts")));
    }
    return saved ? 0 : 1;
}
