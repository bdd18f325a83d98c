// SPDX-License-Identifier: GPL-3.0-or-later
// kestrum-plot-screenshots: drives the real main window against the built-in virtual board
// and saves the lab panel while a plot runs: a sine loaded with [Sin] and drawn by "AD0",
// and "AD0/1/2" with the PWM outputs moved during the sweep (AD1 and AD2 follow them).
// Each picture is taken once the first sweep is complete; the editor's menu item then ends
// the run. Then what the user reads off a kept sweep: the sine at 0.2 s a column with the
// measurement strip, two cursors a period apart and the value under the pointer; the same
// sweep zoomed; "Port 0...7" on the board's floating pins with each bit's duty cycle; and a
// "Bit 0...7" file (a counter's bits, written here) opened with "Open samples...". Run it under a
// real X server so that fonts and density are those of a desktop:
//
//   xvfb-run -a -s "-screen 0 1400x1000x24" build/tests/app/kestrum-plot-screenshots
//   docs/screenshots QT_FONT_DPI=192 xvfb-run -a -s "-screen 0 1600x1200x24"
//       build/tests/app/kestrum-plot-screenshots docs/screenshots _192
//
// The optional second argument is put before ".png": plot_sine_ad0_192.png.

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <cstdio>
#include <fstream>
#include <functional>

#include <QLineEdit>
#include <QMouseEvent>
#include <QWheelEvent>
#include <string>

#include "app/screenshot_window.h"
#include "app/t_form1.h"
#include "app/ui/plot_canvas.h"
#include "app/ui/plot_viewer.h"
#include "app/window_pictures.h"
#include "lab/plot_geometry.h"
#include "language/window_language.h"

namespace {

using testing_app::RunFor;

constexpr std::size_t kSweepSamples = 500;

bool Save(QWidget& window, const QString& file) {
    const bool saved = window.grab().save(file);
    QTextStream(stdout) << (saved ? "saved " : "could not save ") << file << '\n';
    return saved;
}

// Clicks the plot mode button; once its first sweep is drawn, saves the window and stops the
// run with the editor's menu item. `duringSweep` runs once the sweep has begun.
bool ShootPlot(app::TForm1& form, QPushButton* button, const QString& file,
               const std::function<void()>& duringSweep) {
    bool saved = false;
    bool begun = false;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        const std::size_t drawn = form.state().lastCycle.record().rows.size();
        if (!begun && drawn > 0) {
            begun = true;
            if (duringSweep) duringSweep();
        }
        if (drawn < kSweepSamples) return;
        watcher.stop();
        RunFor(100);  // the last segment painted
        saved = Save(form, file);
        form.MenuItem1->trigger();
    });
    watcher.start(10);
    button->click();  // returns when the run ends
    form.MenuItem2->trigger();
    return saved;
}

// What the mouse sends the plot canvas at design point `at` (the window's scale applied).
void SendMouse(app::TForm1& form, QEvent::Type type, QPoint at) {
    const double scale = form.Panel1Canvas->scale();
    const QPointF point(at.x() * scale, at.y() * scale);
    const bool press = type == QEvent::MouseButtonPress;
    QMouseEvent event(type, point, form.Panel1Canvas->mapToGlobal(point),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      press ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form.Panel1Canvas, &event);
}

void ClickAt(app::TForm1& form, QPoint at) {
    SendMouse(form, QEvent::MouseButtonPress, at);
    SendMouse(form, QEvent::MouseButtonRelease, at);
}

