// SPDX-License-Identifier: GPL-3.0-or-later
// What the lab panel tells a newcomer, as they meet it: a tooltip on every control, and the
// board bytes a tooltip names are the ones its control sends (on the wire of a
// pseudo-terminal); Esc stops a running plot over the lab panel and does nothing over the
// editor; a hint over the plot while a streaming mode waits for the board's numbers, one on
// "In/Out" while the readout rests, and the bit traces' names. The hints and names lie over
// the canvas: its pixels stay exactly what the sweep drew.
//
// The window runs at 120 dpi here (on the offscreen platform a pixel ratio of 1.25 over 96
// logical dpi), so a design pixel is a real pixel of the canvas and of a grab of the panel.

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAction>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/core_services.h"
#include "app/form_fixture.h"
#include "app/shown_tool_tip.h"
#include "app/ui/bit_trace_names.h"
#include "app/ui/plot_canvas.h"
#include "lab/answering_board.h"
#include "lab/plot_geometry.h"
#include "lab/raster.h"
#include "serial/port.h"
#include "support/pseudo_terminal.h"

namespace testing_app {
namespace {

using namespace std::chrono_literals;
using kestrum_testing::Eventually;

// Read by Qt when the application starts, after static initialisation.
[[maybe_unused]] const bool kAt120Dpi = qputenv("QT_FONT_DPI", "120");

constexpr const char* kNoPort = "/nonexistent/ttyKestrum:";
// A run that a test fails to stop ends by the editor's menu item after this long.
constexpr int kSafetyStopMillis = 8000;

// A widget's rectangle in the real pixels of a grab or of the canvas.
QRect RealPixels(const QRect& logical, const QWidget& widget) {
    const double ratio = widget.devicePixelRatioF();
    return QRectF(logical.x() * ratio, logical.y() * ratio, logical.width() * ratio,
                  logical.height() * ratio)
        .toAlignedRect();
}

std::string PortOf(const std::string& settings) {
    return settings.substr(0, settings.find(':') + 1);
}

// The capital letters a tooltip says are asked for: "asks E, F and G at ..." gives EFG.
std::set<char> LettersAsked(const QString& tip) {
    std::set<char> letters;
    const qsizetype at = tip.indexOf(QStringLiteral("sks "));
    if (at < 0) return letters;
    for (QString word : tip.mid(at + 4).split(u' ')) {
        word.remove(u',');
        if (word == QStringLiteral("and")) continue;
        if (word.size() != 1 || !word.front().isUpper()) break;
        letters.insert(static_cast<char>(word.front().unicode()));
    }
    return letters;
}

std::set<char> LettersIn(const std::string& bytes) {
    std::set<char> letters;
    for (char byte : bytes)
        if (byte >= 'A' && byte <= 'Z') letters.insert(byte);
    return letters;
}

class LabGuidanceTest : public FormTest {
  protected:
    void TearDown() override {
        FormTest::TearDown();
        serial::PortClose();
    }

    // The window on `port` with the board "Nano", the lab panel shown and the window active.
    void startInTheLab(const std::string& port) {
        writeSettings(port + "\r\nNano\r\n");
        createForm();
        form().MenuItem2->trigger();
        form().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
    }
    void oneQuickSweepPerRun() {
        form().Edit21->setText("0");
        form().Edit10->setText("0");
    }
    // Clicks a plot mode button and returns when its run ends, in milliseconds; `during`
    // runs `atMillis` into the run. A run still going after kSafetyStopMillis is stopped by
    // the editor's menu item.
    qint64 runPlot(QPushButton* button, int atMillis = 0,
                   const std::function<void()>& during = {}) {
        QTimer duringRun;
        duringRun.setSingleShot(true);
        QObject::connect(&duringRun, &QTimer::timeout, [&] { during(); });
        if (during) duringRun.start(atMillis);
        QTimer safety;
        safety.setSingleShot(true);
        QObject::connect(&safety, &QTimer::timeout, [this] { form().MenuItem1->trigger(); });
        safety.start(kSafetyStopMillis);
        QElapsedTimer elapsed;
        elapsed.start();
        if (button->isVisible()) {
            QTest::mouseClick(button, Qt::LeftButton);
        } else {
            button->click();  // its handler, with the lab panel hidden
        }
        return elapsed.elapsed();
    }
    static void pressEscape(QWidget* on) { QTest::keyClick(on, Qt::Key_Escape); }

