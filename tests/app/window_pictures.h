#pragma once
// What the screenshot tools share: letting the window run for a while, and its picture with
// the pop-ups over it (an open list, a tooltip) where the screen shows them, saved as PNG.

#include <QPixmap>
#include <QString>

class QWidget;

namespace testing_app {

// Lets the window run for `millis`: paints, readout ticks, the board's answers.
void RunFor(int millis);
// The window with the pop-ups of the application that are shown over or beside it.
QPixmap GrabWithPopups(QWidget& window);
// Lets paints settle, saves GrabWithPopups(window) into `file` and says so on stdout.
bool SaveWindowPicture(QWidget& window, const QString& file);

}  // namespace testing_app