void WheelAt(app::TForm1& form, QPoint at, int notches) {
    const double scale = form.Panel1Canvas->scale();
    const QPointF point(at.x() * scale, at.y() * scale);
    QWheelEvent event(point, form.Panel1Canvas->mapToGlobal(point), {}, {0, 120 * notches},
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(form.Panel1Canvas, &event);
}

QPoint AtSample(int index) {
    return {lab::SweepX(index, lab::kTimedStep, lab::kGridLeft), 200};
}

// One sweep of the mode button's mode (the repeat time 0 ends the run after it).
void OneSweep(app::TForm1& form, QPushButton* button) {
    form.Edit21->setText("0");
    button->click();
    RunFor(200);
}

// The bits of a counter that counts every sample, as "Save samples..." writes "Bit 0...7".
std::string CounterBitsCsv() {
    std::string csv = "Index,Bit 0,Bit 1,Bit 2,Bit 3,Bit 4,Bit 5,Bit 6,Bit 7\r\n";
    for (int i = 0; i < 250; ++i) {
        const int value = (i / 2) % 256;  // a count every second sample
        csv += std::to_string(i);
        for (int bit = 0; bit < 8; ++bit)
            csv += (value >> bit) & 1 ? ",1" : ",0";
        csv += "\r\n";
    }
    return csv;
}

// The readings over a kept sweep.
bool ShootReadings(app::TForm1& form, const QString& folder, const QString& suffix) {
    bool saved = true;
    ui::PlotViewer& viewer = form.plotViewer();
    viewer.setMeasurementsShown(true);
    form.Edit10->setText("0,2");
    RunFor(500);  // the board still plays the sine of the first picture
    OneSweep(form, form.Button70);
    // Two cursors one period (256 ms, 64 samples) apart, and the pointer on a sample.
    ClickAt(form, AtSample(100));
    ClickAt(form, AtSample(164));
    SendMouse(form, QEvent::MouseMove, AtSample(300));
    RunFor(200);
    saved &= Save(form, folder + "/plot_measure_cursors" + suffix + ".png");

    WheelAt(form, AtSample(140), 8);  // about six times
    SendMouse(form, QEvent::MouseMove, AtSample(150));
    RunFor(200);
    saved &= Save(form, folder + "/plot_zoomed" + suffix + ".png");
    viewer.resetView();
    viewer.clearCursors();

    OneSweep(form, form.Button74);  // "Port 0...7": the floating pins count every 10 ms
    SendMouse(form, QEvent::MouseMove, {-10, -10});
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(form.Panel1Canvas, &leave);
    RunFor(200);
    saved &= Save(form, folder + "/plot_port_duty" + suffix + ".png");

    const QString bits = QDir::current().filePath("counter_bits.csv");
    std::ofstream(bits.toStdString(), std::ios::binary) << CounterBitsCsv();
    form.OpenSamples(bits.toStdString());
    RunFor(200);
    saved &= Save(form, folder + "/plot_bits_duty" + suffix + ".png");
    return saved;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    language::InstallTranslators(application);  // the window in the language of LANG
    const std::optional<testing_app::ScreenshotRun> run = testing_app::StartScreenshotRun(
        argc, argv, "kestrum-plot-screenshots", testing_app::Suffix::Optional);
    if (!run) return 2;
    const QString& folder = run->folder;
    const QString& suffix = run->suffix;

    bool saved = true;
    {
        testing_app::ScreenshotWindow window(false);
        app::TForm1& form = window.form();
        window.openLabPanel(1500);  // a readout tick fills the In/Out box

        form.Button83->click();  // [Sin]
        RunFor(300);
        saved &= ShootPlot(form, form.Button70, folder + "/plot_sine_ad0" + suffix + ".png", {});

        // AD1 and AD2 settle at the PWM levels, then move with them during the sweep.
        form.Button76->click();  // readout off: its exchanges would interleave with the samples
        form.ScrollBar1->setValue(60);
        form.ScrollBar2->setValue(180);
        RunFor(500);
        saved &= ShootPlot(form, form.Button73, folder + "/plot_ad012" + suffix + ".png", [&] {
            QTimer::singleShot(600, &form, [&] { form.ScrollBar1->setValue(200); });
            QTimer::singleShot(1200, &form, [&] { form.ScrollBar2->setValue(40); });
        });
        form.Timer2->stop();  // the readings' sweeps run without the readout
        saved &= ShootReadings(form, folder, suffix);
    }
    return saved ? 0 : 1;
}
