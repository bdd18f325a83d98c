// SPDX-License-Identifier: GPL-3.0-or-later
// The window keeps answering while an exchange waits: on a board that takes no data (its
// line full, the far end of a pseudo-terminal that never reads) and on one that reads but
// never answers. Each case is timed on the sending side: a thread of its own posts the clicks
// as the window system does, whether the window takes them or not, and the window notes when
// a click reaches it; the time from an action to the next answered click is what the user
// waits. Alongside: a line whose write timed out refuses later writes at once, with the same
// "COM error" and reason, and closing on a deaf board ends within 1.5 s.

#include <QCoreApplication>
#include <QEventLoop>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/core_services.h"
#include "app/form_fixture.h"
#include "app/ui/core_texts.h"
#include "app/ui/output_line_edit.h"
#include "lab/answering_board.h"
#include "serial/port_failure.h"
#include "support/pseudo_terminal.h"

namespace testing_app {
#if defined(__SANITIZE_ADDRESS__)
// Qt 6.4 detaches the event point of a mouse event posted from another thread and never frees
// the copy (QMutableEventPoint::detach): its own leak, with no frame of ours, that the
// clicks sent from the sender's thread below meet.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:QMutableEventPoint::detach\n";
}
#endif

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using kestrum_testing::PseudoTerminal;

// The goal is a few milliseconds; the bound leaves room for a loaded machine, and still lies
// far below the time-out of a single write (1.2 s), which a frozen window waits at least.
constexpr double kAnsweredWithinMillis = 250;
// The closing's goal, and what a line that refuses at once must stay under, with room for the
// closing's own pauses (2 x 100 ms) on a loaded machine.
constexpr double kClosingGoalMillis = 1500;
constexpr int kAnswerLimitMillis = 200'000;  // a window frozen for good fails, not hangs

// The tooltip as the user reads it.
std::string ToolTipText(const QWidget& widget) {
    QTextDocument document;
    document.setHtml(widget.toolTip());
    return document.toPlainText().toStdString();
}

double MillisBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Notes when a click reaches a widget: the time its release is delivered.
class ClickArrivals : public QObject {
  public:
    explicit ClickArrivals(QWidget& widget) { widget.installEventFilter(this); }
    std::vector<Clock::time_point> times() const {
        const std::lock_guard lock(mutex_);
        return times_;
    }
    std::size_t count() const { return times().size(); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease) {
            const std::lock_guard lock(mutex_);
            times_.push_back(Clock::now());
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    mutable std::mutex mutex_;
    std::vector<Clock::time_point> times_;
};

// A click on `widget` `at` after the sending starts.
struct Click {
    QWidget* widget;
    std::chrono::milliseconds at;
};

// Posts press and release of every click from a thread of its own, on time whatever the
// window does, and keeps when each was sent.
class ClickSender {
  public:
    // The pointing device is looked up here, on the window's thread: looked up on the
    // sender's own thread, Qt would make a device there that nothing ever frees.
    explicit ClickSender(std::vector<Click> clicks)
        : clicks_(std::move(clicks)), device_(QPointingDevice::primaryPointingDevice()) {
        for (const Click& click : clicks_)
            globals_.push_back(click.widget->mapToGlobal(kInside));
        thread_ = std::thread([this] { send(); });
    }
    ~ClickSender() { thread_.join(); }
    ClickSender(const ClickSender&) = delete;
    ClickSender& operator=(const ClickSender&) = delete;

    // When click `index` was sent; waits for it to be.
    Clock::time_point sentAt(std::size_t index) {
        std::unique_lock lock(mutex_);
        sent_.wait(lock, [&] { return sentAt_.size() > index; });
        return sentAt_[index];
    }

  private:
    static constexpr QPointF kInside{5, 5};

    void send() {
        const Clock::time_point start = Clock::now();
        for (std::size_t i = 0; i < clicks_.size(); ++i) {
            std::this_thread::sleep_until(start + clicks_[i].at);
            const Clock::time_point now = Clock::now();
            for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
                QCoreApplication::postEvent(
                    clicks_[i].widget,
                    new QMouseEvent(
                        type, kInside, globals_[i], Qt::LeftButton,
                        type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                        Qt::NoModifier, device_));
            }
            const std::lock_guard lock(mutex_);
            sentAt_.push_back(now);
            sent_.notify_all();
        }
    }

    std::vector<Click> clicks_;
    std::vector<QPointF> globals_;
    const QPointingDevice* device_;
    std::mutex mutex_;
    std::condition_variable sent_;
    std::vector<Clock::time_point> sentAt_;
    std::thread thread_;
};

