// SPDX-License-Identifier: GPL-3.0-or-later
// The lab panel's group box against a board at the far end of a pseudo-terminal: what each
// setter, slider and button sends, what the readout asks and shows, the board and port
// boxes with the board profiles, and the input-queue guard.

#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <string>
#include <vector>

#include "app/core_services.h"
#include "app/form_fixture.h"
#include "app/lab_hints.h"
#include "app/ui/byte_combo_box.h"
#include "app/ui/core_texts.h"
#include "app/ui/fitting_label.h"
#include "app/ui/output_line_edit.h"
#include "device/protocol.h"
#include "lab/answering_board.h"
#include "serial/port.h"
#include "support/pseudo_terminal.h"

namespace testing_app {
namespace {

using namespace std::chrono_literals;
using kestrum_testing::Eventually;
using kestrum_testing::PseudoTerminal;

constexpr std::string_view kLineSettings = "1000000,N,8,1";

// The port name of a settings text ("/dev/pts/7:" of "/dev/pts/7:1000000,N,8,1").
std::string PortNameOf(const std::string& settings) {
    return settings.substr(0, settings.size() - kLineSettings.size());
}

std::string Text(const QLabel* label) {
    return label->text().toStdString();
}

// The tooltip as the user reads it.
std::string ToolTipText(const QWidget& widget) {
    QTextDocument document;
    document.setHtml(widget.toolTip());
    return document.toPlainText().toStdString();
}

// The group box's controls with the lab panel shown, on a port opened as the user opens it.
class LabWireTest : public FormTest {
  protected:
    // Starts the window with `boardName` and the port `portName`, and opens it as a change
    // of the port box does (which also applies the board profile). Returns the bytes sent.
    std::string openWith(const std::string& boardName, const QLocale& locale = QLocale::c()) {
        writeSettings(board.path() + ":\r\n" + boardName + "\r\n");
        createForm();
        form().setCaptionLocale(locale);
        form().Panel1->show();  // as the lab panel's menu item shows it
        form().ComboBox2Change();
        return board.receiveUntilQuiet(150ms);
    }
    std::string sent(std::size_t count) { return board.receive(count, 2000ms); }
    std::string quietLine() { return board.receiveUntilQuiet(100ms); }
    void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    PseudoTerminal board;
};

TEST_F(LabWireTest, OpeningThePortAppliesTheBoardProfile) {
    struct Case {
        const char* board;
        const char* sent;
        const char* label12;
        const char* label11;
        bool adcEnabled;
    };
    const Case cases[] = {
        {"Pico", "", "1 kHz", "3,3 V", false},
        {"Nano", "V2\r", "490 Hz", "VDD", true},
        {"Tiny", "V5\rW3\r", "1,2 kHz", "2,5 V", true},
        {"CH32", "V1\r", "187,5 kHz", "VDD", false},
        {"nano", "", "1 kHz", "3.3V", true},  // no board's name: nothing changes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.board);
        EXPECT_EQ(openWith(c.board), c.sent);
        EXPECT_EQ(form().Edit8->text(), "COM open");
        EXPECT_TRUE(form().state().link.portReady);
        EXPECT_EQ(Text(form().Label12), c.label12);
        EXPECT_EQ(Text(form().Label11), c.label11);
        EXPECT_EQ(form().ScrollBar3->isEnabled(), c.adcEnabled);
    }
}

TEST_F(LabWireTest, BoardBoxReopensOnlyAndTheNextProfilePullsTheSliderDown) {
    writeSettings("\r\nPico\r\n");
    app::TForm1& f = createForm();
    f.Panel1->show();
    // Typing a board name reopens the port at every letter and sets the caption only.
    f.ComboBox1->lineEdit()->selectAll();
    QTest::keyClicks(f.ComboBox1, "CH32");
    EXPECT_EQ(f.windowTitle(), "Quillet 3.1  CH32");
    EXPECT_EQ(f.Edit8->text(), "COM error");  // the port box is empty
    EXPECT_EQ(f.ScrollBar4->maximum(), 10);
    EXPECT_EQ(f.ScrollBar4->value(), 0);
    // Picking the port opens it and applies the profile: the slider moves from 0 to 10.
    f.ComboBox2->setEditText(QString::fromStdString(board.path() + ":"));
    EXPECT_EQ(f.Edit8->text(), "COM open");
    EXPECT_EQ(sent(3), "V1\r");
    EXPECT_EQ(Text(f.Label12), "187,5 kHz");

    f.ComboBox1->lineEdit()->selectAll();
    QTest::keyClicks(f.ComboBox1, "Nano");
    EXPECT_EQ(f.windowTitle(), "Quillet 3.1  Nano");
    EXPECT_EQ(f.Edit8->text(), "COM open");
    EXPECT_EQ(quietLine(), "");
    EXPECT_EQ(f.ScrollBar4->value(), 10);
    EXPECT_EQ(Text(f.Label12), "187,5 kHz");
    // The next profile (entering the lab panel, or the port box): the new maximum 4 pulls
    // the position down (V4), then the profile's position 2 goes out (V2).
    f.Devices();
    EXPECT_EQ(sent(6), "V4\rV2\r");
    EXPECT_EQ(quietLine(), "");
    EXPECT_EQ(f.ScrollBar4->maximum(), 4);
    EXPECT_EQ(f.ScrollBar4->value(), 2);
    EXPECT_EQ(Text(f.Label12), "490 Hz");
    EXPECT_EQ(Text(f.Label11), "VDD");
}

TEST_F(LabWireTest, AMissingPortShowsComError) {
    openWith("Nano");
    form().ComboBox2->setEditText("/nonexistent/ttyKestrum:");
    EXPECT_EQ(form().Edit8->text(), "COM error");
    EXPECT_FALSE(form().state().link.portReady);
    EXPECT_EQ(form().state().link.portSettings, "/nonexistent/ttyKestrum:1000000,N,8,1");
}

// The PWM frequency slider at every position of every board: the value sent and the
// caption, under a comma and a full-stop locale.
TEST_F(LabWireTest, EveryFrequencyPositionOfEveryBoard) {
    struct Step {
        int value;
        const char* caption;  // with a comma where the locale's mark goes
    };
    struct Board {
        const char* name;
        bool computed;  // captions follow the locale
        std::vector<Step> steps;
    };
    const Board boards[] = {
        {"Pico",
         true,
         {{250, "1 kHz"},
          {166, "1,5 kHz"},
          {125, "2 kHz"},
          {100, "2,5 kHz"},
          {50, "5 kHz"},
          {25, "10 kHz"},
          {20, "12,5 kHz"},
          {10, "25 kHz"},
          {5, "50 kHz"},
          {2, "125 kHz"},
          {1, "250 kHz"}}},
        {"CH32",
         true,
         {{187, "1 kHz"},
          {125, "1,5 kHz"},
          {93, "2 kHz"},
          {75, "2,5 kHz"},
          {38, "4,9 kHz"},
          {18, "10,4 kHz"},
          {15, "12,5 kHz"},
          {7, "26,8 kHz"},
          {3, "62,5 kHz"},
          {2, "93,8 kHz"},
          {1, "187,5 kHz"}}},
        {"Nano",
         false,
         {{0, "30 Hz"}, {1, "120 Hz"}, {2, "490 Hz"}, {3, "3,9 kHz"}, {4, "31 kHz"}}},
        {"Tiny",
         false,
         {{7, "76 Hz"},
          {6, "305 Hz"},
          {5, "1.2 kHz"},
          {4, "4.9 kHz"},
          {3, "9.8 kHz"},
          {2, "19.5 kHz"},
          {1, "39.1 kHz"},
          {0, "78.1 kHz"}}},
    };
    for (const bool comma : {true, false}) {
        for (const Board& b : boards) {
            SCOPED_TRACE(std::string(b.name) + (comma ? " German" : " C"));
            openWith(b.name, comma ? QLocale(QLocale::German) : QLocale::c());
            QScrollBar* bar = form().ScrollBar4;
            ASSERT_EQ(bar->maximum() + 1, static_cast<int>(b.steps.size()));
            for (int p = 0; p <= bar->maximum(); ++p) {
                SCOPED_TRACE(p);
                if (bar->value() == p) {
                    bar->setValue(p == 0 ? 1 : p - 1);
                    quietLine();
                }
                bar->setValue(p);
                const Step& step = b.steps[static_cast<std::size_t>(p)];
                const std::string command = "V" + std::to_string(step.value) + "\r";
                EXPECT_EQ(sent(command.size()), command);
                std::string caption = step.caption;
                if (b.computed && !comma) std::replace(caption.begin(), caption.end(), ',', '.');
                EXPECT_EQ(Text(form().Label12), caption);
            }
            EXPECT_EQ(quietLine(), "");
        }
    }
}

TEST_F(LabWireTest, AdcReferenceForTinyAndNano) {
    struct Case {
        const char* board;
        std::vector<const char*> captions;  // by position
    };
    const Case cases[] = {
        {"Tiny", {"0,55 V", "1,1 V", "1,5 V", "2,5 V", "4,3 V", "VDD"}},
        {"Nano", {"1,1 V", "Ext", "VDD"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.board);
        openWith(c.board);
        QScrollBar* bar = form().ScrollBar3;
        ASSERT_EQ(bar->maximum() + 1, static_cast<int>(c.captions.size()));
        for (int p = 0; p <= bar->maximum(); ++p) {
            SCOPED_TRACE(p);
            if (bar->value() == p) {
                bar->setValue(p == 0 ? 1 : p - 1);
                quietLine();
            }
            bar->setValue(p);
            EXPECT_EQ(sent(3), "W" + std::to_string(p) + "\r");
            EXPECT_EQ(Text(form().Label11), c.captions[static_cast<std::size_t>(p)]);
        }
        EXPECT_EQ(quietLine(), "");
    }
    // The other boards send no "W", and their slider is disabled.
    for (const char* other : {"Pico", "CH32"}) {
        SCOPED_TRACE(other);
        openWith(other);
        EXPECT_FALSE(form().ScrollBar3->isEnabled());
        form().ScrollBar3->setValue(0);
        EXPECT_EQ(quietLine(), "");
        EXPECT_EQ(Text(form().Label11), std::string(other) == "Pico" ? "3,3 V" : "VDD");
    }
}

TEST_F(LabWireTest, SettersSendTheirLetterAndTheParsedNumber) {
    openWith("Pico");
    struct Case {
        QPushButton* button;
        QLineEdit* field;
        const char* typed;  // nullptr: the text at start
        const char* sent;
        int currentValue;
    };
    app::TForm1& f = form();
    const Case cases[] = {
        {f.Button77, f.Edit11, "0x1F", "R31\r", 31},
        {f.Button77, f.Edit11, "-5", "R-5\r", -5},
        {f.Button77, f.Edit11, "300", "R300\r", 300},
        {f.Button78, f.Edit12, "0b11", "S3\r", 3},
        {f.Button79, f.Edit13, "abc", "T0\r", 0},
        {f.Button80, f.Edit14, "7", "U7\r", 7},
        {f.Button86, f.Edit15, "0x5A", "L90\r", 90},
        {f.Button87, f.Edit16, nullptr, "K255\r", 255},
        {f.Button88, f.Edit17, "15", "M15\r", 15},
        {f.Button89, f.Edit18, "2", "N2\r", 2},
        {f.Button90, f.Edit19, "128", "O128\r", 128},
        {f.Button91, f.Edit20, "64", "P64\r", 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sent);
        if (c.typed != nullptr) c.field->setText(c.typed);
        click(c.button);
        EXPECT_EQ(sent(std::string(c.sent).size()), c.sent);
        EXPECT_EQ(f.state().link.currentValue, c.currentValue);
    }
    EXPECT_EQ(quietLine(), "");
    EXPECT_TRUE(errors.empty());

    // A malformed hexadecimal number is reported and nothing goes out.
    f.Edit11->setText("0xZZ");
    click(f.Button77);
    EXPECT_EQ(errors, (std::vector<std::string>{"\"$ZZ\" is an invalid integer"}));
    EXPECT_EQ(quietLine(), "");
    EXPECT_EQ(f.state().link.currentValue, 64);
}

TEST_F(LabWireTest, StopGoOnAndOff) {
    openWith("Pico");
    app::TForm1& f = form();
    click(f.Button81);
    EXPECT_EQ(sent(1), "I");
    click(f.Button82);
    EXPECT_EQ(sent(1), "J");
    EXPECT_EQ(quietLine(), "");
    EXPECT_FALSE(f.Timer1->isActive());  // the panel's Go starts no output terminal
    click(f.Button75);
    EXPECT_TRUE(f.Timer2->isActive());
    click(f.Button76);
    EXPECT_FALSE(f.Timer2->isActive());
}

TEST_F(LabWireTest, PwmSlidersShowThenSendEachPosition) {
    openWith("Pico");
    app::TForm1& f = form();
    f.ScrollBar2->setValue(128);
    EXPECT_EQ(Text(f.Label10), "PWM2 = 128");
    EXPECT_EQ(sent(5), "P128\r");
    f.ScrollBar1->setValue(16);
    EXPECT_EQ(Text(f.Label9), "PWM1 = 16");
    EXPECT_EQ(sent(4), "O16\r");
    // By keyboard: the arrows move the way they point; Page Down takes a large step up.
    f.ScrollBar1->setFocus();
    QTest::keyClick(f.ScrollBar1, Qt::Key_Right);
    EXPECT_EQ(sent(4), "O17\r");
    QTest::keyClick(f.ScrollBar1, Qt::Key_Left);
    EXPECT_EQ(sent(4), "O16\r");
    QTest::keyClick(f.ScrollBar1, Qt::Key_PageDown);
    EXPECT_EQ(sent(4), "O32\r");
    EXPECT_EQ(Text(f.Label9), "PWM1 = 32");
    EXPECT_EQ(quietLine(), "");
}

TEST_F(LabWireTest, GuardDiscardsMoreThanAThousandBytesOnlyAfterAModeWasChosen) {
    openWith("Pico");
    app::TForm1& f = form();
    const auto waiting = [&](unsigned count) {
        serial::PortPurge();
        board.send(std::string(count, '7'));
        return Eventually([&] { return serial::PortBytesWaiting() == count; }, 2000ms);
    };
    // Right after start-up no mode menu item has been used: Timer3 keeps everything.
    ASSERT_TRUE(waiting(1001));
    QTest::qWait(2300);
    EXPECT_EQ(serial::PortBytesWaiting(), 1001u);

    f.state().stopRequested = true;  // as every mode menu item sets it
    struct Case {
        unsigned waiting;
        bool readoutOn;
        unsigned left;
    };
    for (const Case& c : {Case{1000, false, 1000}, Case{1001, false, 0}, Case{1001, true, 1001}}) {
        SCOPED_TRACE(std::to_string(c.waiting) + (c.readoutOn ? " readout on" : ""));
        ASSERT_TRUE(waiting(c.waiting));
        if (c.readoutOn) f.Timer2->start();
        f.Timer3Timer();
        f.Timer2->stop();
        EXPECT_EQ(serial::PortBytesWaiting(), c.left);
    }
    // Timer3 itself runs the guard every two seconds.
    ASSERT_TRUE(waiting(1001));
    EXPECT_TRUE(QTest::qWaitFor([] { return serial::PortBytesWaiting() == 0; }, 3000));
}

TEST_F(LabWireTest, ReadoutWithThePortClosedSendsNothingAndKeepsTheLabels) {
    writeSettings("/nonexistent/ttyKestrum:\r\nNano\r\n");
    app::TForm1& f = createForm();
    f.ComboBox2Change();
    ASSERT_FALSE(f.state().link.portReady);
    f.Timer2Timer();
    EXPECT_EQ(Text(f.Label1), "A=");
    EXPECT_EQ(Text(f.Label5), "Pin= ");
    EXPECT_EQ(Text(f.Label8), "AD2=");
}

// A board that answers every request at once.
class AnsweredReadoutTest : public FormTest {
  protected:
    void SetUp() override {
        FormTest::SetUp();
        const std::vector<std::pair<char, std::string>> answers = {
            {'A', "17\r"},  {'B', "34\r"}, {'C', "300\r"}, {'D', "0\r"},
            {'E', "200\r"}, {'F', "1\r"},  {'G', "99\r"},  {'H', "255\r"}};
        for (const auto& [letter, answer] : answers)
            board.answer(letter, answer);
        writeSettings(PortNameOf(board.settings()) + "\r\nPico\r\n");
        createForm();
        form().Panel1->show();
        form().ComboBox2Change();
    }

    lab_test::AnsweringBoard board;
};

TEST_F(AnsweredReadoutTest, AsksAToHOnceASecondAndShowsTheAnswers) {
    app::TForm1& f = form();
    QTest::mouseClick(f.Button75, Qt::LeftButton);
    using Clock = std::chrono::steady_clock;
    std::vector<Clock::time_point> tickSeen;
    while (tickSeen.size() < 3) {
        const std::size_t before = board.count('A');
        ASSERT_TRUE(QTest::qWaitFor([&] { return board.count('A') > before; }, 3000));
        tickSeen.push_back(Clock::now());
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return Text(f.Label5) == "Pin=255"; }, 2000));
    for (std::size_t i = 1; i < tickSeen.size(); ++i) {
        const double millis =
            std::chrono::duration<double, std::milli>(tickSeen[i] - tickSeen[i - 1]).count();
        EXPECT_GT(millis, 500);
        EXPECT_LT(millis, 2000);
    }
    const std::string received = board.received();
    std::string expected;
    while (expected.size() < received.size())
        expected += "ABCDEFGH";
    EXPECT_EQ(received, expected.substr(0, received.size()));
    const std::vector<std::pair<QLabel*, const char*>> shown = {
        {f.Label1, "A=17"},    {f.Label2, "B=34"},  {f.Label3, "C=44"},   {f.Label4, "D=0"},
        {f.Label6, "AD0=200"}, {f.Label7, "AD1=1"}, {f.Label8, "AD2=99"}, {f.Label5, "Pin=255"},
    };
    for (const auto& [label, text] : shown)
        EXPECT_EQ(Text(label), text);
}

// "On" while the readout runs leaves its beat alone: clicked every 400 ms, it would otherwise
// put each tick off by a whole second, and the board would never be asked.
TEST_F(AnsweredReadoutTest, OnClickedAgainAndAgainKeepsTheReadoutTicking) {
    app::TForm1& f = form();
    QTest::mouseClick(f.Button75, Qt::LeftButton);
    QElapsedTimer clicking;
    clicking.start();
    while (clicking.elapsed() < 3200) {
        QTest::qWait(400);
        QTest::mouseClick(f.Button75, Qt::LeftButton);
    }
    EXPECT_GE(board.count('A'), 2u) << "ticks in 3.2 s of clicks on On";
    EXPECT_TRUE(f.Timer2->isActive());
}

// The readout and the input-queue guard keep their intervals to the millisecond: no tick
// comes before its time, the n-th n seconds after On, as a coarse timer's may by up to 5 %.
// Each tick is timed as the timer's event arrives, before the readout's exchange runs; a
// loaded machine can only make it later.
class TickTimes : public QObject {
  public:
    using Clock = std::chrono::steady_clock;
    explicit TickTimes(QTimer& timer) { timer.installEventFilter(this); }
    std::vector<Clock::time_point> times;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Timer) times.push_back(Clock::now());
        return false;
    }
};

