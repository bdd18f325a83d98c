// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window_pictures.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPainter>
#include <QTextStream>
#include <QWidget>
#include <cstdio>
#include <fstream>
#include <utility>
#include <vector>

namespace testing_app {

// Sets up a screenshot tool's run and turns a live window into a picture file. The run comes
// first: it makes a temporary folder current, and the returned object owns that folder, so it must
// outlive the work done there. SaveWindowPicture then lets events run, has GrabWithPopups compose
// window and pop-ups into one pixmap, and writes it.
std::optional<ScreenshotRun> StartScreenshotRun(int argc, char** argv, const char* tool,
                                                Suffix suffix) {
    const bool optional = suffix == Suffix::Optional;
    if (argc != 3 && !(optional && argc == 2)) {
        std::fprintf(stderr,
                     optional ? "usage: %s <folder> [<name suffix>]\n"
                              : "usage: %s <folder> <name suffix>\n",
                     tool);
        return std::nullopt;
    }
    // Made absolute before setCurrent below; a relative folder would otherwise resolve inside the
    // temporary one and be deleted with it.
    ScreenshotRun run{.folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath(),
                      .suffix = argc == 3 ? QString::fromLocal8Bit(argv[2]) : QString(),
                      .workDir = std::make_unique<QTemporaryDir>()};
    if (!run.workDir->isValid() || !QDir::setCurrent(run.workDir->path())) return std::nullopt;
    std::ofstream("Kestrum.ini", std::ios::binary) << "SIM:\r\nNano\r\n";
    qputenv("XDG_CONFIG_HOME", run.workDir->filePath("config").toLocal8Bit());
    return run;
}

void RunFor(int millis) {
    QElapsedTimer elapsed;
    elapsed.start();
    // processEvents returns early once nothing is pending, so the loop repeats it until the time
    // is up; a slow handler can overrun it.
    while (elapsed.elapsed() < millis)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

QPixmap GrabWithPopups(QWidget& window) {
    const QPoint origin = window.mapToGlobal(QPoint(0, 0));
    QRect area(QPoint(0, 0), window.size());
    std::vector<std::pair<QWidget*, QPoint>> popups;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = top->windowType();
        if (top == &window || !top->isVisible()) continue;
        if (type != Qt::Popup && type != Qt::ToolTip) continue;
        const QPoint at = top->mapToGlobal(QPoint(0, 0)) - origin;
        popups.emplace_back(top, at);
        // A pop-up left of or above the window gives the area a negative corner.
        area |= QRect(at, top->size());
    }
    const qreal ratio = window.devicePixelRatioF();
    // Allocated in device pixels, painted in logical ones: 400 wide at ratio 2 gives 800 pixels.
    QPixmap picture(area.size() * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(QColor(0xD8, 0xD8, 0xD8));
    QPainter painter(&picture);
    // With the area's left at -10, the window is drawn at x = 10 and that pop-up at 0.
    painter.translate(-area.topLeft());
    painter.drawPixmap(QPoint(0, 0), window.grab());
    for (const auto& [popup, at] : popups)
        painter.drawPixmap(at, popup->grab());
    return picture;
}

bool SaveWindowPicture(QWidget& window, const QString& file) {
    RunFor(300);
    const bool saved = GrabWithPopups(window).save(file);
    QTextStream(stdout) << (saved ? "saved " : "could not save ") << file << '\n';
    return saved;
}

}  // namespace testing_app
