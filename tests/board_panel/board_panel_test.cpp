// SPDX-License-Identifier: GPL-3.0-or-later
// The window "Virtual board" on a running virtual board: what a learner sees and does in
// it, checked in its widgets and pixels and in the answers of the line a host holds.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "board/board_control.h"
#include "board/board_snapshot.h"
#include "board/example_program.h"
#include "board/played_trace.h"
#include "board/program_text.h"
#include "board/serial_host.h"
#include "board/virtual_board.h"
#include "board_panel/analogue_row.h"
#include "board_panel/board_panel_window.h"
#include "board_panel/memory_grid.h"
#include "board_panel/panel_fixture.h"
#include "board_panel/pin_leds.h"
#include "board_panel/printed_view.h"
#include "board_panel/program_view.h"
#include "board_panel/pwm_bars.h"
#include "board_panel/register_view.h"
#include "board_panel/run_controls.h"

namespace {

using board::BoardSnapshot;
using board::RunState;
using board_test::SerialHost;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

class BoardPanel : public board_panel_test::PanelFixture {
  protected:
    QString state() const { return panel_->registers()->stateText(); }
    int highlighted() const { return panel_->programView()->highlightedLine(); }
    int registerA() const {
        return panel_->registers()
            ->registerText(0)
            .section(' ', 0, 0, QString::SectionSkipEmpty)
            .toInt();
    }
    void click(QPushButton* button) {
        ASSERT_TRUE(pumpUntil([&] { return button->isEnabled(); })) << button->text().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }
    void downloadCounter(SerialHost& host) {
        host.send(board_test::DownloadBytes('p', board_test::ExampleWords("counter.pbas")));
        ASSERT_TRUE(pumpUntil([&] { return panel_->programView()->count() == 5; }));
    }
    QColor ledColour(int pin) {
        QImage image = panel_->pins()->grab().toImage();
        const qreal ratio = image.devicePixelRatio();
        QPoint centre = panel_->pins()->ledRect(pin).center();
        return image.pixelColor(
            QPoint(static_cast<int>(centre.x() * ratio), static_cast<int>(centre.y() * ratio)));
    }
    std::string ask(SerialHost& host, const char* request) {
        host.send(request);
        return host.readLines(1, 2s);
    }
    // The different answers to "E" asked 8 times, 40 ms apart.
    std::set<std::string> ad0AnswersOver8Asks(SerialHost& host) {
        std::set<std::string> values;
        for (int i = 0; i < 8; ++i) {
            values.insert(ask(host, "E"));
            QTest::qWait(40);
        }
        return values;
    }
};

std::vector<int> Counts(const std::string& printed) {
    std::vector<int> values;
    for (std::size_t at = 0; at < printed.size();) {
        std::size_t end = printed.find("\r\n", at);
        if (end == std::string::npos) break;
        values.push_back(std::stoi(printed.substr(at, end - at)));
        at = end + 2;
    }
    return values;
}

// What the counter's instructions do: counter.pbas is 0 A = 0, 1 Print A, 2 A = A + 1,
// 3 Delay ms = 100, 4 Goto 1.
struct CounterStep {
    int next;
    int addToA;
};
constexpr CounterStep kCounterSteps[] = {{1, -1000}, {2, 0}, {3, 1}, {4, 0}, {1, 0}};

TEST_F(BoardPanel, ShowsTheProgramAsTheEditorWritesItWithTheRunningLine) {
    SerialHost host(path_);
    downloadCounter(host);
    const QStringList expected{"  0  0x0100  A = 0", "  1  0x4200  Print A",
                               "  2  0x2800  A = A + 1", "  3  0x1964  Delay ms = 100",
                               "  4  0x2001  Goto 1"};
    for (int line = 0; line < 5; ++line)
        EXPECT_EQ(panel_->programView()->item(line)->text(), expected[line]);
    EXPECT_TRUE(pumpUntil([&] { return state() == "Running"; }));
    // At full speed the counter spends its time in the delay: the Goto after it is due.
    EXPECT_TRUE(pumpUntil([&] { return highlighted() == 4; })) << highlighted();
    EXPECT_TRUE(panel_->programView()->item(4)->isSelected());
}

TEST_F(BoardPanel, PauseThenThreeStepsMoveTheLineAndAAsTheInstructionsSayAndRunGoesOn) {
    SerialHost host(path_);
    downloadCounter(host);
    std::string printed = host.readLines(2, 2s);
    click(panel_->runControls()->pauseButton());
    ASSERT_TRUE(pumpUntil([&] { return state() == "Paused"; }));
    const BoardSnapshot paused = board_.control().fresh(2s);
    ASSERT_TRUE(pumpUntil([&] { return panel_->shownSequence() >= paused.sequence; }));
    int line = highlighted();
    int a = registerA();
    EXPECT_EQ(line, paused.nextInstruction);
    EXPECT_EQ(a, paused.a);
    printed += host.readFor(150ms);

    for (int step = 1; step <= 3; ++step) {
        const CounterStep& does = kCounterSteps[line];
        const int expectedLine = does.next;
        const int expectedA = does.addToA < -255 ? 0 : (a + does.addToA) & 0xFF;
        click(panel_->runControls()->stepButton());
        EXPECT_TRUE(pumpUntil([&] {
            return highlighted() == expectedLine && registerA() == expectedA;
        })) << "step "
            << step << ": line " << highlighted() << " A " << registerA();
        line = expectedLine;
        a = expectedA;
    }
    QTest::qWait(300);  // paused: nothing more runs
    const BoardSnapshot stepped = board_.control().fresh(2s);
    EXPECT_EQ(stepped.executed, paused.executed + 3);
    EXPECT_EQ(highlighted(), line);
    EXPECT_EQ(state(), "Paused");

    click(panel_->runControls()->runButton());
    EXPECT_TRUE(pumpUntil([&] { return state() == "Running"; }));
    printed += host.readLines(3, 3s);
    std::vector<int> counts = Counts(printed);
    ASSERT_GE(counts.size(), 4u) << printed;
    for (std::size_t i = 1; i < counts.size(); ++i)
        EXPECT_EQ(counts[i], counts[i - 1] + 1) << printed;
    const QString lastShown = panel_->printed()->toPlainText().section('\n', -1);
    EXPECT_TRUE(pumpUntil([&] {
        return panel_->printed()->toPlainText().section('\n', -1).toInt() >= counts.back();
    })) << lastShown.toStdString();
}

// The line's stop ("I") and go ("J") and the panel's Pause and Run are one state.
TEST_F(BoardPanel, StopAndGoFromTheLineShowInThePanelAndItsButtonsUndoThem) {
    SerialHost host(path_);
    downloadCounter(host);
    board_panel::RunControls* controls = panel_->runControls();
    host.send("I");
    ASSERT_TRUE(pumpUntil([&] { return state() == "Paused"; }));
    EXPECT_TRUE(controls->runButton()->isEnabled());
    EXPECT_FALSE(controls->pauseButton()->isEnabled());
    host.readFor(200ms);
    EXPECT_EQ(host.readFor(300ms), "") << "paused from the line: nothing printed";

    click(controls->runButton());
    ASSERT_TRUE(pumpUntil([&] { return state() == "Running"; }));
    EXPECT_FALSE(host.readLines(1, 2s).empty()) << "the panel's Run goes on";

    click(controls->pauseButton());
    ASSERT_TRUE(pumpUntil([&] { return state() == "Paused"; }));
    host.send("J");
    EXPECT_TRUE(pumpUntil([&] { return state() == "Running"; })) << "the line's go";
}

TEST_F(BoardPanel, TenASecondChosenInThePanelAdvancesTwentyInstructionsInTwoSeconds) {
    SerialHost host(path_);
    downloadCounter(host);
    QComboBox* speed = panel_->runControls()->speedBox();
    const int tenASecond = speed->findText("10 / s");
    ASSERT_GE(tenASecond, 0);
    speed->setFocus();
    while (speed->currentIndex() < tenASecond)
        QTest::keyClick(speed, Qt::Key_Down);
    ASSERT_TRUE(pumpUntil([&] { return board_.control().latest().speed == 10; }));
    const BoardSnapshot first = board_.control().fresh(2s);
    std::set<int> lines;
    const auto end = Clock::now() + 2s;
    while (Clock::now() < end) {
        lines.insert(highlighted());
        QTest::qWait(20);
    }
    const BoardSnapshot last = board_.control().fresh(2s);
    // By the board's own clock, so that a busy machine cannot bend the figure.
    const double seconds = static_cast<double>(last.time - first.time) / 1e6;
    const auto ran = static_cast<double>(last.executed - first.executed);
    EXPECT_GE(seconds, 1.9);
    EXPECT_NEAR(ran / seconds, 10.0, 2.0) << ran << " instructions in " << seconds << " s";
    EXPECT_EQ(lines, (std::set<int>{1, 2, 3, 4})) << "each line of the loop was highlighted";
    EXPECT_EQ(speed->currentText(), "10 / s");
}

TEST_F(BoardPanel, ClickingAnInputPinDrivesItHighThenLowThenLetsItGo) {
    SerialHost host(path_);
    host.send("K0\rM0\rN0\r");  // Pdir 0, no pull-up, no pull-down
    ASSERT_TRUE(pumpUntil([&] {
        const board_panel::PinLevels& l = panel_->pins()->levels();
        return l.pdir == 0 && l.pullup == 0 && l.pulldown == 0;
    }));
    QWidget* pins = panel_->pins();
    const QPoint p3 = panel_->pins()->ledRect(3).center();

    // The panel shows the level asked for at once; the board takes the request between two
    // reads of its line, so a request asked right after the click may still find the pin free.
    const auto boardDrives = [&](bool high) {
        return pumpUntil([&] {
            const board::BoardSnapshot s = board_.control().latest();
            return (s.drivenPins & 8) != 0 && ((s.drivenLevels & 8) != 0) == high;
        });
    };
    QTest::mouseClick(pins, Qt::LeftButton, {}, p3);
    ASSERT_TRUE(pumpUntil([&] { return (panel_->pins()->levels().drivenPins & 8) != 0; }));
    ASSERT_TRUE(boardDrives(true));
    for (int i = 0; i < 5; ++i) {
        std::string answer = ask(host, "H");
        ASSERT_FALSE(answer.empty());
        EXPECT_EQ((std::stoi(answer) >> 3) & 1, 1) << answer;
        QTest::qWait(17);  // the floating inputs around it move
    }
    ASSERT_TRUE(pumpUntil([&] { return (panel_->pins()->levels().pins & 8) != 0; }));
    const QColor lit = ledColour(3);
    EXPECT_GT(lit.green(), 150) << lit.name().toStdString();

    QTest::mouseClick(pins, Qt::LeftButton, {}, p3);  // low
    ASSERT_TRUE(pumpUntil([&] {
        const board_panel::PinLevels& l = panel_->pins()->levels();
        return (l.drivenPins & 8) != 0 && (l.pins & 8) == 0;
    }));
    ASSERT_TRUE(boardDrives(false));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ((std::stoi(ask(host, "H")) >> 3) & 1, 0);
    const QColor dark = ledColour(3);
    EXPECT_LT(dark.green(), 100) << dark.name().toStdString();

    QTest::mouseClick(pins, Qt::LeftButton, {}, p3);  // let go: floating again
    EXPECT_TRUE(pumpUntil([&] { return panel_->pins()->levels().drivenPins == 0; }));
}

TEST_F(BoardPanel, AnOutputPinIsNotDrivenByAClickAndShowsItsLevel) {
    SerialHost host(path_);
    host.send("K8\rL8\r");  // P3 an output, set high
    ASSERT_TRUE(pumpUntil([&] {
        const board_panel::PinLevels& l = panel_->pins()->levels();
        return (l.pdir & 8) != 0 && (l.pins & 8) != 0;
    }));
    QTest::mouseClick(panel_->pins(), Qt::LeftButton, {}, panel_->pins()->ledRect(3).center());
    QTest::qWait(200);
    EXPECT_EQ(board_.control().fresh(2s).drivenPins, 0);
    const QColor lit = ledColour(3);
    EXPECT_GT(lit.red(), 180) << lit.name().toStdString();
}

TEST_F(BoardPanel, Ad0SliderHoldsTheAnswerAndAutoBringsTheWaveformBack) {
    SerialHost host(path_);
    board_panel::AnalogueRow* ad0 = panel_->analogue(0);
    ASSERT_TRUE(ad0->automatic()->isChecked());
    ad0->slider()->setFocus();
    // 255, which the waveform never reaches (it stays at 254 and below): the slider that
    // follows the waveform may stand on any other value just then, and moving it to where it
    // stands changes nothing.
    ad0->slider()->setValue(255);  // as a drag or a key would
    ASSERT_TRUE(pumpUntil([&] { return board_.control().latest().analogueOverridden[0]; }));
    EXPECT_FALSE(ad0->automatic()->isChecked());
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(ask(host, "E"), "255\r\n");
        QTest::qWait(23);
    }
    EXPECT_TRUE(pumpUntil([&] { return ad0->valueText() == "255"; }));

