// SPDX-License-Identifier: GPL-3.0-or-later
// The lab panel's "In/Out" group box: the readout (Timer2, On, Off), the setters, the PWM
// sliders, Stop and Go; the board profiles (Devices and the ADC reference and PWM frequency
// sliders); the board and port boxes; the input-queue guard (Timer3).

#include <QLineEdit>
#include <QScrollBar>
#include <QString>
#include <QTimer>
#include <string>

#include "app/lab_panel_hints.h"
#include "app/recording_panel.h"
#include "app/t_form1.h"
#include "app/ui/byte_combo_box.h"
#include "app/ui/fitting_label.h"
#include "app/ui/lab_controls.h"
#include "app/ui/output_line_edit.h"
#include "app/ui/plot_scale.h"
#include "device/protocol.h"
#include "lab/board_profiles.h"
#include "lab/input_queue_guard.h"
#include "lab/port_boxes.h"
#include "lab/setters.h"
#include "serial/port_name_mapping.h"

namespace app {

namespace {

std::string Bytes(const QLineEdit* field) {
    return field->text().toStdString();
}

}  // namespace

// A running readout keeps its beat: starting the timer again would put its next tick a
// whole interval off, and clicks in quick succession would hold it off altogether.
void TForm1::Button75Click() {
    if (!Timer2->isActive()) Timer2->start();
}

void TForm1::Button76Click() {
    Timer2->stop();
}

void TForm1::Button77Click() {
    showExchangeOutcome(lab::SendSetter(lab::Setter::RegisterA, Bytes(Edit11), state_.link));
}

void TForm1::Button78Click() {
    showExchangeOutcome(lab::SendSetter(lab::Setter::RegisterB, Bytes(Edit12), state_.link));
}

void TForm1::Button79Click() {
    showExchangeOutcome(lab::SendSetter(lab::Setter::RegisterC, Bytes(Edit13), state_.link));
}

void TForm1::Button80Click() {
    showExchangeOutcome(lab::SendSetter(lab::Setter::RegisterD, Bytes(Edit14), state_.link));
}

void TForm1::Button81Click() {
    showExchangeOutcome(device::SendStop());
}

// Unlike the editor's Go, the panel's does not start the output terminal.
void TForm1::Button82Click() {
    showExchangeOutcome(device::SendGo());
}

void TForm1::Button86Click() {
    showExchangeOutcome(lab::SendSetter(lab::Setter::PortOutput, Bytes(Edit15), state_.link));
}

void TForm1::Button87Click() {
    showExchangeOutcome(lab::SendSetter(lab::Setter::PortDirection, Bytes(Edit16), state_.link));
}

void TForm1::Button88Click() {
    showExchangeOutcome(lab::SendSetter(lab::Setter::Pullups, Bytes(Edit17), state_.link));
}

void TForm1::Button89Click() {
    showExchangeOutcome(lab::SendSetter(lab::Setter::Pulldowns, Bytes(Edit18), state_.link));
}

void TForm1::Button90Click() {
    showExchangeOutcome(lab::SendSetter(lab::Setter::Pwm1, Bytes(Edit19), state_.link));
}

void TForm1::Button91Click() {
    showExchangeOutcome(lab::SendSetter(lab::Setter::Pwm2, Bytes(Edit20), state_.link));
}

void TForm1::ScrollBar1Change() {
    ui::LabelCaption label(*Label9);
    showExchangeOutcome(lab::PwmSliderChange(lab::PwmChannel::One, ScrollBar1->value(), label));
}

void TForm1::ScrollBar2Change() {
    ui::LabelCaption label(*Label10);
    showExchangeOutcome(lab::PwmSliderChange(lab::PwmChannel::Two, ScrollBar2->value(), label));
}

void TForm1::ScrollBar3Change() {
    ui::LabelCaption label(*Label11);
    lab::AdcReferenceChange(state_.link.boardName, ScrollBar3->value(), label);
    if (plotScale_ != nullptr) plotScale_->refresh();  // volts follow the reference
}

void TForm1::ScrollBar4Change() {
    ui::LabelCaption label(*Label12);
    lab::PwmFrequencyChange(state_.link.boardName, ScrollBar4->value(), label,
                            ui::LocaleDecimals(captionLocale_));
}

void TForm1::Timer2Timer() {
    ui::ReadoutLabelSet labels({Label1, Label2, Label3, Label4, Label5, Label6, Label7, Label8});
    if (!readout_.tick(state_.link.portReady, labels)) return;
    hints_->showReadoutFreshness();
    showExchangeOutcome(readout_.answered());
    recordings_->recordReadoutTick();
}

void TForm1::Timer3Timer() {
    lab::GuardInputQueue(Timer2->isActive(), state_.stopRequested);
}

void TForm1::ComboBox1Change() {
    state_.portName = ComboBox2->bytes();
    lab::ReopenPort(state_.link, state_.portName, ComboBox1->bytes(), *Edit8);
    if (state_.link.portReady) showExchangeOutcome(true);  // the line starts afresh
    const std::string caption = std::string(kCaptionPrefix) + state_.link.boardName;
    setWindowTitle(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
}

void TForm1::ComboBox2Change() {
    state_.portName = ComboBox2->bytes();
    lab::ReopenPort(state_.link, state_.portName, ComboBox1->bytes(), *Edit8);
    if (state_.link.portReady) showExchangeOutcome(true);  // the line starts afresh
    if (holdsVirtualBoard()) emit virtualBoardChosen();
    Devices();
}

bool TForm1::holdsVirtualBoard() const {
    return state_.link.portReady &&
           serial::DeviceNameOf(state_.link.portSettings) == serial::kVirtualBoardName;
}

void TForm1::Devices() {
    state_.link.boardName = ComboBox1->bytes();
    ui::ScrollBarSlider adcSlider(*ScrollBar3);
    ui::ScrollBarSlider frequencySlider(*ScrollBar4);
    ui::LabelCaption adcCaption(*Label11);
    ui::LabelCaption frequencyCaption(*Label12);
    lab::ProfileControls controls{adcSlider, adcCaption, frequencySlider, frequencyCaption};
    lab::ApplyBoardProfile(state_.link.boardName, controls);
    if (plotScale_ != nullptr) plotScale_->refresh();
}

}  // namespace app
