// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The lab panel's widgets as its logic sees them (lab/lab_controls.h, lab/readout.h). They
// are cheap views made where a handler needs them.

#include <QLocale>
#include <array>
#include <string_view>

#include "lab/board_profiles.h"
#include "lab/lab_controls.h"
#include "lab/readout.h"

class QScrollBar;

namespace ui {

class FittingLabel;

// A caption or readout label: it grows with its text within its room.
class LabelCaption : public lab::Caption {
  public:
    explicit LabelCaption(FittingLabel& label) : label_(label) {}
    void setText(std::string_view text) override;

  private:
    FittingLabel& label_;
};

// A scroll bar. Its valueChanged signal runs the change handler; Qt emits it for every
// move of the value, also when setMaximum clamps the value below a new maximum, and not
// when a setting leaves the value where it is, which is the Slider contract.
class ScrollBarSlider : public lab::Slider {
  public:
    explicit ScrollBarSlider(QScrollBar& bar) : bar_(bar) {}
    void setMaximum(int maximum) override;
    void setPosition(int position) override;
    void setEnabled(bool enabled) override;

  private:
    QScrollBar& bar_;
};

// Label1 to Label8 by number, for the readout.
class ReadoutLabelSet : public lab::ReadoutLabels {
  public:
    explicit ReadoutLabelSet(const std::array<FittingLabel*, 8>& labels) : labels_(labels) {}
    void show(int labelNumber, std::string_view text) override;

  private:
    std::array<FittingLabel*, 8> labels_;
};

// The computed captions in the given locale ("93,8" under German, "93.8" under C).
lab::DecimalFormatter LocaleDecimals(const QLocale& locale);

}  // namespace ui
