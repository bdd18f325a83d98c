// SPDX-License-Identifier: GPL-3.0-or-later
// The window's side of the port watch (app/port_watch.h): a port found gone is told in the
// output line and the "In/Out" box, and the readout rests with its values set apart as not
// fresh; a board back under the same name is opened again as choosing the name in the port
// box does, and the readout, a running plot and the output terminal go on with it without a
// click.

#include <memory>

#include "app/lab_panel_hints.h"
#include "app/port_watch.h"
#include "app/t_form1.h"
#include "app/ui/byte_combo_box.h"

namespace app {

void TForm1::createPortWatch() {
    portWatch_ =
        std::make_unique<PortWatch>(*this, *ComboBox2,
                                    PortWatch::Window{.portLost = [this] { showPortLost(); },
                                                      .portBack = [this] { ComboBox2Change(); }});
}

// Told in the "In/Out" box as well as in the output line under it; the readout's values are
// no longer fresh.
void TForm1::showPortLost() {
    state_.link.portReady = false;
    readout_.markStale();
    hints_->showReadoutFreshness();
    showExchangeOutcome(false);
}

}  // namespace app
