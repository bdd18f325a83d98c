// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One analogue input (AD0, AD1 or AD2): its value, a slider that holds it at a level from
// outside ("turning a potentiometer"), and an "auto" switch that gives it back to the
// board's model. While the input follows the model the slider follows the value. AD0's row
// also has "Play file...", which plays a recorded trace on AD0 instead of the waveform and
// reads "Stop playing" meanwhile.

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QWidget>
#include <cstdint>

#include "board/board_snapshot.h"

namespace board_panel {

class AnalogueRow : public QWidget {
    Q_OBJECT
  public:
    AnalogueRow(int channel, QWidget* parent = nullptr);
    void refresh(const board::BoardSnapshot& snapshot);

    QSlider* slider() const { return slider_; }
    QCheckBox* automatic() const { return automatic_; }
    QPushButton* playFile() const { return play_; }  // AD0's row only, else nullptr
    // Shows whether a file plays on AD0, and which.
    void setPlaying(bool playing, const QString& fileName);
    QString valueText() const { return value_->text(); }

  signals:
    void holdRequested(int channel, std::uint8_t value);
    void automaticRequested(int channel);
    void playFileRequested();

  private:
    // After a request, snapshots the board took before applying it would pull the slider
    // and the switch back for a moment; they are passed over until one shows the request
    // done (or, should the request have been lost, for about a second).
    static constexpr int kPatience = 30;

    void sliderMoved(int value);
    void automaticToggled(bool on);
    void expect(bool held);

    int channel_;
    bool expectHeld_ = false;
    int patience_ = 0;  // snapshots still to pass over
    QLabel* value_ = nullptr;
    QSlider* slider_ = nullptr;
    QCheckBox* automatic_ = nullptr;
    QPushButton* play_ = nullptr;
};

}  // namespace board_panel
