// SPDX-License-Identifier: GPL-3.0-or-later
// The signal generator's buttons in GroupBox1: [Sin], [Rect], [Tri] and [Dat] each load
// their waveform into the board, with the readout switched off.

#include <QGroupBox>
#include <QPushButton>
#include <QTimer>
#include <utility>

#include "app/form_layout.h"
#include "app/t_form1.h"
#include "app/ui/geometry.h"
#include "app/ui/handler_guard.h"
#include "lab/signal_generator.h"

namespace app {

// The buttons at their places, connected to their handlers.
void TForm1::createSignalGenerator() {
    std::array<QPushButton**, 4> buttons = {&Button92, &Button83, &Button84, &Button85};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const layout::NumberedButtonPlace& place = layout::kSignalGeneratorButtons[i];
        // Design places inside the box count from its client area.
        const ui::DesignRect inClient{place.rect.left + layout::kGroupBox1ClientLeft,
                                      place.rect.top + layout::kGroupBox1ClientTop,
                                      place.rect.width, place.rect.height};
        auto* button = new QPushButton(
            QString::fromUtf8(place.caption.data(), static_cast<qsizetype>(place.caption.size())),
            GroupBox1);
        button->setObjectName(QStringLiteral("Button%1").arg(place.number));
        ui::PlaceAt(*button, inClient, scale_);
        *buttons[i] = button;
    }
    const std::array<std::pair<QPushButton*, void (TForm1::*)()>, 4> clicks = {{
        {Button83, &TForm1::Button83Click},
        {Button84, &TForm1::Button84Click},
        {Button85, &TForm1::Button85Click},
        {Button92, &TForm1::Button92Click},
    }};
    for (const auto& [button, handler] : clicks) {
        connect(button, &QPushButton::clicked, this, ui::Guarded(this, handler));
    }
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
