// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the screenshot tools share: letting the window run for a while, and its picture with
// the pop-ups over it (an open list, a tooltip) where the screen shows them, saved as PNG.

#include <QPixmap>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <optional>

class QWidget;

namespace testing_app {

// What every screenshot tool starts from: its two arguments, the folder the pictures go to
// and the suffix of their names, and a fresh working folder, made current, whose Kestrum.ini
// selects the built-in board ("SIM:", "Nano") and which holds the user's config folder, so
// that the user's own view settings neither shape the pictures nor are changed by them.
struct ScreenshotRun {
    QString folder;
    QString suffix;
    std::unique_ptr<QTemporaryDir> workDir;
};
// Whether a tool's pictures may go without a suffix (their names then end before ".png").
enum class Suffix { Required, Optional };
// Nothing after a usage message naming `tool`, or when no working folder could be made.
std::optional<ScreenshotRun> StartScreenshotRun(int argc, char** argv, const char* tool,
                                                Suffix suffix = Suffix::Required);

// Lets the window run for `millis`: paints, readout ticks, the board's answers.
void RunFor(int millis);
// The window with the pop-ups of the application that are shown over or beside it.
QPixmap GrabWithPopups(QWidget& window);
// Lets paints settle, saves GrabWithPopups(window) into `file` and says so on stdout.
bool SaveWindowPicture(QWidget& window, const QString& file);

}  // namespace testing_app
