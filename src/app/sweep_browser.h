// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sweeps of a file that "Open samples..." opened: a samples file is one sweep, a
// recording one sweep per run of the plot. The file is read through once and then kept open,
// each sweep read from it when it is shown. With more than one, a hint over the plot's top
// left corner says which shows ("Sweep 2 of 3 (PgUp, PgDn)"), and the plot menu's "Next
// sweep" and "Previous sweep" and the keys Page Down and Page Up step through them while the
// lab panel shows; at either end nothing moves. A plot run forgets the file.

#include <QLocale>
#include <cstddef>
#include <memory>
#include <string>

#include "lab/recording_reader.h"

class QAction;
class QLabel;
class QShortcut;
class QWidget;

namespace ui {
class PlotViewer;
}

namespace app {

class LabPanelHints;

class SweepBrowser {
  public:
    struct Parts {
        QWidget& window;    // the keys' window
        QWidget& panel;     // Panel1: the hint's parent
        QWidget& pictures;  // the hint lies under it (Image1)
        ui::PlotViewer& viewer;
        LabPanelHints& hints;  // the bit traces' names and the silent board's hint
        QAction& nextItem;     // in the plot's menu
        QAction& previousItem;
        const QLocale& locale;  // of the hint's numbers
        double scale;
    };
    explicit SweepBrowser(Parts parts);
    SweepBrowser(const SweepBrowser&) = delete;
    SweepBrowser& operator=(const SweepBrowser&) = delete;

    // A file that is no samples file nor recording raises an error naming it and the line;
    // the plot then stays as it was. A last row that a crash cut short is left out, and the
    // note saying so is shown as the plot opens. Nothing while a plot runs.
    void open(const std::string& path);
    void next();
    void previous();
    void forget();
    // The keys step only while the lab panel shows and a file of several sweeps is open.
    void useKeys(bool labPanelShown);
    // The menu's entries as the menu opens: shown for several sweeps, each where it moves.
    void showMenuEntries();

  private:
    void show(std::size_t index);
    void show(std::size_t index, lab::SampleRecord record);
    void showNumber();
    void setKeysEnabled(bool enabled);

    Parts parts_;
    QLabel* numberHint_ = nullptr;
    std::array<QShortcut*, 2> keys_{};
    std::unique_ptr<lab::SweepsFile> opened_;
    lab::SampleRecord shownRecord_;
    std::size_t shown_ = 0;
};

}  // namespace app
