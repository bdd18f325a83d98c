// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Plain stand-ins for the lab panel's controls. A FakeSlider behaves as the window's scroll
// bars do: a setting that moves the position (a new position, or a new maximum below it)
// runs the change handler at once; one that leaves it runs none. A RecordedCaption keeps
// every text it was given, with the bytes the line had been sent by then, so a test sees
// whether a caption changed before or after a command went out.

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "lab/lab_controls.h"
#include "serial/recording_device.h"

namespace lab_test {

class FakeSlider : public lab::Slider {
  public:
    FakeSlider(int maximum, int position) : maximum_(maximum), position_(position) {}

    void onChange(std::function<void(int)> handler) { handler_ = std::move(handler); }

    void setMaximum(int maximum) override {
        maximum_ = maximum;
        if (position_ > maximum_) move(maximum_);
    }
    void setPosition(int position) override {
        position = std::clamp(position, 0, maximum_);
        if (position != position_) move(position);
    }
    void setEnabled(bool enabled) override { enabled_ = enabled; }

    int maximum() const { return maximum_; }
    int position() const { return position_; }
    bool enabled() const { return enabled_; }

  private:
    void move(int position) {
        position_ = position;
        if (handler_) handler_(position_);
    }

    int maximum_;
    int position_;
    bool enabled_ = true;
    std::function<void(int)> handler_;
};

struct Shown {
    std::string text;
    std::string sentBefore;  // every byte written to the line when the text was set
    bool operator==(const Shown&) const = default;
};

class RecordedCaption : public lab::Caption {
  public:
    explicit RecordedCaption(const serial::RecordingDevice& line) : line_(line) {}
    void setText(std::string_view text) override {
        shown.push_back({std::string(text), line_.written()});
    }
    std::string text() const { return shown.empty() ? std::string() : shown.back().text; }

    std::vector<Shown> shown;

  private:
    const serial::RecordingDevice& line_;
};

}  // namespace lab_test