    QTest::mouseClick(ad0->automatic(), Qt::LeftButton, {},
                      QPoint(5, ad0->automatic()->height() / 2));
    ASSERT_TRUE(pumpUntil([&] { return !board_.control().latest().analogueOverridden[0]; }));
    std::set<std::string> values;
    std::set<int> sliderPositions;
    for (int i = 0; i < 8; ++i) {
        values.insert(ask(host, "E"));
        QTest::qWait(40);
        sliderPositions.insert(ad0->slider()->value());
    }
    EXPECT_GE(values.size(), 4u) << "the waveform moves AD0 again";
    EXPECT_GE(sliderPositions.size(), 3u) << "the slider follows the waveform";
    EXPECT_TRUE(ad0->automatic()->isChecked());
}

// "Play file..." plays a file's AD0 column (one level of 77 for the whole loop) instead of the
// waveform; "Stop playing" gives the waveform back. A file it cannot play says why.
TEST_F(BoardPanel, PlayFileOnAd0PlaysTheFilesColumnUntilStopped) {
    SerialHost host(path_);
    QTemporaryDir folder;
    const QString file = folder.filePath("level.csv");
    std::ofstream(file.toStdString(), std::ios::binary)
        << "Time (ms),Index,AD0\r\n0.000,0,77\r\n10.000,1,77\r\n";
    QString chosen = file;
    panel_->setFileChooser([&chosen] { return chosen; });
    QPushButton* play = panel_->analogue(0)->playFile();
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(panel_->analogue(1)->playFile(), nullptr);
    EXPECT_EQ(play->text(), "Play file...");
    EXPECT_FALSE(play->accessibleName().isEmpty());
    QTest::mouseClick(play, Qt::LeftButton);
    EXPECT_EQ(play->text(), "Stop playing");
    EXPECT_TRUE(play->toolTip().contains("level.csv"));
    ASSERT_TRUE(pumpUntil([&] { return ask(host, "E") == "77\r\n"; }));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(ask(host, "E"), "77\r\n");
        QTest::qWait(23);
    }

    QTest::mouseClick(play, Qt::LeftButton);
    EXPECT_EQ(play->text(), "Play file...");
    EXPECT_GE(ad0AnswersOver8Asks(host).size(), 4u) << "the waveform moves AD0 again";

    chosen = folder.filePath("missing.csv");
    QTest::mouseClick(play, Qt::LeftButton);
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_EQ(errors_[0],
              "Cannot read \"" + chosen.toStdString() + "\": No such file or directory");
    EXPECT_EQ(play->text(), "Play file...");
    errors_.clear();
}