    QWidget& hint(const char* name) {
        auto* found = form().findChild<QWidget*>(QString::fromLatin1(name));
        if (found == nullptr) throw std::runtime_error(std::string("no ") + name);
        return *found;
    }
    ui::BitTraceNames& traceNames() {
        auto* names = dynamic_cast<ui::BitTraceNames*>(&hint("BitTraceNames"));
        if (names == nullptr) throw std::runtime_error("no bit trace names");
        return *names;
    }
    // The empty grid as the canvas draws it at the window's scale.
    QImage emptyGrid() {
        ui::PlotCanvas grid(nullptr, form().Panel1Canvas->scale());
        lab::Raster(grid);
        return grid.image().copy();
    }
    QImage shownPanel() {
        form().Panel1->repaint();
        return form().Panel1->grab().toImage();
    }

    app::CoreServices services;  // pending events run while a plot waits
};

// The controls the pointer can rest on: buttons, fields, sliders, the captions and readout
// labels, and the plot itself.
std::vector<QWidget*> LabControls(app::TForm1& form) {
    std::vector<QWidget*> controls = {form.Panel1Canvas};
    for (QWidget* child : form.Panel1->findChildren<QWidget*>()) {
        if (child->testAttribute(Qt::WA_TransparentForMouseEvents)) continue;
        if (qobject_cast<QAbstractButton*>(child) != nullptr ||
            qobject_cast<QLineEdit*>(child) != nullptr ||
            qobject_cast<QAbstractSlider*>(child) != nullptr ||
            qobject_cast<QLabel*>(child) != nullptr)
            controls.push_back(child);
    }
    return controls;
}

TEST_F(LabGuidanceTest, EveryLabControlShowsATooltip) {
    startInTheLab(kNoPort);
    const std::vector<QWidget*> controls = LabControls(form());
    // 18 buttons and 10 fields with 12 labels and 4 sliders in "In/Out"; 9 plot buttons,
    // 2 time fields with their units, and the plot; the trigger's bar (hidden until it is
    // switched on): its title and the text fields of its two number boxes.
    EXPECT_EQ(controls.size(), 61u);
    for (QWidget* control : controls)
        EXPECT_FALSE(ShownToolTip(*control).isEmpty()) << control->objectName().toStdString();

    struct Says {
        const char* control;
        const char* text;
    };
    const std::vector<Says> says = {
        {"Button66", "Esc or a menu item stops the plot"},
        {"Button69", "Esc or a menu item stops the plot"},
        {"Button74", "Esc or a menu item stops the plot"},
        {"Edit21", "seconds"},
        {"Edit10", "seconds"},
        {"Edit10", "50 samples"},
        {"Panel1Canvas", "Save picture"},
        {"Panel1Canvas", "Save samples"},
    };
    for (const Says& s : says) {
        auto* control = form().Panel1->findChild<QWidget*>(s.control);
        ASSERT_NE(control, nullptr) << s.control;
        EXPECT_TRUE(control->toolTip().contains(QString::fromUtf8(s.text), Qt::CaseInsensitive))
            << s.control << " says " << s.text;
    }
    for (int number = 66; number <= 74; ++number)
        EXPECT_TRUE(button(number).toolTip().contains("Esc")) << number;
    EXPECT_TRUE(errors.empty());
}

// A tooltip "Sends X ..." on a button or slider: its click or move sends X first. A tooltip
// "Asks X and Y ...": what goes out while its readout or plot runs is those letters.
TEST_F(LabGuidanceTest, TheBytesATooltipNamesAreTheOnesItsControlSends) {
    lab_test::AnsweringBoard board;
    for (char request : std::string("ABCDEFGH"))
        board.answer(request, "7\r");
    startInTheLab(PortOf(board.settings()));
    ASSERT_TRUE(form().state().link.portReady);
    oneQuickSweepPerRun();
    form().Button76->click();  // readout off: its requests would mix with the ones tested
    QTest::qWait(100);

    std::size_t checked = 0;
    for (QWidget* control : LabControls(form())) {
        const QString tip = control->toolTip();
        const std::string name = control->objectName().toStdString();
        const bool sends = tip.startsWith(QStringLiteral("Sends "));
        const std::set<char> asked = LettersAsked(tip);
        auto* button = qobject_cast<QPushButton*>(control);
        auto* slider = qobject_cast<QScrollBar*>(control);
        if ((!sends && asked.empty()) || (button == nullptr && slider == nullptr)) continue;
        SCOPED_TRACE(name + ": " + tip.toStdString());
        const std::size_t before = board.received().size();
        if (slider != nullptr) {
            slider->triggerAction(slider->value() < slider->maximum()
                                      ? QAbstractSlider::SliderSingleStepAdd
                                      : QAbstractSlider::SliderSingleStepSub);
        } else if (button == form().Button75) {
            button->click();  // On: the readout's first tick comes a second later
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return LettersIn(board.received().substr(before)).size() >= 8; }, 5000));
            form().Button76->click();
        } else {
            QTest::mouseClick(button, Qt::LeftButton);  // a plot returns when its run ends
        }
        ASSERT_TRUE(Eventually([&] { return board.received().size() > before; }, 2000ms));
        QTest::qWait(50);
        const std::string sent = board.received().substr(before);
        if (sends) {
            EXPECT_EQ(sent.front(), tip.toStdString()[6]) << "sent " << sent.substr(0, 8);
        } else {
            EXPECT_EQ(LettersIn(sent), asked) << "sent " << sent.substr(0, 24);
        }
        ++checked;
    }
    // 10 setters, Stop, Go, 4 waveforms and 4 sliders send; On and 5 timed plots ask.
    EXPECT_EQ(checked, 26u);
    EXPECT_TRUE(errors.empty());
}