TEST_F(AnsweredReadoutTest, ReadoutTicksComeNoEarlierThanTheirSecond) {
    app::TForm1& f = form();
    EXPECT_EQ(f.Timer2->timerType(), Qt::PreciseTimer);
    EXPECT_EQ(f.Timer3->timerType(), Qt::PreciseTimer);
    TickTimes ticks(*f.Timer2);
    const TickTimes::Clock::time_point started = TickTimes::Clock::now();
    QTest::mouseClick(f.Button75, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks.times.size() >= 3; }, 6000));
    f.Timer2->stop();
    f.Timer2->removeEventFilter(&ticks);
    for (int n = 1; n <= static_cast<int>(ticks.times.size()); ++n) {
        const std::chrono::duration<double, std::milli> after = ticks.times[n - 1] - started;
        EXPECT_GE(after.count(), 1000.0 * n - 2) << "tick " << n;
    }
}

// A board that answers nothing: a tick stops at "A", its first unanswered request, so it costs
// one read time-out (301 ms after the port box opened the port, 1201 ms after start-up)
// instead of eight; the labels keep their texts, set apart as not fresh (italic, and so
// described), "COM error" and why show in the output line and over the "In/Out" box, and a
// click during a tick is handled in it.
class SilentBoardTest : public FormTest {
  protected:
    void SetUp() override {
        FormTest::SetUp();
        writeSettings(PortNameOf(board.settings()) + "\r\nPico\r\n");
        createForm();
        form().Panel1->show();
    }

