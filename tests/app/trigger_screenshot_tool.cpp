// SPDX-License-Identifier: GPL-3.0-or-later
// kestrum-trigger-screenshots: drives the real main window against the built-in virtual
// board and saves the plot with the trigger on: the sine of [Sin] triggered on a rising edge
// through 180 with a quarter of the sweep before the trigger point, the level marker at the
// right edge, the trigger's bar and the measurement strip with its pulse and edge figures;
// then a sweep that waits for a level the sine never reaches, with the hint that says so.
// Run it under a real X server so that fonts and density are those of a desktop:
//
//   xvfb-run -a -s "-screen 0 1400x1000x24" build/tests/app/kestrum-trigger-screenshots
//       docs/screenshots 96
//   QT_FONT_DPI=192 xvfb-run -a -s "-screen 0 2000x1600x24"
//       build/tests/app/kestrum-trigger-screenshots docs/screenshots 192
//
// and with LANGUAGE=de LC_ALL=de_DE.UTF-8 for the German pictures (suffix de_96, de_192).
// The second argument only names the files: plot_trigger_96.png, plot_trigger_wait_96.png.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include "app/core_services.h"
#include "app/t_form1.h"
#include "app/ui/hint_label.h"
#include "app/ui/plot_viewer.h"
#include "app/ui/trigger_controls.h"
#include "app/window_pictures.h"
#include "language/window_language.h"

namespace {

using testing_app::RunFor;
using testing_app::SaveWindowPicture;

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    language::InstallTranslators(application);  // the window in the language of LANG
    const std::optional<testing_app::ScreenshotRun> run =
        testing_app::StartScreenshotRun(argc, argv, "kestrum-trigger-screenshots");
    if (!run) return 2;
    const QString name = run->folder + "/plot_trigger%1_" + run->suffix + ".png";

    app::CoreServices services;
    bool saved = true;
    {
        app::TForm1 form;
        form.show();
        form.activateWindow();
        RunFor(500);
        form.MenuItem2->trigger();
        RunFor(1500);
        form.Button83->click();  // [Sin]
        RunFor(300);
        form.Timer2->stop();
        form.Edit10->setText(QStringLiteral("0,2"));
        form.Edit21->setText(QStringLiteral("0"));
        ui::TriggerControls& trigger = form.triggerControls();
        trigger.setOn(true);
        trigger.levelBox().setValue(180);
        trigger.positionBox().setValue(25);
        form.plotViewer().setMeasurementsShown(true);
        form.plotViewer().setPulseMeasurementsShown(true);
        form.Button70->click();  // one triggered sweep of "AD0"
        RunFor(300);
        saved &= SaveWindowPicture(form, name.arg(QString()));

        // A level the sine never rises through: the sweep waits, and says so.
        form.plotViewer().setMeasurementsShown(false);
        trigger.levelBox().setValue(255);
        form.Edit10->setText(QStringLiteral("0,02"));
        QTimer watcher;
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            if (!trigger.waitingHint().isVisible()) return;
            watcher.stop();
            RunFor(300);
            saved &= SaveWindowPicture(form, name.arg(QStringLiteral("_wait")));
            form.EscapeKeyPress();
        });
        watcher.start(20);
        form.Button70->click();
    }
    return saved ? 0 : 1;
}
