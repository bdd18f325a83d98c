// kestrum-plot-screenshots: drives the real main window against the built-in virtual board
// and saves the lab panel while a plot runs: a sine loaded with [Sin] and drawn by "AD0",
// and "AD0/1/2" with the PWM outputs moved during the sweep (AD1 and AD2 follow them).
// Each picture is taken once the first sweep is complete; the editor's menu item then ends
// the run. Run it under a real X server so that fonts and density are those of a desktop:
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

#include "app/core_services.h"
#include "app/t_form1.h"

namespace {

constexpr std::size_t kSweepSamples = 500;

// Lets the window run for a while: paints, readout ticks, the board's answers.
void RunFor(int millis) {
    QElapsedTimer elapsed;
    elapsed.start();
    while (elapsed.elapsed() < millis)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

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

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: kestrum-plot-screenshots <folder> [<name suffix>]\n");
        return 2;
    }
    const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    const QString suffix = argc == 3 ? QString::fromLocal8Bit(argv[2]) : QString();
    QTemporaryDir workDir;
    if (!workDir.isValid() || !QDir::setCurrent(workDir.path())) return 1;
    std::ofstream("Kestrum.ini", std::ios::binary) << "SIM:\r\nNano\r\n";

    app::CoreServices services;
    bool saved = true;
    {
        app::TForm1 form;
        form.show();
        RunFor(500);
        form.MenuItem2->trigger();
        RunFor(1500);  // a readout tick fills the In/Out box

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
        form.Timer2->stop();
    }
    return saved ? 0 : 1;
}