    app::CoreServices services;  // pending events run while ReadNumber waits
    lab_test::AnsweringBoard board;
};

TEST_F(SilentBoardTest, ATickCostsOneTimeOutKeepsTheLabelsAndSaysWhy) {
    app::TForm1& f = form();
    const std::string port = PortNameOf(board.settings());
    for (const bool reopened : {false, true}) {
        SCOPED_TRACE(reopened ? "after the port box" : "start-up");
        if (reopened) f.ComboBox2Change();  // opening sets the read time-out to 301 ms
        const double timeOut = reopened ? 301 : 1201;
        const std::size_t asked = board.received().size();
        const double took = kestrum_testing::MillisOf([&] { f.Timer2Timer(); });
        EXPECT_GE(took, timeOut);
        EXPECT_LT(took, timeOut + 700);
        EXPECT_EQ(board.received().substr(asked), "A");
        EXPECT_EQ(Text(f.Label1), "A=");
        EXPECT_EQ(Text(f.Label5), "Pin= ");
        EXPECT_EQ(f.Edit8->text(), "COM error");
        // The reason as the window shows it: in the language of the locale the test runs in.
        const std::string why =
            ui::TranslatedMessage(serial::PortFailureMessage(
                                      {.port = port.substr(0, port.size() - 1),
                                       .words = messages::Message(device::kNoAnswerFromTheBoard)}))
                .toStdString();
        EXPECT_EQ(ToolTipText(*f.Edit8), why);
        auto* hint = f.GroupBox1->findChild<QLabel*>(QStringLiteral("LineTroubleHint"));
        ASSERT_NE(hint, nullptr);
        EXPECT_FALSE(hint->isHidden());
        // The reason may be shortened in its middle to fit the title row; the note on the
        // values stays whole, and the accessible name holds it all.
        const QString note = app::TForm1::tr(app::hints::kStaleValuesNote);
        EXPECT_TRUE(hint->text().startsWith("COM error: ")) << hint->text().toStdString();
        EXPECT_TRUE(hint->text().endsWith(note)) << hint->text().toStdString();
        EXPECT_EQ(hint->accessibleName(), "COM error: " + QString::fromStdString(why) + note);
        for (ui::FittingLabel* label : {f.Label1, f.Label5, f.Label8}) {
            EXPECT_TRUE(label->isStale()) << label->objectName().toStdString();
            EXPECT_TRUE(label->font().italic()) << label->objectName().toStdString();
            EXPECT_EQ(label->accessibleDescription(),
                      app::TForm1::tr(app::hints::kStaleValueDescription));
        }
    }
}

