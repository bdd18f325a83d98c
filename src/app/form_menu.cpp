// SPDX-License-Identifier: GPL-3.0-or-later
// The main menu: Quillet (the program editor), Kestrum (the lab panel) and Help (the lab
// panel with the pin diagram of the chosen board). Each item also ends a running plot and
// switches the output terminal's and the readout's timers, and the keys of the editor and of
// the lab panel: what is shown owns the keyboard, and its first control takes the focus.

#include <QTimer>

#include "app/form_building.h"
#include "app/form_layout.h"
#include "app/t_form1.h"
#include "app/ui/byte_combo_box.h"
#include "app/ui/svg_picture.h"
#include "app/window_caption.h"
#include "serial/port.h"

namespace app {

std::array<ui::SvgPicture*, 4> TForm1::images() const {
    return building::Members(*this, layout::kImages);
}

void TForm1::MenuItem1Click() {
    state_.stopRequested = true;
    plotTurns_.dropNext();
    SetCaption(*this, kCaptionPrefix, state_.link.boardName);
    coverEditor(false);
    Panel1->hide();
    Timer2->stop();
    Timer1->stop();
    useKeysOfLabPanel(false);
    focusFirstShownControl();
}

void TForm1::MenuItem2Click() {
    MenuItem1Click();
    for (ui::SvgPicture* image : images())
        image->hide();
    Panel1->show();
    coverEditor(true);
    givePlotAreaKeysToWhatIsShown();
    useKeysOfLabPanel(true);
    serial::PortPurge();
    Raster();
    Devices();
    if (state_.link.portReady) Timer2->start();
    SetCaption(*this, kLabCaptionPrefix, state_.link.boardName);
    focusFirstShownControl();
}

void TForm1::MenuItem3Click() {
    MenuItem2Click();
    state_.link.boardName = ComboBox1->bytes();
    for (const layout::ImageRow& row : layout::kImages) {
        if (state_.link.boardName == row.boardName) (this->*row.member)->show();
    }
    givePlotAreaKeysToWhatIsShown();
    focusFirstShownControl();
}

}  // namespace app
