// SPDX-License-Identifier: GPL-3.0-or-later
#include "board_panel/analogue_row.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QSignalBlocker>

namespace board_panel {

// Shows one analogue channel and lets the user hold it at a level or give it back to the board.
// User actions leave as signals, and refresh() brings the board's state back in from snapshots.
// Because a snapshot may still show the state before a click, expect() notes the state asked for
// and refresh() waits a limited time for it. The slots are connected last, so setting the widgets
// up requests nothing.
AnalogueRow::AnalogueRow(int channel, QWidget* parent) : QWidget(parent), channel_(channel) {
    const QString name = QStringLiteral("AD%1").arg(channel);
    setObjectName(name);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(name, this));
    value_ = new QLabel(this);
    value_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    value_->setMinimumWidth(value_->fontMetrics().horizontalAdvance(QStringLiteral("0000")));
    value_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    value_->setText(QStringLiteral("0"));
    row->addWidget(value_);
    slider_ = new QSlider(Qt::Horizontal, this);
    slider_->setRange(0, 255);
    slider_->setToolTip(tr("Hold %1 at a level of your own").arg(name));
    slider_->setAccessibleName(tr("%1 level").arg(name));
    row->addWidget(slider_, 1);
    automatic_ = new QCheckBox(tr("auto"), this);
    automatic_->setChecked(true);
    automatic_->setToolTip(channel == 0 ? tr("AD0 carries the waveform")
                                        : tr("%1 follows PWM%2").arg(name).arg(channel));
    automatic_->setAccessibleName(tr("%1 automatic").arg(name));
    row->addWidget(automatic_);
    if (channel == 0) {
        play_ = new QPushButton(this);
        play_->setObjectName(QStringLiteral("PlayFile"));
        play_->setAccessibleName(tr("Play a file on AD0"));
        setPlaying(false, QString());
        row->addWidget(play_);
        connect(play_, &QPushButton::clicked, this, &AnalogueRow::playFileRequested);
    }
    connect(slider_, &QSlider::valueChanged, this, &AnalogueRow::sliderMoved);
    connect(automatic_, &QCheckBox::toggled, this, &AnalogueRow::automaticToggled);
}

void AnalogueRow::refresh(const board::BoardSnapshot& snapshot) {
    const auto index = static_cast<std::size_t>(channel_);
    const int value = snapshot.analogue[index];
    const QString text = QString::number(value);
    if (value_->text() != text) value_->setText(text);
    const bool held = snapshot.analogueOverridden[index];
    // A snapshot that disagrees with the last request is taken as late and leaves the switch and
    // slider alone. With patience_ at 2, two such snapshots are skipped and the third is believed,
    // so a request that never took effect does not stay on show.
    if (patience_ > 0 && held != expectHeld_) {
        --patience_;
        return;
    }
    patience_ = 0;
    // Without the blocker, showing the board's state would run automaticToggled() and send it back
    // as a request.
    QSignalBlocker quietSwitch(automatic_);
    automatic_->setChecked(!held);
    if (!slider_->isSliderDown() && slider_->value() != value) {  // a drag goes on undisturbed
        // An unblocked setValue() would run sliderMoved() and hold the channel at its own changing
        // value.
        QSignalBlocker quietSlider(slider_);
        slider_->setValue(value);
    }
}

void AnalogueRow::setPlaying(bool playing, const QString& fileName) {
    // Only the row of channel 0 makes the button.
    if (play_ == nullptr) return;
    play_->setText(playing ? tr("Stop playing") : tr("Play file..."));
    play_->setToolTip(playing
                          ? tr("AD0 plays %1; a click gives it the waveform again").arg(fileName)
                          : tr("AD0 plays a column of a CSV file, over and over at its own pace"));
}

void AnalogueRow::expect(bool held) {
    expectHeld_ = held;
    patience_ = kPatience;
}

void AnalogueRow::sliderMoved(int value) {
    {
        // Moving the slider ends automatic mode; unblocked, the switch would request the same hold
        // a second time.
        QSignalBlocker quietSwitch(automatic_);
        automatic_->setChecked(false);
    }
    // Set before the signal, so that a refresh during the emit already knows the new state.
    expect(true);
    emit holdRequested(channel_, static_cast<std::uint8_t>(value));
}

void AnalogueRow::automaticToggled(bool on) {
    expect(!on);
    if (on) {
        emit automaticRequested(channel_);
    } else {
        // The hold starts at the level the slider shows, which refresh() has kept in step with the
        // channel.
        emit holdRequested(channel_, static_cast<std::uint8_t>(slider_->value()));
    }
}

}  // namespace board_panel
