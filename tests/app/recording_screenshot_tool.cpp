// SPDX-License-Identifier: GPL-3.0-or-later
// kestrum-recording-screenshots: drives the real main window against the built-in virtual
// board and saves a recording under way: the readout recorded for a few ticks, then the sine
// of [Sin] drawn by "AD0" and recorded too (the readout rests meanwhile) (the red mark, the rows
// and the file sizes over the plot's top right corner), the plot's right-click menu meanwhile with
// its "Stop recording", and the recording opened again with "Open samples...", its second sweep
// shown. Run it under a real X server so that fonts and density are those of a desktop:
//
//   xvfb-run -a -s "-screen 0 1400x1000x24" build/tests/app/kestrum-recording-screenshots
//       docs/screenshots 96
//   QT_FONT_DPI=192 xvfb-run -a -s "-screen 0 1600x1200x24"
//       build/tests/app/kestrum-recording-screenshots docs/screenshots 192
//
// The second argument only names the files: recording_plot_96.png, recording_menu_96.png,
// recording_replay_96.png.

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <string>

#include "app/screenshot_window.h"
#include "app/scripted_file_dialog.h"
#include "app/t_form1.h"
#include "app/ui/plot_canvas.h"
#include "app/ui/plot_export_menu.h"
#include "app/window_pictures.h"
#include "language/window_language.h"

namespace {

using testing_app::RunFor;
using testing_app::SaveWindowPicture;

constexpr std::size_t kSweepSamples = 500;

// The entry whose text is `text` in the window's language.
QAction* Entry(QMenu& menu, const char* text) {
    const QString shown = app::TForm1::tr(text);
    for (QAction* action : menu.actions())
        if (action->text() == shown) return action;
    std::fprintf(stderr, "no entry %s\n", shown.toLocal8Bit().constData());
    return nullptr;
}

// "AD0" repeating while it records; in its third sweep, half drawn, the window is saved and
// then again with the plot's menu open. Esc then ends the run.
bool ShootRecording(app::TForm1& form, const QString& folder, const QString& suffix) {
    bool saved = false;
    int sweeps = 0;
    double lastFirst = -1;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        const lab::LastCycle& kept = form.state().lastCycle;
        const std::size_t drawn = kept.record().rows.size();
        if (drawn == kSweepSamples && kept.firstTimeMillis() != lastFirst) {
            lastFirst = kept.firstTimeMillis();
            ++sweeps;
        }
        if (sweeps < 2 || drawn < kSweepSamples / 2 || drawn == kSweepSamples) return;
        watcher.stop();
        RunFor(300);  // the indicator's next refresh
        saved = SaveWindowPicture(form, folder + "/recording_plot_" + suffix + ".png");
        QMenu& menu = form.plotMenu().menu();
        const QPoint at(form.Panel1Canvas->width() * 3 / 4, form.Panel1Canvas->height() / 3);
        menu.popup(form.Panel1Canvas->mapToGlobal(at));
        saved &= SaveWindowPicture(form, folder + "/recording_menu_" + suffix + ".png");
        menu.close();
        form.EscapeKeyPress();
    });
    watcher.start(5);
    form.Button70->click();  // returns when the run ends
    return saved;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    language::InstallTranslators(application);  // the window in the language of LANG
    const std::optional<testing_app::ScreenshotRun> run =
        testing_app::StartScreenshotRun(argc, argv, "kestrum-recording-screenshots");
    if (!run) return 2;
    const QString& folder = run->folder;
    const QString& suffix = run->suffix;
    const std::string plotFile = QDir::current().filePath("sine.csv").toStdString();
    const std::string readoutFile = QDir::current().filePath("readout.csv").toStdString();

    bool saved = true;
    {
        testing_app::ScreenshotWindow window(true);
        app::TForm1& form = window.form();
        testing_app::ScriptedDialog dialogs;
        form.plotMenu().setDialogRunner(&dialogs);
        window.openLabPanel(1500);  // a readout tick fills the In/Out box
        form.Button83->click();     // [Sin]
        form.Button75->click();     // On: [Sin] switched the readout off
        RunFor(500);
        form.Edit10->setText(QStringLiteral("0,1"));
        form.Edit21->setText(QStringLiteral("0,2"));
        dialogs.answers.push_back({true, readoutFile, 1});
        if (QAction* record = Entry(form.readoutMenu(), "Record to file...")) record->trigger();
        RunFor(3500);  // a few readout ticks
        dialogs.answers.push_back({true, plotFile, 1});
        if (QAction* record = Entry(form.plotMenu().menu(), "Record to file...")) record->trigger();
        saved &= ShootRecording(form, folder, suffix);
        form.finishRecordings();

        form.OpenSamples(plotFile);
        form.NextSweepClick();
        RunFor(300);
        saved &= SaveWindowPicture(form, folder + "/recording_replay_" + suffix + ".png");
    }
    return saved ? 0 : 1;
}
