// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The lab panel's controls as its logic sees them: captions that are set, sliders whose
// range and position are set. The window implements them over its widgets; tests use plain
// ones. Texts are byte texts (UTF-8).

#include <string_view>

namespace lab {

class Caption {
  public:
    virtual ~Caption() = default;
    virtual void setText(std::string_view text) = 0;
};

// A horizontal slider with minimum 0. Change events follow the user's view of the slider:
// whenever a setting moves the position (a new position, or a new maximum below the
// position, which pulls it down to the maximum), the slider's change handler runs at once,
// before the setting returns, exactly as for a move by the user. A setting that leaves the
// position where it is runs no handler.
class Slider {
  public:
    virtual ~Slider() = default;
    virtual void setMaximum(int maximum) = 0;
    virtual void setPosition(int position) = 0;
    virtual void setEnabled(bool enabled) = 0;
};

}  // namespace lab
