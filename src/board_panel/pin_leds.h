// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// P0 to P7 as eight LEDs. An output pin (its Pdir bit set) is a round LED, an input a square
// pad; either is lit when the pin reads 1. Under each: its direction, and its pull-up or
// pull-down ("pull up", "pull dn"), or the level held from outside ("held H", "held L"). A click on
// an input pin (or on a driven one) asks for the next outside level: released, then high, then low,
// then released again; a driven level overrides the pulls and floating. Each pin is also a
// key (PinKey) that Tab reaches and Space presses as a click does, named with its state.

#include <QWidget>
#include <array>
#include <cstdint>

#include "board/board_snapshot.h"

namespace board_panel {

struct PinLevels {
    std::uint8_t pdir = 0;
    std::uint8_t pullup = 0;
    std::uint8_t pulldown = 0;
    std::uint8_t pins = 0;
    std::uint8_t drivenPins = 0;
    std::uint8_t drivenLevels = 0;
    bool operator==(const PinLevels&) const = default;
};

PinLevels PinLevelsOf(const board::BoardSnapshot& snapshot);
// What a click on `pin` asks for next.
board::PinDrive NextDrive(const PinLevels& levels, int pin);

class PinKey;

class PinLeds : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kPinCount = 8;

    explicit PinLeds(QWidget* parent = nullptr);
    void refresh(const board::BoardSnapshot& snapshot);

    QRect ledRect(int pin) const;  // where pin's LED is drawn (and clicked)
    PinKey* key(int pin) const { return keys_[static_cast<std::size_t>(pin)]; }
    // "P3, input, held high": the pin, its direction and its level or what sets it.
    QString stateText(int pin) const;
    const PinLevels& levels() const { return levels_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  signals:
    void driveRequested(int pin, board::PinDrive level);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void press(int pin);
    void placeKeys();
    void nameKeys();
    int columnWidth() const;
    QRect ledRectIn(int pin, int columnWidth) const;
    int ledSize() const;
    int pinAt(QPoint point) const;
    bool clickable(int pin) const;
    QString noteText(int pin) const;
    void showAsAsked(int pin, board::PinDrive level);
    void keepAsked(PinLevels& now);

    static constexpr int kPatience = 30;  // snapshots, about a second

    std::array<PinKey*, kPinCount> keys_{};
    PinLevels levels_;
    PinLevels asked_;          // the held levels asked for by the latest clicks
    std::uint8_t asking_ = 0;  // pins whose asked level no snapshot has shown yet
    int patience_ = 0;
};

}  // namespace board_panel
