// SPDX-License-Identifier: GPL-3.0-or-later
// The signal generator's buttons in GroupBox1: [Sin], [Rect], [Tri] and [Dat] each load
// their waveform into the board, with the readout switched off.

#include <QGroupBox>
#include <QPushButton>
#include <QTimer>
#include <utility>

#include "app/form_building.h"
#include "app/form_layout.h"
#include "app/t_form1.h"
#include "app/ui/geometry.h"
#include "app/ui/handler_guard.h"
#include "lab/signal_generator.h"

namespace app {

// The buttons at their places, connected to their handlers.
void TForm1::createSignalGenerator() {
    for (const layout::ButtonRow& row : layout::kSignalGeneratorButtons) {
        this->*row.member = building::NewButton(row.number, row.caption,
                                                building::InGroupBox1(row.rect), GroupBox1, scale_);
    }
    building::ConnectClicks(*this, layout::kSignalGeneratorButtons);
}

void TForm1::Button83Click() {
    showExchangeOutcome(
        lab::SendWaveform(lab::Waveform::Sine, state_.dataTable, [this] { Timer2->stop(); }));
}

void TForm1::Button84Click() {
    showExchangeOutcome(
        lab::SendWaveform(lab::Waveform::Rectangle, state_.dataTable, [this] { Timer2->stop(); }));
}

void TForm1::Button85Click() {
    showExchangeOutcome(
        lab::SendWaveform(lab::Waveform::Triangle, state_.dataTable, [this] { Timer2->stop(); }));
}

void TForm1::Button92Click() {
    showExchangeOutcome(
        lab::SendWaveform(lab::Waveform::DataTable, state_.dataTable, [this] { Timer2->stop(); }));
}

}  // namespace app
