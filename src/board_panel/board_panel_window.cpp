// SPDX-License-Identifier: GPL-3.0-or-later
#include "board_panel/board_panel_window.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QVBoxLayout>
#include <memory>

#include "board_panel/analogue_row.h"
#include "board_panel/memory_grid.h"
#include "board_panel/panel_layout.h"
#include "board_panel/pin_leds.h"
#include "board_panel/played_file.h"
#include "board_panel/printed_view.h"
#include "board_panel/program_view.h"
#include "board_panel/pwm_bars.h"
#include "board_panel/register_view.h"
#include "board_panel/run_controls.h"

namespace board_panel {
namespace {

// A play command that the board's queue did not take: it is full, or the board has stopped.
constexpr messages::Pattern kTakesNoCommands =
    KESTRUM_MESSAGE("board_panel", "the board takes no commands now");

// Adding the content to the box's layout makes the box its parent, so a part built as a child of
// the window moves under its box. From then on a layout places the box, and the content goes with
// it.
QGroupBox* Group(const QString& title, QWidget* content, QWidget* parent) {
    auto* group = new QGroupBox(title, parent);
    auto* inside = new QVBoxLayout(group);
    inside->addWidget(content);
    return group;
}

}  // namespace

// The order matters: connectControls() uses the widgets that build() creates. The timer is only
// prepared here; showEvent() starts it, so a window that has not been shown takes no snapshots.
BoardPanelWindow::BoardPanelWindow(board::BoardControl& control, ErrorReport report,
                                   QWidget* parent)
    : QWidget(parent, Qt::Window), control_(control), report_(std::move(report)) {
    setObjectName(QStringLiteral("boardPanel"));
    setWindowTitle(tr("Virtual board"));
    build();
    connectControls();
    timer_.setInterval(kRefreshMillis);
    connect(&timer_, &QTimer::timeout, this,
            [this] { RunGuarded(report_, [this] { refresh(); }); });
}

void BoardPanelWindow::build() {
    program_ = new ProgramView(this);
    controls_ = new RunControls(this);
    printed_ = new PrintedView(this);
    registers_ = new RegisterView(this);
    memory_ = new MemoryGrid(this);
    pins_ = new PinLeds(this);
    pwm_ = new PwmBars(this);
    auto* analogueBox = new QWidget(this);
    auto* analogueRows = new QVBoxLayout(analogueBox);
    analogueRows->setContentsMargins(0, 0, 0, 0);
    for (int channel = 0; channel < 3; ++channel) {
        analogue_[channel] = new AnalogueRow(channel, analogueBox);
        analogueRows->addWidget(analogue_[channel]);
    }

    // PanelParts is filled by position, in the order its fields are declared: program, controls,
    // registers, printed, memory, pins, pwm, analogue. All of them are plain QWidget pointers, so
    // two swapped entries would still compile and merely turn up in the wrong place.
    parts_ = {
        Group(tr("Program"), program_, this),     controls_,
        Group(tr("Registers"), registers_, this), Group(tr("Printed"), printed_, this),
        Group(tr("Data memory"), memory_, this),  Group(tr("Pins"), pins_, this),
        Group(tr("PWM outputs"), pwm_, this),     Group(tr("Analogue inputs"), analogueBox, this)};
    ArrangeWide(*this, parts_);
}

void BoardPanelWindow::setCompact(bool compact) {
    // Arranging again would delete the layout and, in the compact form, the tabs too, which would
    // put the user back on the first tab.
    if (compact == compact_) return;
    compact_ = compact;
    if (compact) {
        ArrangeCompact(*this, parts_);
    } else {
        ArrangeWide(*this, parts_);
    }
}

// Requests from the parts become board commands here and go out through send(), which ignores
// whether the queue took them. Only the play button goes its own way, because its handler has to
// know the answer.
void BoardPanelWindow::connectControls() {
    connect(controls_, &RunControls::commandRequested, this, &BoardPanelWindow::send);
    connect(pins_, &PinLeds::driveRequested, this, [this](int pin, board::PinDrive level) {
        send(board::BoardCommand::drive(pin, level));
    });
    for (AnalogueRow* row : analogue_) {
        connect(row, &AnalogueRow::holdRequested, this, [this](int channel, std::uint8_t value) {
            send(board::BoardCommand::analogue(channel, value));
        });
        connect(row, &AnalogueRow::automaticRequested, this,
                [this](int channel) { send(board::BoardCommand::automatic(channel)); });
    }
    connect(analogue_[0], &AnalogueRow::playFileRequested, this,
            [this] { RunGuarded(report_, [this] { playFileClicked(); }); });
}

void BoardPanelWindow::playFileClicked() {
    // The same button starts and stops. While a file plays, a click sends a play command with no
    // trace and opens no dialog.
    if (playing_) {
        control_.send(board::BoardCommand::play(nullptr));
        playing_ = false;
        analogue_[0]->setPlaying(false, QString());
        return;
    }
    const QString path = chooseFile_
                             ? chooseFile_()
                             : QFileDialog::getOpenFileName(this, tr("Play file on AD0"), QString(),
                                                            tr("CSV table (*.csv);;All files (*)"));
    if (path.isEmpty()) return;
    messages::Message note;
    // The whole file is read before anything is sent: if reading throws, the board has been told
    // nothing and playing_ is still false. The trace is shared and constant, so the command can
    // hold it after this handler has returned.
    auto trace = std::make_shared<const board::PlayedTrace>(
        ReadPlayedTrace(QFile::encodeName(path).toStdString(), "AD0", note));
    // Throwing here skips showPlayedFile(), so the row does not claim to play a file the board
    // never got. A click on the button has RunGuarded around it to report the error; a direct
    // caller of this public method receives the exception.
    if (!control_.send(board::BoardCommand::play(std::move(trace))))
        throw messages::Error(messages::Message(kTakesNoCommands));
    showPlayedFile(path);
    if (!note.empty()) Report(report_, note);  // the file plays all the same
}

void BoardPanelWindow::showPlayedFile(const QString& path) {
    // Sends nothing to the board, it only sets what the panel shows. The row gets the bare file
    // name: for "runs/ad0.csv" it is "ad0.csv".
    playing_ = true;
    analogue_[0]->setPlaying(true, QFileInfo(path).fileName());
}

void BoardPanelWindow::send(const board::BoardCommand& command) {
    // A full queue drops the command; the panel shows what the board really did.
    RunGuarded(report_, [&] { control_.send(command); });
}

void BoardPanelWindow::refresh() {
    const board::BoardSnapshot snapshot = control_.latest();
    // shown_ starts at 0, so a snapshot numbered 0 counts as already shown. The number is stored
    // only after every part has taken the snapshot: if one throws, the next tick tries the same
    // snapshot again.
    if (snapshot.sequence == shown_) return;
    showSnapshot(snapshot);
    shown_ = snapshot.sequence;
}

// All parts get the same snapshot, so the registers, the memory and the pins on the screen belong
// to one moment of the board.
void BoardPanelWindow::showSnapshot(const board::BoardSnapshot& snapshot) {
    program_->refresh(snapshot);
    registers_->refresh(snapshot);
    memory_->refresh(snapshot);
    pins_->refresh(snapshot);
    pwm_->refresh(snapshot);
    for (AnalogueRow* row : analogue_)
        row->refresh(snapshot);
    printed_->refresh(snapshot);
    controls_->refresh(snapshot);
}

void BoardPanelWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Refreshing at once spares the user old data until the first tick. RunGuarded lets no error
    // out, so the timer starts even if this refresh fails.
    RunGuarded(report_, [this] { refresh(); });
    timer_.start();
}

void BoardPanelWindow::hideEvent(QHideEvent* event) {
    // shown_ is kept while the window is hidden, so showing it again redraws the parts only if the
    // board has a different snapshot by then.
    timer_.stop();
    QWidget::hideEvent(event);
}

}  // namespace board_panel
