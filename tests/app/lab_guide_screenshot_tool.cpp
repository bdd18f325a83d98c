// SPDX-License-Identifier: GPL-3.0-or-later
// kestrum-lab-screenshots: drives the real main window against the built-in virtual board and
// saves what the lab panel tells a newcomer: the tooltip of "Plotter", the hint over the plot
// while "Plotter" waits for a board that prints nothing (Esc then stops it), "Port 0...7"
// with its traces named P0 to P7 (the low pins set, the high ones floating, so they count),
// and the error report for a samples file that Open samples... cannot read. The window speaks
// the language of the locale, so under LANG=de_DE.UTF-8 the pictures show it in German.
// Run it under a real X server so that fonts and density are those of a desktop:
//
//   xvfb-run -a -s "-screen 0 1400x1000x24" build/tests/app/kestrum-lab-screenshots
//       docs/screenshots 96
//   QT_FONT_DPI=192 xvfb-run -a -s "-screen 0 1600x1200x24"
//       build/tests/app/kestrum-lab-screenshots docs/screenshots 192
//
// The second argument only names the files: lab_tooltip_96.png, lab_plotter_waiting_96.png,
// lab_bit_traces_96.png, error_report_96.png.

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <cstdio>
#include <fstream>

#include "app/screenshot_window.h"
#include "app/t_form1.h"
#include "app/ui/handler_guard.h"
#include "app/window_pictures.h"
#include "language/window_language.h"

namespace {

using testing_app::RunFor;
using testing_app::SaveWindowPicture;

// The tooltip a user sees when the pointer rests on `control`. A tip hides 300 ms after the
// next Leave event, and the X server may send one as the tip appears, so the window settles
// first and the tip is pictured at once.
bool SaveToolTip(app::TForm1& form, QWidget& control, const QString& file) {
    RunFor(300);
    const QPoint below(control.width() / 2, control.height());
    QToolTip::showText(control.mapToGlobal(below), control.toolTip(), &control);
    const bool saved = QToolTip::isVisible() && testing_app::GrabWithPopups(form).save(file);
    std::printf("%s %s\n", saved ? "saved" : "could not save", qPrintable(file));
    QToolTip::hideText();
    return saved;
}

// "Plotter" with nothing printed: the picture while it waits, then Esc ends the run (the
// lab panel's menu item, should the key not arrive).
bool SavePlotterWaiting(app::TForm1& form, const QString& file) {
    bool saved = false;
    QTimer::singleShot(800, &form, [&] {
        saved = SaveWindowPicture(form, file);
        QTest::keyClick(&form, Qt::Key_Escape);
    });
    QTimer fallback;
    fallback.setSingleShot(true);
    QObject::connect(&fallback, &QTimer::timeout, [&] { form.MenuItem2->trigger(); });
    fallback.start(5000);
    form.Edit21->setText(QStringLiteral("0"));
    form.Button66->click();  // returns when the run ends
    if (fallback.isActive()) std::printf("Esc ended the plot\n");
    return saved;
}

void Set(QLineEdit* field, QPushButton* setter, const char* value) {
    field->setText(QString::fromLatin1(value));
    setter->click();
}

// Pins P0 and P1 outputs (1 and 0), P2 and P3 pulled up, P4 to P7 floating: the board's
// floating inputs count, so their traces are square waves of 16, 32, 64 and 128 counts.
// One sweep of 500 samples, one every 20 ms.
bool SaveBitTraces(app::TForm1& form, const QString& file) {
    Set(form.Edit16, form.Button87, "3");   // Pdir
    Set(form.Edit15, form.Button86, "1");   // Pout
    Set(form.Edit17, form.Button88, "12");  // Pullup
    form.Edit21->setText(QStringLiteral("0"));
    form.Edit10->setText(QStringLiteral("1"));
    form.Button74->click();  // returns after the sweep
    return SaveWindowPicture(form, file);
}

// The error report over the window, as the screen shows the two: a samples file whose header
// is not one that Save samples... writes.
bool SaveErrorReport(app::TForm1& form, const QString& file) {
    std::ofstream("readings.csv", std::ios::binary) << "Volts;Seconds\r\n1,5;0,1\r\n";
    bool saved = false;
    QTimer::singleShot(800, &form, [&] {
        auto* report = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (report == nullptr) return;
        QPixmap picture = testing_app::GrabWithPopups(form);
        QPainter painter(&picture);
        painter.drawPixmap(report->mapToGlobal(QPoint(0, 0)) - form.mapToGlobal(QPoint(0, 0)),
                           report->grab());
        painter.end();
        saved = picture.save(file);
        std::printf("%s %s\n", saved ? "saved" : "could not save", qPrintable(file));
        report->done(QMessageBox::Ok);
    });
    ui::RunGuarded([&] { form.OpenSamples("readings.csv"); });  // returns when the report closes
    return saved;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    language::InstallTranslators(application);
    const std::optional<testing_app::ScreenshotRun> run =
        testing_app::StartScreenshotRun(argc, argv, "kestrum-lab-screenshots");
    if (!run) return 2;
    const QString& folder = run->folder;
    const QString& suffix = run->suffix;

    bool saved = true;
    {
        testing_app::ScreenshotWindow window(true);
        app::TForm1& form = window.form();
        window.openLabPanel(1500);  // a readout tick fills the In/Out box
        saved &= SaveToolTip(form, *form.Button66, folder + "/lab_tooltip_" + suffix + ".png");
        saved &= SavePlotterWaiting(form, folder + "/lab_plotter_waiting_" + suffix + ".png");
        saved &= SaveBitTraces(form, folder + "/lab_bit_traces_" + suffix + ".png");
        saved &= SaveErrorReport(form, folder + "/error_report_" + suffix + ".png");
    }
    return saved ? 0 : 1;
}