TEST_F(LabGuidanceTest, EscStopsARunningPlotAndKeepsTheLabPanel) {
    startInTheLab(kNoPort);
    form().Edit21->setText("0");
    form().Edit10->setText("1");  // a timed sweep of 500 samples takes 10 s
    const QString caption = form().windowTitle();
    struct Case {
        QPushButton* button;
        QWidget* keyTarget;  // where the focus is when Esc is pressed
        bool timed;
    };
    const std::vector<Case> cases = {
        {form().Button66, form().Button66, false},  // "Plotter" waits for numbers that never come
        {form().Button70, form().Edit10, true},     // "AD0" reads 0 at once on a closed port
        {form().Button74, form().Panel1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button->text().toStdString());
        const qint64 took = runPlot(c.button, 300, [&] {
            c.keyTarget->setFocus();
            pressEscape(c.keyTarget);
        });
        EXPECT_GE(took, 250);
        EXPECT_LT(took, 4000) << "ended by Esc, not by the safety stop";
        EXPECT_TRUE(form().Panel1->isVisible());
        EXPECT_EQ(form().windowTitle(), caption);
        if (c.timed) {
            EXPECT_LT(form().state().lastCycle.record().rows.size(), 500u);
        }
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(LabGuidanceTest, EscOverTheEditorLeavesARunningPlotAlone) {
    startInTheLab(kNoPort);
    form().Edit21->setText("0");
    form().MenuItem1->trigger();
    ASSERT_FALSE(form().Panel1->isVisible());
    QTimer menuItem;
    menuItem.setSingleShot(true);
    QObject::connect(&menuItem, &QTimer::timeout, [this] { form().MenuItem1->trigger(); });
    menuItem.start(1500);
    // "Plotter", run by its button's handler while the editor shows, waits for numbers.
    const qint64 took = runPlot(form().Button66, 300, [this] { pressEscape(&form()); });
    EXPECT_GE(took, 1000) << "Esc, pressed at 300 ms, did not stop it; the menu item did";
    EXPECT_LT(took, 4000);
    EXPECT_FALSE(form().Panel1->isVisible());
}

// Each streaming mode shows the hint while it waits for the board's numbers, over the plot;
// the canvas keeps the grid the cycle drew. A timed mode never shows it.
TEST_F(LabGuidanceTest, TheWaitHintShowsOverThePlotWhileAStreamingModeWaits) {
    startInTheLab(kNoPort);
    form().Edit21->setText("0");
    form().Edit10->setText("1");
    QWidget& waiting = hint("PlotWaitHint");
    EXPECT_EQ(qobject_cast<QLabel*>(&waiting)->text(), "Waiting for the board to print numbers");
    const QImage grid = emptyGrid();
    struct Case {
        QPushButton* button;
        bool shown;
    };
    const std::vector<Case> cases = {{form().Button66, true},
                                     {form().Button67, true},
                                     {form().Button68, true},
                                     {form().Button69, true},
                                     {form().Button70, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button->text().toStdString());
        EXPECT_FALSE(waiting.isVisible()) << "before the run";
        bool shown = false;
        QImage canvas;
        QImage screen;
        runPlot(c.button, 300, [&] {
            shown = waiting.isVisible();
            canvas = form().Panel1Canvas->image().copy();
            screen = shownPanel();
            pressEscape(c.button);
        });
        EXPECT_EQ(shown, c.shown);
        EXPECT_FALSE(waiting.isVisible()) << "after the run";
        if (!c.shown) continue;
        EXPECT_TRUE(canvas == grid) << "the canvas holds the grid alone";
        EXPECT_TRUE(form().Shape1->geometry().contains(waiting.geometry()))
            << "inside the plot's frame";
        const QRect at = RealPixels(waiting.geometry(), waiting);
        EXPECT_NE(screen.copy(at).convertToFormat(QImage::Format_RGB32),
                  canvas.copy(at).convertToFormat(QImage::Format_RGB32))
            << "the hint is seen over the plot";
    }
    EXPECT_TRUE(errors.empty());
}

// The hint goes as soon as the numbers come, and the sweep draws them.
TEST_F(LabGuidanceTest, TheWaitHintGoesWhenTheBoardPrints) {
    kestrum_testing::PseudoTerminal board;
    startInTheLab(PortOf(board.settings()));
    form().Edit21->setText("0");
    QWidget& waiting = hint("PlotWaitHint");
    bool shownBeforeNumbers = false;
    std::string numbers;
    for (int i = 0; i < 256; ++i)
        numbers += "100\r";
    const qint64 took = runPlot(form().Button66, 300, [&] {
        shownBeforeNumbers = waiting.isVisible();
        board.send(numbers);
    });
    EXPECT_TRUE(shownBeforeNumbers);
    EXPECT_LT(took, 4000) << "the sweep ended with its 256th number";
    EXPECT_FALSE(waiting.isVisible());
    EXPECT_EQ(form().Panel1Canvas->image().pixelColor(450, 228), QColor(0, 0, 0));
    EXPECT_EQ(shownPanel().pixelColor(450, 228), QColor(0, 0, 0));
}

// "Paused: On resumes" on the box's title row, above On, exactly while the readout rests.
TEST_F(LabGuidanceTest, ThePausedHintShowsWhileTheReadoutRests) {
    lab_test::AnsweringBoard board;
    for (char request : std::string("ABCDEFGH"))
        board.answer(request, "7\r");
    startInTheLab(PortOf(board.settings()));
    oneQuickSweepPerRun();
    QWidget& paused = hint("ReadoutPausedHint");
    EXPECT_EQ(qobject_cast<QLabel*>(&paused)->text(), "Paused: On resumes");
    EXPECT_EQ(paused.parentWidget(), form().GroupBox1);
    EXPECT_LE(paused.geometry().bottom(), form().Button75->geometry().top());
    EXPECT_LT(paused.geometry().right(), form().GroupBox1->width());
    EXPECT_GT(paused.geometry().left(), form().GroupBox1->width() / 2) << "right of the title";

    struct Step {
        const char* what;
        std::function<void()> act;
        bool shown;
    };
    const std::vector<Step> steps = {
        {"the lab panel on an open port", [] {}, false},
        {"Off", [&] { click(76); }, true},
        {"On", [&] { click(75); }, false},
        {"[Sin]", [&] { click(83); }, true},
        {"the Kestrum menu item", [&] { form().MenuItem2->trigger(); }, false},
        {"AD0", [&] { runPlot(form().Button70); }, true},
        {"On again", [&] { click(75); }, false},
        {"AD0/1, which leaves the readout on", [&] { runPlot(form().Button72); }, false},
        {"Port 0...7", [&] { runPlot(form().Button74); }, true},
        {"Help", [&] { form().MenuItem3->trigger(); }, false},
        {"Off in the help view", [&] { click(76); }, true},
        {"the editor", [&] { form().MenuItem1->trigger(); }, false},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(paused.isVisible(), step.shown) << step.what;
        EXPECT_EQ(paused.isVisible(), form().Panel1->isVisible() && !form().Timer2->isActive())
            << step.what;
    }
    EXPECT_TRUE(errors.empty());
}

// "Bit 0...7" and "Port 0...7" name their traces P0 to P7 at their base lines, over the
// plot: the canvas holds only what the sweep drew. Other modes and a fresh grid have none.
TEST_F(LabGuidanceTest, TheBitTracesAreNamedAtTheirBaseLines) {
    startInTheLab(kNoPort);
    oneQuickSweepPerRun();
    ui::BitTraceNames& names = traceNames();
    // The names are blue; the canvas draws black, white, green and red only.
    const auto nameSeen = [&](const QImage& image, int bit) {
        const QRect at = RealPixels(names.nameRect(bit), names);
        for (int y = at.top(); y <= at.bottom(); ++y) {
            for (int x = at.left(); x <= at.right(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                if (pixel.blue() > pixel.red() + 40 && pixel.blue() > pixel.green() + 20)
                    return true;
            }
        }
        return false;
    };
    struct Case {
        const char* what;
        std::function<void()> act;
        bool named;
    };
    const std::vector<Case> cases = {
        {"the lab panel", [] {}, false},
        {"Port 0...7", [&] { runPlot(form().Button74); }, true},
        {"AD0", [&] { runPlot(form().Button70); }, false},
        {"Bit 0...7, waiting",
         [&] { runPlot(form().Button69, 200, [&] { pressEscape(&form()); }); }, true},
        {"the Kestrum menu item's fresh grid", [&] { form().MenuItem2->trigger(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.act();
        EXPECT_EQ(names.isVisible(), c.named);
        if (!c.named) continue;
        const QImage screen = shownPanel();
        const QImage canvas = form().Panel1Canvas->image();
        const double scale = form().Panel1Canvas->scale();  // widget pixels per design pixel
        for (int bit = 0; bit < 8; ++bit) {
            EXPECT_EQ(names.names()[bit], QStringLiteral("P%1").arg(bit));
            const QRect at = names.nameRect(bit);
            const double top = at.top() / scale;
            const double foot = (at.bottom() + 1) / scale;
            EXPECT_GT(top, lab::BitBaseY(bit) - lab::kBitRise) << "bit " << bit;
            EXPECT_LT(foot, lab::BitBaseY(bit)) << "bit " << bit << ": above its base line";
            EXPECT_GE(at.left() / scale, lab::kFrameLeft) << "bit " << bit;
            EXPECT_TRUE(nameSeen(screen, bit)) << "bit " << bit << " named on the screen";
            EXPECT_FALSE(nameSeen(canvas, bit)) << "bit " << bit << ": not in the canvas";
        }
    }
    EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace testing_app