// Runs the event loop until `condition` holds or `limitMillis` have passed, as the application
// waits: asleep until an event comes (QTest::qWaitFor would sleep 10 ms at a time, and every
// click would seem that much later). False when the limit came first.
bool RunUntil(const std::function<bool()>& condition, int limitMillis) {
    QEventLoop loop;
    QTimer look;
    look.setTimerType(Qt::PreciseTimer);
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (condition()) loop.quit();
    });
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    if (condition()) return true;
    look.start(1);
    limit.start(limitMillis);
    loop.exec();
    return condition();
}

void Report(const char* what, double millis) {
    std::printf("[ measured ] %s: %.1f ms\n", what, millis);
    std::fflush(stdout);
}

// The lab panel shown, the readout off, the port opened at start-up (read and write
// time-outs with c = 1200), and the application's event hook in place.
class WaitingWindowTest : public FormTest {
  protected:
    app::TForm1& openOn(const std::string& port) {
        writeSettings(port + ":\r\nPico\r\n");
        app::TForm1& f = createForm();
        f.Panel1->show();
        f.Edit11->setText("5");
        probe_ = std::make_unique<ClickArrivals>(*f.Edit12);
        return f;
    }
    // A click on Edit12, which starts no exchange: whether and when the window answers.
    ClickArrivals& probe() { return *probe_; }
    QWidget* probeWidget() { return form().Edit12; }

    // Waits until the probe has had `count` clicks; the time of the last one.
    Clock::time_point probeAnswered(std::size_t count) {
        EXPECT_TRUE(RunUntil([&] { return probe().count() >= count; }, kAnswerLimitMillis));
        const std::vector<Clock::time_point> times = probe().times();
        return times.size() >= count ? times[count - 1] : Clock::now();
    }

    // Why the output line says "COM error", as the window shows it, for a failure of `port`
    // with the system's `error`.
    std::string comError(const std::string& port, int error) {
        return ui::TranslatedMessage(serial::PortFailureMessage({.port = port, .error = error}))
            .toStdString();
    }

    app::CoreServices services;  // the application's event hook

  private:
    std::unique_ptr<ClickArrivals> probe_;
};

// A board that stopped reading.
class DeafBoardTest : public WaitingWindowTest {
  protected:
    void SetUp() override {
        WaitingWindowTest::SetUp();
        ASSERT_GT(board.stopReading(), 0u);
        openOn(board.path());
    }
    PseudoTerminal board;
};

// Actions clicked `gap` apart, each followed by a click on the probe: the longest time from
// an action to the probe's click after it, and the time from the last action to its probe.
struct Answers {
    double longest = 0;
    double afterLast = 0;
};

Answers ClickEachWithProbe(QWidget* action, QWidget* probeWidget, int actions,
                           std::chrono::milliseconds gap, bool probeEach,
                           const std::function<Clock::time_point(std::size_t)>& answered) {
    std::vector<Click> clicks;
    for (int i = 0; i < actions; ++i) {
        clicks.push_back({action, gap * i});
        if (probeEach || i + 1 == actions) clicks.push_back({probeWidget, gap * i});
    }
    ClickSender sender(clicks);
    Answers answers;
    std::size_t probes = 0;
    for (std::size_t i = 0; i < clicks.size(); ++i) {
        if (clicks[i].widget != probeWidget) continue;
        ++probes;
        const double took = MillisBetween(sender.sentAt(i - 1), answered(probes));
        answers.longest = std::max(answers.longest, took);
        answers.afterLast = took;
    }
    return answers;
}

TEST_F(DeafBoardTest, TheWindowAnswersAtOnceWhateverIsClicked) {
    app::TForm1& f = form();
    const auto answered = [this](std::size_t count) { return probeAnswered(count); };
    struct Case {
        const char* name;
        QPushButton* action;
        int clicks;
        std::chrono::milliseconds gap;
        bool probeEach;
    };
    const Case cases[] = {
        {"one [Sin]", f.Button83, 1, 0ms, true},
        {"twenty [Sin] 0.2 s apart", f.Button83, 20, 200ms, true},
        {"a hundred [Sin]", f.Button83, 100, 5ms, false},
        {"ten setter clicks", f.Button77, 10, 50ms, true},
    };
    std::size_t probesBefore = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t offset = probesBefore;
        const Answers answers =
            ClickEachWithProbe(c.action, probeWidget(), c.clicks, c.gap, c.probeEach,
                               [&](std::size_t n) { return answered(offset + n); });
        probesBefore = probe().count();
        Report((std::string(c.name) + ", longest from a click to the next answered one").c_str(),
               answers.longest);
        Report((std::string(c.name) + ", from the last click to the next answered one").c_str(),
               answers.afterLast);
        EXPECT_LT(answers.longest, kAnsweredWithinMillis);
        EXPECT_LT(answers.afterLast, kAnsweredWithinMillis);
        EXPECT_EQ(f.Edit8->text(), "COM error");
        EXPECT_EQ(ToolTipText(*f.Edit8), comError(board.path(), ETIMEDOUT));
    }
}