// A board started on a file (kestrum-board --panel --ad0-from level.csv) shows it playing,
// and the first click stops it rather than asking for another file.
TEST_F(BoardPanel, AFilePlayedFromTheStartShowsPlayingAndAClickStopsIt) {
    SerialHost host(path_);
    ASSERT_TRUE(
        board_.control().send(board::BoardCommand::play(std::make_shared<const board::PlayedTrace>(
            std::vector<double>{0, 10}, std::vector<std::uint8_t>{77, 77}))));
    panel_->showPlayedFile("/somewhere/level.csv");
    QPushButton* play = panel_->analogue(0)->playFile();
    EXPECT_EQ(play->text(), "Stop playing");
    EXPECT_TRUE(play->toolTip().contains("level.csv"));
    ASSERT_TRUE(pumpUntil([&] { return ask(host, "E") == "77\r\n"; }));

    bool asked = false;
    panel_->setFileChooser([&asked] {
        asked = true;
        return QString();
    });
    QTest::mouseClick(play, Qt::LeftButton);
    EXPECT_FALSE(asked);
    EXPECT_EQ(play->text(), "Play file...");
    EXPECT_GE(ad0AnswersOver8Asks(host).size(), 4u) << "the waveform moves AD0 again";
}

// Bytes a second the board sent over `turn`, by its own count of 5-byte prints ("123" CR LF).
double PrintRate(board::BoardControl& control, std::chrono::milliseconds turn) {
    const BoardSnapshot first = control.fresh(1s);
    QTest::qWait(static_cast<int>(turn.count()));  // the panel refreshes meanwhile
    const BoardSnapshot last = control.fresh(1s);
    const double seconds = static_cast<double>(last.time - first.time) / 1e6;
    return static_cast<double>(last.printedTotal - first.printedTotal) * 5 / seconds;
}

