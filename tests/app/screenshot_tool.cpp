// kestrum-screenshots: drives the real main window against the built-in virtual board and
// saves what it shows: the lab panel with its live readout, and the help view of each board.
// Run it under a real X server so that fonts and density are those of a desktop:
//
//   xvfb-run -a -s "-screen 0 1400x1000x24" build/tests/app/kestrum-screenshots docs/screenshots 96
//   QT_FONT_DPI=192 xvfb-run -a -s "-screen 0 1600x1200x24"
//       build/tests/app/kestrum-screenshots docs/screenshots 192
//
// The second argument only names the files: lab_panel_96.png, help_pico_96.png, ...

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "app/core_services.h"
#include "app/t_form1.h"
#include "app/ui/byte_combo_box.h"

namespace {

// Lets the window run for a while: paints, readout ticks.
void RunFor(int millis) {
    QElapsedTimer elapsed;
    elapsed.start();
    while (elapsed.elapsed() < millis)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

bool Save(QWidget& window, const QString& file) {
    RunFor(300);
    const bool saved = window.grab().save(file);
    QTextStream(stdout) << (saved ? "saved " : "could not save ") << file << '\n';
    return saved;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: kestrum-screenshots <folder> <name suffix>\n");
        return 2;
    }
    const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    const QString suffix = QString::fromLocal8Bit(argv[2]);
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
        RunFor(2500);  // two readout ticks from the virtual board
        saved &= Save(form, folder + "/lab_panel_" + suffix + ".png");

        const std::vector<std::pair<std::string, QString>> boards = {
            {"Pico", "pico"}, {"Nano", "nano"}, {"Tiny", "tiny"}, {"CH32", "ch32"}};
        for (const auto& [board, name] : boards) {
            form.MenuItem1->trigger();
            form.ComboBox1->setBytes(board);
            form.MenuItem3->trigger();
            saved &= Save(form, folder + "/help_" + name + "_" + suffix + ".png");
        }
        form.Timer2->stop();
    }
    return saved ? 0 : 1;
}