// Once a write has waited out its time-out, the next operations on the line fail at once
// instead of waiting again, with the same "COM error" and reason; once the board reads
// again, [Sin] goes out whole.
TEST_F(DeafBoardTest, AfterOneTimedOutWriteTheNextOnesFailAtOnce) {
    app::TForm1& f = form();
    const double first =
        kestrum_testing::MillisOf([&] { QTest::mouseClick(f.Button83, Qt::LeftButton); });
    Report("[Sin] whose write waits out its time-out", first);
    EXPECT_GE(first, 1200.0);
    EXPECT_LT(first, 4000.0);
    const std::string why = comError(board.path(), ETIMEDOUT);  // the board takes no data
    for (QPushButton* button : {f.Button83, f.Button77, f.Button83, f.Button81}) {
        SCOPED_TRACE(button->objectName().toStdString());
        const double next =
            kestrum_testing::MillisOf([&] { QTest::mouseClick(button, Qt::LeftButton); });
        EXPECT_LT(next, 100.0);
        EXPECT_EQ(f.Edit8->text(), "COM error");
        auto* hint = f.GroupBox1->findChild<QLabel*>(QStringLiteral("LineTroubleHint"));
        ASSERT_NE(hint, nullptr);
        EXPECT_EQ(hint->text().toStdString(), "COM error: " + why);
    }
    std::string drained = board.receiveUntilQuiet(100ms);
    std::erase(drained, '\0');
    QTest::mouseClick(f.Button83, Qt::LeftButton);
    const std::string sent = board.receiveUntilQuiet(100ms);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), '\r'), 257);
    EXPECT_EQ(sent.substr(0, 9), "Q127\r130\r");
}

// Closing on a deaf board: from the window idle, and from inside a [Sin] whose write waits.
// Either way it ends within 1.5 s, and nothing of it lands inside the waiting value.
TEST_F(DeafBoardTest, ClosingEndsWithinASecondAndAHalf) {
    app::TForm1& f = form();
    const double idle = kestrum_testing::MillisOf([&] { f.close(); });
    Report("closing on a deaf board", idle);
    EXPECT_LT(idle, kClosingGoalMillis);
    EXPECT_GE(idle, 200.0);  // the closing's own two pauses of 100 ms
}

TEST_F(DeafBoardTest, ClosingInsideAWaitingWriteEndsWithinASecondAndAHalf) {
    app::TForm1& f = form();
    Clock::time_point closeAsked{};
    QTimer::singleShot(300, &f, [&] {
        closeAsked = Clock::now();
        f.close();
    });
    Clock::time_point sinEnded{};
    QTimer::singleShot(0, &f, [&] {
        QTest::mouseClick(f.Button83, Qt::LeftButton);
        sinEnded = Clock::now();
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return sinEnded != Clock::time_point{}; }, 20000));
    ASSERT_NE(closeAsked, Clock::time_point{});
    const double closing = MillisBetween(closeAsked, sinEnded);
    Report("closing while [Sin] waits, to the end of the click", closing);
    EXPECT_GT(closing, 0.0) << "the closing came only after [Sin]";
    EXPECT_LT(closing, kClosingGoalMillis);
    EXPECT_FALSE(f.isVisible());
}

// A board that reads but never answers: the readout's tick waits its read time-out (1.2 s)
// for every answer, and clicks made meanwhile are answered at once.
class SilentBoardWaitTest : public WaitingWindowTest {
  protected:
    void SetUp() override {
        WaitingWindowTest::SetUp();
        const std::string settings = board.settings();
        openOn(settings.substr(0, settings.find(':')));
    }
    lab_test::AnsweringBoard board;
};

TEST_F(SilentBoardWaitTest, ClicksDuringAReadoutTickAreAnsweredAtOnce) {
    app::TForm1& f = form();
    QTest::mouseClick(f.Button75, Qt::LeftButton);  // the readout on: a tick each second
    std::vector<Click> clicks;
    for (int i = 0; i < 40; ++i)
        clicks.push_back({probeWidget(), 1000ms + 100ms * i});
    ClickSender sender(clicks);
    double longest = 0;
    int overAThird = 0;
    for (std::size_t i = 0; i < clicks.size(); ++i) {
        const double took = MillisBetween(sender.sentAt(i), probeAnswered(i + 1));
        longest = std::max(longest, took);
        if (took > 300) ++overAThird;
    }
    f.Timer2->stop();
    Report("forty clicks during readout ticks, the longest wait", longest);
    std::printf("[ measured ] forty clicks during readout ticks: %d waited over 0.3 s\n",
                overAThird);
    EXPECT_LT(longest, kAnsweredWithinMillis);
    EXPECT_GE(board.count('A'), 2u) << "the ticks went on meanwhile";
    EXPECT_EQ(f.Edit8->text(), "COM error");
}

}  // namespace
}  // namespace testing_app
