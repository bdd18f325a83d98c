// SPDX-License-Identifier: GPL-3.0-or-later
// kestrum-overlay-screenshots: drives the real main window against the built-in virtual
// board and saves the plot with everything that can lie over it at once, each in its own
// place: the sine of [Sin] recorded over three sweeps and opened again ("Sweep 1 of 3"),
// the measurement strip, two cursors, a recording that cannot write its file beside one
// that runs (the mark with the write error), the value under the pointer near the top left
// corner, and the same with the hint of a plot waiting for numbers; then a "Bit 0...7" file
// with its bits' names and figures, the cursors, the mark and the pointer; and the plot's
// tooltip, which shows below the plot while the value under the pointer shows. Run it
// under a real X server so that fonts and density are those of a desktop:
//
//   xvfb-run -a -s "-screen 0 1400x1000x24" build/tests/app/kestrum-overlay-screenshots
//       docs/screenshots 96
//   QT_FONT_DPI=192 xvfb-run -a -s "-screen 0 2000x1600x24"
//       build/tests/app/kestrum-overlay-screenshots docs/screenshots 192
//
// and with LANGUAGE=de LC_ALL=de_DE.UTF-8 for the German pictures (suffix de_96, de_192).
// The second argument only names the files: plot_overlays_96.png, plot_overlays_wait_96.png,
// plot_overlays_bits_96.png, plot_overlays_tooltip_96.png.

#include <QApplication>
#include <QDir>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <cstdio>
#include <fstream>
#include <string>

#include "app/screenshot_window.h"
#include "app/scripted_file_dialog.h"
#include "app/t_form1.h"
#include "app/ui/geometry.h"
#include "app/ui/plot_canvas.h"
#include "app/ui/plot_export_menu.h"
#include "app/ui/plot_viewer.h"
#include "app/window_pictures.h"
#include "lab/plot_geometry.h"
#include "language/window_language.h"

namespace {

using testing_app::RunFor;
using testing_app::SaveWindowPicture;

constexpr std::size_t kSweepSamples = 500;

QPoint Real(app::TForm1& form, QPoint design) {
    const double scale = form.Panel1Canvas->scale();
    return {ui::ScaledPixels(design.x(), scale), ui::ScaledPixels(design.y(), scale)};
}

void SendMouse(app::TForm1& form, QEvent::Type type, QPoint design) {
    const QPointF at(Real(form, design));
    const bool press = type == QEvent::MouseButtonPress;
    QMouseEvent event(type, at, form.Panel1Canvas->mapToGlobal(at),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      press ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form.Panel1Canvas, &event);
}

void ClickAtSample(app::TForm1& form, int index) {
    const QPoint at(lab::SweepX(index, lab::kTimedStep, lab::kGridLeft), 200);
    SendMouse(form, QEvent::MouseButtonPress, at);
    SendMouse(form, QEvent::MouseButtonRelease, at);
}

// "AD0" until `sweeps` whole sweeps are kept; Esc then ends the run.
void SweepAd0(app::TForm1& form, int sweeps) {
    int done = 0;
    double lastFirst = -1;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        const lab::LastCycle& kept = form.state().lastCycle;
        if (kept.record().rows.size() != kSweepSamples || kept.firstTimeMillis() == lastFirst)
            return;
        lastFirst = kept.firstTimeMillis();
        if (++done >= sweeps) form.EscapeKeyPress();
    });
    watcher.start(5);
    form.Button70->click();
}

std::string CounterBitsCsv() {
    std::string csv = "Index,Bit 0,Bit 1,Bit 2,Bit 3,Bit 4,Bit 5,Bit 6,Bit 7\r\n";
    for (int i = 0; i < 250; ++i) {
        const int value = (i / 2) % 256;
        csv += std::to_string(i);
        for (int bit = 0; bit < 8; ++bit)
            csv += (value >> bit) & 1 ? ",1" : ",0";
        csv += "\r\n";
    }
    return csv;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    language::InstallTranslators(application);  // the window in the language of LANG
    const std::optional<testing_app::ScreenshotRun> run =
        testing_app::StartScreenshotRun(argc, argv, "kestrum-overlay-screenshots");
    if (!run) return 2;
    const QString name = run->folder + "/plot_overlays%1_" + run->suffix + ".png";
    const std::string three = QDir::current().filePath("sine.csv").toStdString();
    const std::string missing = QDir::current().filePath("no-such-folder/rec.csv").toStdString();
    const std::string readout = QDir::current().filePath("readout.csv").toStdString();

    bool saved = true;
    {
        testing_app::ScreenshotWindow window(true);
        app::TForm1& form = window.form();
        testing_app::ScriptedDialog dialogs;
        form.plotMenu().setDialogRunner(&dialogs);
        window.openLabPanel(1500);
        form.Button83->click();  // [Sin]
        RunFor(300);
        form.Edit10->setText(QStringLiteral("0,2"));
        form.Edit21->setText(QStringLiteral("0,1"));
        dialogs.answers.push_back({true, three, 1});
        form.RecordPlotClick();
        SweepAd0(form, 3);
        form.RecordPlotClick();  // stops it
        dialogs.answers.push_back({true, missing, 1});
        form.RecordPlotClick();
        SweepAd0(form, 1);
        dialogs.answers.push_back({true, readout, 1});
        form.RecordReadoutClick();
        RunFor(800);

        ui::PlotViewer& viewer = form.plotViewer();
        form.OpenSamples(three);
        viewer.setMeasurementsShown(true);
        ClickAtSample(form, 100);
        ClickAtSample(form, 164);
        SendMouse(form, QEvent::MouseMove, {60, 30});
        RunFor(300);
        saved &= SaveWindowPicture(form, name.arg(QString()));

        auto* waiting = form.Panel1->findChild<QLabel*>("PlotWaitHint");
        waiting->show();  // as while a streaming mode waits
        SendMouse(form, QEvent::MouseMove, {451, 200});
        RunFor(300);
        saved &= SaveWindowPicture(form, name.arg(QStringLiteral("_wait")));
        waiting->hide();

        const QString bits = QDir::current().filePath("counter_bits.csv");
        std::ofstream(bits.toStdString(), std::ios::binary) << CounterBitsCsv();
        form.OpenSamples(bits.toStdString());
        viewer.clearCursors();
        const auto clickAtStep = [&](int step) {
            const QPoint at(lab::SweepX(2 * step, lab::kTimedStep, lab::kGridLeft) + 2, 200);
            SendMouse(form, QEvent::MouseButtonPress, at);
            SendMouse(form, QEvent::MouseButtonRelease, at);
        };
        clickAtStep(40);
        clickAtStep(120);
        SendMouse(form, QEvent::MouseMove, {860, 110});
        RunFor(300);
        saved &= SaveWindowPicture(form, name.arg(QStringLiteral("_bits")));

        form.OpenSamples(three);
        viewer.clearCursors();
        const QPoint rest(300, 120);
        SendMouse(form, QEvent::MouseMove, rest);
        const QPoint at = Real(form, rest);
        QHelpEvent help(QEvent::ToolTip, at, form.Panel1Canvas->mapToGlobal(at));
        QApplication::sendEvent(form.Panel1Canvas, &help);
        RunFor(300);
        saved &= SaveWindowPicture(form, name.arg(QStringLiteral("_tooltip")));
        form.finishRecordings();
    }
    return saved ? 0 : 1;
}
