// SPDX-License-Identifier: GPL-3.0-or-later
// kestrum-panel-screenshots: the real main window on the built-in virtual board with the
// board's front panel beside it, a program paused mid-way, saved as one picture. Run it under
// a real X server so that fonts and density are those of a desktop:
//
//   xvfb-run -a -s "-screen 0 1800x1000x24"
//       build/tests/board_panel/kestrum-panel-screenshots docs/screenshots 96
//   QT_FONT_DPI=192 xvfb-run -a -s "-screen 0 3600x2000x24"
//       build/tests/board_panel/kestrum-panel-screenshots docs/screenshots 192
//
// The second argument only names the file: board_panel_96.png. A third argument "dark" takes
// the pictures under a dark desktop's palette instead: board_panel_dark_96.png (the editor
// and the panel) and lab_panel_dark_96.png (the lab panel and the panel).

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "app/core_services.h"
#include "app/dark_palette.h"
#include "app/t_form1.h"
#include "app/ui/byte_combo_box.h"
#include "board/board_control.h"
#include "board_panel/analogue_row.h"
#include "board_panel/board_panel_window.h"
#include "board_panel/run_controls.h"
#include "language/window_language.h"
#include "serial/port.h"

namespace {

// Counts in A and shows it everywhere: printed, on the low four pins (outputs), as PWM1 and
// in the data memory; a subroutine waits, so a pause finds an address on the return stack.
const std::vector<std::uint16_t> kDemoProgram = {
    0x090F,  // 0  Pdir = 15
    0x0A30,  // 1  Pullup = 48
    0x0100,  // 2  A = 0
    0x4200,  // 3  Print A
    0x4500,  // 4  Pout = A
    0x4300,  // 5  PWM1 = A
    0x3B00,  // 6  [B+] = A
    0x210A,  // 7  Gosub 10
    0x2800,  // 8  A = A + 1
    0x2003,  // 9  Goto 3
    0x1950,  // 10 Delay ms = 80
    0x4800,  // 11 Return
};

void RunFor(int millis) {
    QElapsedTimer elapsed;
    elapsed.start();
    while (elapsed.elapsed() < millis)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

std::string Download(const std::vector<std::uint16_t>& words) {
    std::string bytes = "p" + std::to_string(words.size()) + "\r";
    for (std::uint16_t word : words)
        bytes += std::to_string(word) + "\r";
    return bytes;
}

// The windows as they stand on the screen, on the desktop's grey.
QImage Beside(QWidget& main, QWidget& panel) {
    const QRect area = main.frameGeometry().united(panel.frameGeometry());
    const qreal ratio = main.devicePixelRatioF();
    QImage picture((area.size() * ratio), QImage::Format_RGB32);
    picture.setDevicePixelRatio(ratio);
    picture.fill(QColor(96, 104, 112));
    QPainter painter(&picture);
    for (QWidget* window : {&main, &panel})
        painter.drawPixmap(window->geometry().topLeft() - area.topLeft(), window->grab());
    return picture;
}

bool Save(const QImage& picture, const QString& file) {
    const bool saved = picture.save(file);
    QTextStream(stdout) << (saved ? "saved " : "could not save ") << file << '\n';
    return saved;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    language::InstallTranslators(application);  // the window in the language of LANG
    const bool dark = argc == 4 && std::string(argv[3]) == "dark";
    if (argc != 3 && !dark) {
        std::fprintf(stderr, "usage: kestrum-panel-screenshots <folder> <name suffix> [dark]\n");
        return 2;
    }
    if (dark) QApplication::setPalette(testing_app::DarkPalette());
    const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    const QString look = dark ? QStringLiteral("_dark_") : QStringLiteral("_");
    const QString suffix = look + QString::fromLocal8Bit(argv[2]) + ".png";
    const QString file = folder + "/board_panel" + suffix;
    QTemporaryDir workDir;
    if (!workDir.isValid() || !QDir::setCurrent(workDir.path())) return 1;
    std::ofstream("Kestrum.ini", std::ios::binary) << "SIM:\r\nNano\r\n";

    app::CoreServices services;
    app::TForm1 form;
    form.move(0, 0);
    form.show();
    services.showBoardPanelBeside(form);
    RunFor(500);
    board_panel::BoardPanelWindow* panel = services.boardPanel();
    if (panel == nullptr || !serial::PortWriteText(Download(kDemoProgram))) {
        std::fprintf(stderr, "no virtual board\n");
        return 1;
    }
    RunFor(1700);
    panel->analogue(1)->slider()->setValue(180);   // AD1 held by the learner
    panel->runControls()->pauseButton()->click();  // in the subroutine's delay, most likely
    RunFor(500);
    bool saved = Save(Beside(form, *panel), file);
    if (dark) {
        form.MenuItem2->trigger();
        RunFor(2500);  // two readout ticks
        saved &= Save(Beside(form, *panel), folder + "/lab_panel" + suffix);
    }
    return saved ? 0 : 1;
}
