// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The user's own choices about how the plot looks, beyond the two lines of "Kestrum.ini"
// (which stays as it is for other programs that read it): a small file "view.ini" in the
// user's settings folder ($XDG_CONFIG_HOME/kestrum, else ~/.config/kestrum), one
// "name=value" a line. Today it holds whether the measurement strip shows
// ("measurements=1") and whether it shows the further line of pulse and edge figures
// ("pulse_measurements=1"), whether the scale shows ("scale=1"), whether values are given
// in volts ("volts=1") and whether "AD0/1" shows as AD0 against AD1 ("xy=1"); all are off by
// default. A file that is
// missing or cannot be read gives the defaults; one that cannot be written is left as it was
// (the choice then lasts until the window closes). A device, a named pipe or a socket in its
// place is neither read (nor waited for) nor written, and told on the standard error output.

#include <string>

namespace app {

struct ViewSettings {
    bool measurementsShown = false;
    bool pulseMeasurementsShown = false;
    bool scaleShown = false;  // "scale=1": the labels beside and under the grid
    bool voltsShown = false;  // "volts=1": values in volts where the reference is known
    bool xyShown = false;     // "xy=1": "AD0/1" shown as AD0 against AD1
};

// The file's path, named by the environment; empty when no settings folder can be named.
std::string ViewSettingsPath();

ViewSettings ReadViewSettings(const std::string& path);
// Writes the settings, making the folder when missing; false when that failed.
bool WriteViewSettings(const std::string& path, const ViewSettings& settings);

}  // namespace app
