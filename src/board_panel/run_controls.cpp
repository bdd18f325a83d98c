// SPDX-License-Identifier: GPL-3.0-or-later
#include "board_panel/run_controls.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "board_panel/readable_colours.h"

namespace board_panel {
namespace {

// `name` as written names the button ("pauseButton"); the user reads `text`.
QPushButton* Button(const char* name, const QString& text, const QString& tip, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    // Built from the untranslated name, so the object name is the same in every language.
    button->setObjectName(QString::fromLatin1(name).toLower() + QStringLiteral("Button"));
    button->setToolTip(tip);
    return button;
}

// The position found also serves as the speed box's index, because the constructor adds its items
// in kPanelSpeeds order. A speed not in the list gives -1, which refresh takes as "leave the box
// alone".
int SpeedIndex(unsigned perSecond) {
    for (std::size_t i = 0; i < board::kPanelSpeeds.size(); ++i) {
        if (board::kPanelSpeeds[i] == perSecond) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

QString SpeedText(unsigned perSecond) {
    if (perSecond == board::kFullSpeed) return RunControls::tr("Full speed");
    return RunControls::tr("%1 / s").arg(perSecond);
}

RunControls::RunControls(QWidget* parent) : QWidget(parent) {
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    auto* speedRow = new QHBoxLayout;
    rows->addLayout(row);
    rows->addLayout(speedRow);
    pause_ = Button("Pause", tr("Pause"), tr("Hold the program (as \"I\" does)"), this);
    step_ = Button("Step", tr("Step"), tr("Run one instruction"), this);
    run_ = Button("Run", tr("Run"), tr("Go on (as \"J\" does)"), this);
    speed_ = new QComboBox(this);
    speed_->setObjectName(QStringLiteral("speedBox"));
    speed_->setToolTip(tr("Instructions a second"));
    for (unsigned perSecond : board::kPanelSpeeds)
        speed_->addItem(SpeedText(perSecond));
    QPalette readable = palette();
    MakeDisabledTextReadable(readable);  // Pause and Step are often disabled, never unreadable
    // Set on this widget, the palette passes down to the buttons inside it.
    setPalette(readable);
    speed_->setAccessibleName(tr("Speed"));
    row->addWidget(pause_);
    row->addWidget(step_);
    row->addWidget(run_);
    auto* speedLabel = new QLabel(tr("Speed"), this);
    speedLabel->setBuddy(speed_);
    speedRow->addWidget(speedLabel);
    speedRow->addWidget(speed_, 1);
    // The buttons only emit a command and change nothing here; which of them are enabled follows
    // from the next snapshot given to refresh.
    connect(pause_, &QPushButton::clicked, this,
            [this] { emit commandRequested(board::BoardCommand::pause()); });
    connect(step_, &QPushButton::clicked, this,
            [this] { emit commandRequested(board::BoardCommand::step()); });
    connect(run_, &QPushButton::clicked, this,
            [this] { emit commandRequested(board::BoardCommand::run()); });
    // `activated` fires only for a choice made by the user, so setting the index in refresh does
    // not send a speed command back to the board.
    connect(speed_, &QComboBox::activated, this, &RunControls::speedChosen);
}

void RunControls::refresh(const board::BoardSnapshot& snapshot) {
    const bool paused = snapshot.state == board::RunState::Paused;
    const bool stopped = snapshot.state == board::RunState::Stopped;
    // Running or waiting for input allows Pause and Step, paused allows Step and Run, and stopped
    // allows none of the three.
    pause_->setEnabled(!paused && !stopped);
    step_->setEnabled(!stopped);
    run_->setEnabled(paused);
    const int index = SpeedIndex(snapshot.speed);
    // Follows the board's speed except while the list is open, where moving the current item would
    // disturb the user's choice. A later refresh catches up once the list is closed.
    if (index >= 0 && index != speed_->currentIndex() && !speed_->view()->isVisible()) {
        // Keeps the box's signals quiet until the end of this block, so listeners do not take the
        // board's own speed for a new choice.
        QSignalBlocker quiet(speed_);
        speed_->setCurrentIndex(index);
    }
}

void RunControls::speedChosen(int index) {
    // The index is used directly on kPanelSpeeds, so an index outside the array, such as -1 for no
    // item, is dropped first.
    if (index < 0 || index >= static_cast<int>(board::kPanelSpeeds.size())) return;
    emit commandRequested(board::BoardCommand::speed(board::kPanelSpeeds[index]));
}

}  // namespace board_panel
