// SPDX-License-Identifier: GPL-3.0-or-later
// The window's side of the lab panel's hints (app/lab_panel_hints.h): made over the plot and
// the "In/Out" box, and told how each exchange with the board went.

#include <QGroupBox>
#include <QTimer>
#include <memory>

#include "app/lab_panel_hints.h"
#include "app/t_form1.h"
#include "app/ui/plot_viewer.h"
#include "app/ui/svg_picture.h"

namespace app {

void TForm1::createLabHints() {
    hints_ = std::make_unique<LabPanelHints>(
        LabPanelHints::Parts{
            .panel = *Panel1,
            .box = *GroupBox1,
            .pictures = *Image1,
            .readoutTimer = *Timer2,
            .outputLine = *Edit8,
            .readoutLabels = {Label1, Label2, Label3, Label4, Label5, Label6, Label7, Label8},
            .viewer = *plotViewer_,
            .scale = scale_},
        readout_);
}

void TForm1::showExchangeOutcome(bool worked) {
    hints_->showExchangeOutcome(worked);
}

}  // namespace app
