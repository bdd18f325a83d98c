// SPDX-License-Identifier: GPL-3.0-or-later
// kestrum-screenshots: drives the real main window against the built-in virtual board and
// saves what it shows: the lab panel with its live readout, the help view of each board, a
// Run whose port does not open (the output line's "COM error" with its tooltip), the port
// box's open list, and a board that went away while Kestrum waits for it to come back. Pop-ups (the
// open list, the tooltip) are windows of their own: they are drawn over the window's picture where
// the screen shows them. Run it under a real X server so that fonts and density are those of a
// desktop:
//
//   xvfb-run -a -s "-screen 0 1400x1000x24" build/tests/app/kestrum-screenshots docs/screenshots 96
//   QT_FONT_DPI=192 xvfb-run -a -s "-screen 0 1600x1200x24"
//       build/tests/app/kestrum-screenshots docs/screenshots 192
//
// The second argument only names the files: lab_panel_96.png, help_pico_96.png,
// run_failed_96.png, port_list_96.png, port_lost_96.png, ...

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolTip>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "app/screenshot_window.h"
#include "app/t_form1.h"
#include "app/ui/byte_combo_box.h"
#include "app/ui/output_line_edit.h"
#include "app/window_pictures.h"
#include "language/window_language.h"
#include "support/pseudo_terminal.h"

namespace {

using testing_app::RunFor;

bool Save(QWidget& window, const QString& file) {
    return testing_app::SaveWindowPicture(window, file);
}

// Run with a port that is not there: "COM error" stays after the output terminal's first
// tick, and its tooltip says which port and why.
bool SaveFailedRun(app::TForm1& form, const QString& file) {
    form.MenuItem1->trigger();
    form.ComboBox2->setEditText(QStringLiteral("/dev/ttyUSB7:"));
    form.findChild<QPushButton*>(QStringLiteral("Button62"))->click();
    RunFor(1500);  // past the first tick after the download
    QLineEdit& line = *form.Edit8;
    QToolTip::showText(line.mapToGlobal(QPoint(line.width() / 8, line.height())), line.toolTip(),
                       &line);
    const bool saved = Save(form, file);
    QToolTip::hideText();
    return saved;
}

// A board that went away: the port box's name in italics while Kestrum waits for it, and
// "COM error" with its tooltip.
bool SavePortLost(app::TForm1& form, const QString& workDir, const QString& file) {
    const std::filesystem::path link = (workDir + "/board").toStdString();
    bool saved = false;
    {
        kestrum_testing::PseudoTerminal board;
        std::filesystem::create_symlink(board.path(), link);
        form.MenuItem1->trigger();
        form.ComboBox2->setEditText(QString::fromStdString(link.string() + ":"));
        RunFor(300);
        board.close();
        std::filesystem::remove(link);
        RunFor(600);  // the port watch finds it gone
        QLineEdit& line = *form.Edit8;
        QToolTip::showText(line.mapToGlobal(QPoint(line.width() / 8, line.height())),
                           line.toolTip(), &line);
        saved = Save(form, file);
        QToolTip::hideText();
    }
    form.ComboBox2->setEditText(QStringLiteral("SIM:"));
    return saved;
}

bool SavePortList(app::TForm1& form, const QString& file) {
    form.ComboBox2->setEditText(QStringLiteral("SIM:"));
    form.ComboBox2->showPopup();
    const bool saved = Save(form, file);
    form.ComboBox2->hidePopup();
    return saved;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    language::InstallTranslators(application);  // the window in the language of LANG
    const std::optional<testing_app::ScreenshotRun> run =
        testing_app::StartScreenshotRun(argc, argv, "kestrum-screenshots");
    if (!run) return 2;
    const QString& folder = run->folder;
    const QString& suffix = run->suffix;

    bool saved = true;
    {
        testing_app::ScreenshotWindow window(false);
        app::TForm1& form = window.form();
        window.openLabPanel(2500);  // two readout ticks from the virtual board
        saved &= Save(form, folder + "/lab_panel_" + suffix + ".png");

        const std::vector<std::pair<std::string, QString>> boards = {
            {"Pico", "pico"}, {"Nano", "nano"}, {"Tiny", "tiny"}, {"CH32", "ch32"}};
        for (const auto& [board, name] : boards) {
            form.MenuItem1->trigger();
            form.ComboBox1->setBytes(board);
            form.MenuItem3->trigger();
            saved &= Save(form, folder + "/help_" + name + "_" + suffix + ".png");
        }
        saved &= SaveFailedRun(form, folder + "/run_failed_" + suffix + ".png");
        saved &= SavePortList(form, folder + "/port_list_" + suffix + ".png");
        saved &= SavePortLost(form, run->workDir->path(), folder + "/port_lost_" + suffix + ".png");
    }
    return saved ? 0 : 1;
}
