// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Recording: "Record to file..." in the plot's right-click menu records every sample of every
// sweep, in the "In/Out" box's menu every readout tick, into a CSV file named in a save
// dialog; while it runs the entry reads "Stop recording", and an indicator over the plot's top
// right corner shows, at most four times a second, a red mark with the rows written and the
// file's size, the rows dropped, and why a recording ended by itself. The rows are made here
// the moment a sample is taken or a readout tick has read its numbers (recording/recording.h); a
// thread of the recording's own writes them, so a sweep never waits for the disk.

#include <QLocale>
#include <functional>
#include <memory>
#include <vector>

#include "recording/recording.h"
#include "recording/recording_writer.h"

class QAction;
class QGroupBox;
class QMenu;
class QTimer;
class QWidget;

namespace lab {
class LastCycle;
class PlotClock;
class Readout;
}  // namespace lab

namespace ui {
class FileDialog;
class HintLabel;
class PlotExportMenu;
class PlotViewer;
}  // namespace ui

namespace app {

class RecordingPanel {
  public:
    struct Parts {
        ui::PlotExportMenu& plotMenu;  // its save dialog names the files
        QAction& plotItem;             // "Record to file..." in the plot's menu
        QGroupBox& box;                // GroupBox1: its own menu records the readout
        QWidget& panel;                // Panel1: the indicator's parent
        QWidget& pictures;             // the indicator lies under it (Image1)
        ui::PlotViewer& viewer;
        const lab::LastCycle& lastCycle;          // the sweep's samples
        const lab::Readout& readout;              // the tick's numbers
        lab::PlotClock& clock;                    // the rows' times
        const QLocale& locale;                    // of the indicator's numbers
        std::function<lab::ValueScale()> values;  // counts, or volts the plot is recorded in
        double scale;
    };
    explicit RecordingPanel(Parts parts);
    ~RecordingPanel();
    RecordingPanel(const RecordingPanel&) = delete;
    RecordingPanel& operator=(const RecordingPanel&) = delete;

    // The menus' entries: chosen while recording, an entry stops its recording. A stopped
    // recording's last rows go to the disk from its own thread.
    void togglePlot();
    void toggleReadout();
    // Leaving the lab panel or closing the window stops both.
    void stop();
    // Stops them and waits until each stopped recording's rows are in its file (closing).
    void finish();
    // A sample kept by the sweep, a readout tick that read its numbers (a request without
    // an answer leaves its field empty).
    void recordSample();
    void recordReadoutTick();

    QMenu& readoutMenu() { return *readoutMenu_; }
    recording::Recording* plotRecording() { return plotRecording_.get(); }
    recording::Recording* readoutRecording() { return readoutRecording_.get(); }
    // The limits of the recordings started after this (tests make them small).
    void setLimits(recording::RecordingLimits limits) { limits_ = limits; }

  private:
    void createReadoutMenu();
    void createIndicator();
    std::unique_ptr<recording::Recording> start(bool readout);
    void toggle(std::unique_ptr<recording::Recording>& recording, bool readout);
    // The indicator's lines and the menus' entries as the recordings stand; the refresh goes
    // on while one runs or its rows are still being written.
    void show();

    Parts parts_;
    std::unique_ptr<recording::Recording> plotRecording_;
    std::unique_ptr<recording::Recording> readoutRecording_;
    std::vector<std::unique_ptr<recording::Recording>> finishing_;  // stopped, still writing
    recording::RecordingLimits limits_;
    QAction* readoutItem_ = nullptr;
    QMenu* readoutMenu_ = nullptr;
    ui::FileDialog* dialog_ = nullptr;
    QTimer* refresh_ = nullptr;
    ui::HintLabel* indicator_ = nullptr;
};

}  // namespace app