TEST_F(SilentBoardTest, StaysResponsiveAndTicksNeverNest) {
    app::TForm1& f = form();
    f.Edit11->setText("5");
    // Start-up's read time-out: a tick lasts 1.2 s, longer than the 1 s interval.
    QTimer::singleShot(1500, &f, [&] { QTest::mouseClick(f.Button77, Qt::LeftButton); });
    const auto start = std::chrono::steady_clock::now();
    QTest::mouseClick(f.Button75, Qt::LeftButton);
    // The click falls into the first tick (from 1 s to about 2.2 s) and is handled there.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return board.received().find("R5\r") != std::string::npos; }, 4000));
    EXPECT_EQ(board.received(), "AR5\r");
    // Over five seconds the ticks due while one ran were skipped: the requests run "A" after
    // "A", one a tick, never one inside another.
    QTest::qWait(static_cast<int>(5000 - std::chrono::duration_cast<std::chrono::milliseconds>(
                                             std::chrono::steady_clock::now() - start)
                                             .count()));
    f.Timer2->stop();
    std::string requests = board.received();
    requests.erase(requests.find("R5\r"), 3);
    EXPECT_EQ(requests, std::string(requests.size(), 'A'));
    EXPECT_GE(requests.size(), 2u);
    EXPECT_LE(requests.size(), 3u);
    EXPECT_EQ(Text(f.Label1), "A=");
}