TEST_F(BoardPanel, TheFullSpeedPrintLoopKeepsTheLineFullWithThePanelOpen) {
    SerialHost host(path_);
    host.send(board_test::DownloadBytes('p', board_test::PrintEvery(123, 0)));
    std::atomic<bool> reading{true};
    std::thread reader([&] {
        while (reading)
            host.readFor(50ms);
    });
    ASSERT_TRUE(pumpUntil([&] { return panel_->printed()->toPlainText().startsWith("123"); }));
    // Turns with the panel hidden (it asks for nothing then) and shown, alternately, so that
    // the load of a busy machine falls on both alike; the best turn of each is compared. On
    // a quiet machine both reach the line's 100,000 bytes a second.
    double alone = 0;
    double watched = 0;
    for (int turn = 0; turn < 8 && (turn < 2 || watched < 0.99 * alone); ++turn) {
        panel_->hide();
        alone = std::max(alone, PrintRate(board_.control(), 500ms));
        panel_->show();
        const std::uint64_t shownBefore = panel_->shownSequence();
        watched = std::max(watched, PrintRate(board_.control(), 500ms));
        EXPECT_GT(panel_->shownSequence(), shownBefore) << "the panel refreshed all along";
    }
    reading = false;
    reader.join();
    RecordProperty("bytes_per_second_alone", static_cast<int>(alone));
    RecordProperty("bytes_per_second_with_panel", static_cast<int>(watched));
    EXPECT_GE(alone, 50'000);  // the line carries 100,000 bytes a second
    EXPECT_GE(watched, 0.99 * alone) << "alone " << alone << " B/s, with the panel " << watched;
}

TEST_F(BoardPanel, AHiddenPanelAsksTheBoardForNothing) {
    SerialHost host(path_);
    downloadCounter(host);
    panel_->hide();
    const std::uint64_t shown = panel_->shownSequence();
    QTest::qWait(300);
    EXPECT_EQ(panel_->shownSequence(), shown);
    panel_->show();
    EXPECT_TRUE(pumpUntil([&] { return panel_->shownSequence() > shown; }));
}

// The compact layout, for a screen without room for the wide panel beside the main window:
// under 70 % of its width, no taller than the wide one, every part still in it (the run controls in
// view, the others a tab away), and still showing the board; wide again, it is as before.
TEST_F(BoardPanel, CompactIsNarrowerHoldsEveryPartAndWideAgainIsAsBefore) {
    panel_->adjustSize();
    const QSize wide = panel_->size();
    panel_->setCompact(true);
    panel_->adjustSize();
    const QSize compact = panel_->size();
    EXPECT_LT(compact.width(), wide.width() * 7 / 10);
    EXPECT_LE(compact.height(), wide.height());
    auto* tabs = panel_->findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    EXPECT_TRUE(panel_->runControls()->isVisible());
    const std::vector<std::pair<QWidget*, int>> parts = {
        {panel_->programView(), 0}, {panel_->registers(), 0}, {panel_->printed(), 0},
        {panel_->memory(), 1},      {panel_->pins(), 2},      {panel_->pwm(), 2},
        {panel_->analogue(2), 2}};
    for (const auto& [part, tab] : parts) {
        tabs->setCurrentIndex(tab);
        EXPECT_TRUE(part->isVisible()) << part->objectName().toStdString() << " in tab " << tab;
        EXPECT_TRUE(panel_->isAncestorOf(part));
    }
    SerialHost host(path_);
    downloadCounter(host);
    tabs->setCurrentIndex(0);
    EXPECT_TRUE(pumpUntil([&] { return registerA() > 0; })) << "the board at work, compact";

    panel_->setCompact(false);
    panel_->adjustSize();
    EXPECT_EQ(panel_->size(), wide);
    EXPECT_EQ(panel_->findChild<QTabWidget*>(), nullptr);
    for (const auto& part : parts)
        EXPECT_TRUE(part.first->isVisible()) << part.first->objectName().toStdString();
}

// Clicks faster than the board's snapshots: a snapshot taken before the board applied the
// first click must not make the second click ask for the same level again. The board's side
// of the control is played by the test, so the snapshots come exactly when it says.
TEST(PinClicks, ASecondClickGoesOnFromTheLevelAskedForNotFromAnOlderSnapshot) {
    board::BoardControl control;
    board_panel::BoardPanelWindow panel(control);
    BoardSnapshot before;  // Pdir 0: every pin an input, none held
    control.publish(before, 0);
    panel.refresh();
    const QPoint p3 = panel.pins()->ledRect(3).center();
    std::vector<board::BoardCommand> sent;

    QTest::mouseClick(panel.pins(), Qt::LeftButton, {}, p3);
    control.publish(before, 0);  // taken before the board applied the click
    panel.refresh();
    QTest::mouseClick(panel.pins(), Qt::LeftButton, {}, p3);
    control.takeCommands(sent);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].value, static_cast<unsigned>(board::PinDrive::High));
    EXPECT_EQ(sent[1].value, static_cast<unsigned>(board::PinDrive::Low));

    BoardSnapshot heldLow = before;
    heldLow.drivenPins = 8;
    control.publish(heldLow, 0);
    panel.refresh();
    QTest::mouseClick(panel.pins(), Qt::LeftButton, {}, p3);
    control.takeCommands(sent);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].value, static_cast<unsigned>(board::PinDrive::Released));
}

}  // namespace