// A board that stopped reading: [Sin] ends after its first write waited out the time-out,
// not after 514 of them, with "COM error" and why in the output line and over "In/Out"; the
// window takes a menu click at once after it. Once the board reads again, [Sin] goes out
// whole and the hint goes.
class StalledBoardTest : public FormTest {
  protected:
    PseudoTerminal board;
};

TEST_F(StalledBoardTest, SinEndsAtOnceSaysWhyAndWorksOnceTheBoardReads) {
    ASSERT_GT(board.stopReading(), 0u);
    writeSettings(board.path() + ":\r\nPico\r\n");
    app::TForm1& f = createForm();
    f.Panel1->show();
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    Clock::time_point sinEnded{};
    Clock::time_point menuHandled{};
    QTimer::singleShot(0, &f, [&] {
        QTest::mouseClick(f.Button83, Qt::LeftButton);
        sinEnded = Clock::now();
    });
    // Queued while [Sin] runs: handled as soon as the window takes events again. (Quillet:
    // the lab panel's own item would purge the line, and the board could take data again.)
    QTimer::singleShot(100, &f, [&] {
        f.MenuItem1->trigger();
        menuHandled = Clock::now();
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return menuHandled != Clock::time_point{}; }, 6000));
    const auto millis = [](Clock::time_point from, Clock::time_point to) {
        return std::chrono::duration<double, std::milli>(to - from).count();
    };
    EXPECT_GE(millis(start, sinEnded), 1200.0);  // its "Q" waited out the write time-out
    EXPECT_LT(millis(start, sinEnded), 3000.0);
    EXPECT_LT(millis(sinEnded, menuHandled), 1000.0);
    EXPECT_EQ(f.Edit8->text(), "COM error");
    const std::string why =  // the board takes no data
        ui::TranslatedMessage(
            serial::PortFailureMessage({.port = board.path(), .error = ETIMEDOUT}))
            .toStdString();
    EXPECT_EQ(ToolTipText(*f.Edit8), why);
    auto* hint = f.GroupBox1->findChild<QLabel*>(QStringLiteral("LineTroubleHint"));
    ASSERT_NE(hint, nullptr);
    EXPECT_FALSE(f.Panel1->isVisibleTo(&f));
    EXPECT_FALSE(hint->isHidden());
    EXPECT_EQ(hint->text().toStdString(), "COM error: " + why);

    // What went out before the refused write is a beginning of the wave, never all of it.
    std::string drained = board.receiveUntilQuiet(100ms);
    std::erase(drained, '\0');
    QTest::mouseClick(f.Button83, Qt::LeftButton);
    const std::string sent = board.receiveUntilQuiet(100ms);
    EXPECT_EQ(sent.substr(0, 9), "Q127\r130\r");
    EXPECT_EQ(std::count(sent.begin(), sent.end(), '\r'), 257);
    EXPECT_LT(drained.size(), sent.size());
    EXPECT_EQ(drained, sent.substr(0, drained.size()));
    EXPECT_TRUE(hint->isHidden());
}

}  // namespace
}  // namespace testing_app
