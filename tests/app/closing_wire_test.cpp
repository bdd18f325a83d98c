// SPDX-License-Identifier: GPL-3.0-or-later
// Closing is the last word, on the wire of a pseudo-terminal: after the burst of 1000 "H"
// nothing more reaches the board, also when the close comes while a readout tick or a plot
// sweep is suspended inside an event-processing call (ReadNumber after each byte, the waits
// of a plot) and goes on when the closing returns. The close comes as the close button
// sends it, or unattended (a stop signal, the window destroyed from outside). Each case
// notes the bytes the board had when the closing began and expects exactly the burst after
// them, 300 ms after the window closed. The closing runs once, whatever asks for it.

#include <xcb/xcb.h>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <functional>
#include <string>
#include <vector>

#include "app/core_services.h"
#include "app/destroyed_window_filter.h"
#include "app/form_fixture.h"
#include "app/stop_signals.h"
#include "app/ui/fitting_label.h"
#include "lab/answering_board.h"
#include "scripted_file_dialog.h"
#include "serial/port.h"

namespace testing_app {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr std::string_view kLineSettings = "1000000,N,8,1";
const std::string kBurst(1000, 'H');

std::string PortNameOf(const std::string& settings) {
    return settings.substr(0, settings.size() - kLineSettings.size());
}

std::string FileBytes(const char* path) {
    QFile file(QString::fromUtf8(path));
    if (!file.open(QIODevice::ReadOnly)) return "(none)";
    return file.readAll().toStdString();
}

// How the close comes.
enum class Closer { CloseButton, StopSignal, WindowDestroyed };

// What runs when the close comes.
enum class Interrupted { SilentReadout, AnsweredReadout, Ad0Sweep, Ad012Sweep };

struct ClosingCase {
    Interrupted interrupted;
    Closer closer;
};

std::string NameOf(const testing::TestParamInfo<ClosingCase>& info) {
    static const char* const interrupted[] = {"SilentBoardReadout", "AnsweredReadout", "Ad0Sweep",
                                              "Ad012Sweep"};
    static const char* const closer[] = {"CloseButton", "StopSignal", "WindowDestroyed"};
    return std::string(interrupted[static_cast<int>(info.param.interrupted)]) + "_" +
           closer[static_cast<int>(info.param.closer)];
}

// The window on a board at the far end of a pseudo-terminal, with pending events running
// inside ReadNumber and the plot waits as in the application.
class ClosingOnTheWire : public FormTest {
  protected:
    void SetUp() override {
        FormTest::SetUp();
        writeSettings(PortNameOf(board.settings()) + "\r\nPico\r\n");
    }
    void TearDown() override {
        closer_.stop();
        FormTest::TearDown();
        serial::PortClose();
    }

    // Builds the window and opens the port as the port box does: reads time out after
    // 301 ms, so a silent board keeps a readout tick in ReadNumber for 2.4 s.
    app::TForm1& start() {
        app::TForm1& f = createForm();
        f.ComboBox2Change();
        return f;
    }

    void close(Closer how) {
        switch (how) {
            case Closer::CloseButton:
                form().close();
                return;
            case Closer::StopSignal:
                form().closeUnattended(app::UnattendedClose::StopSignal);
                return;
            case Closer::WindowDestroyed:
                form().closeUnattended(app::UnattendedClose::WindowDestroyed);
                return;
        }
    }

    // From the event processing that runs once `due` holds (the tick or the sweep is then
    // suspended in it), `action` runs once; the bytes the board has received are noted
    // first, once all that was sent has arrived (a request whose answer timed out on a busy
    // machine may still be on its way).
    void whenDue(std::function<bool()> due, std::function<void()> action) {
        QObject::connect(&closer_, &QTimer::timeout, [this, due, action] {
            if (acted_ || !due()) return;
            acted_ = true;
            closer_.stop();
            bytesBefore_ = board.receivedSoFar().size();
            action();
            actedAt_ = Clock::now();
        });
        closer_.start(5);
    }
    void closeWhen(std::function<bool()> due, Closer how) {
        whenDue(std::move(due), [this, how] { close(how); });
    }

    // Whatever the board received after the close began, 300 ms after the window closed.
    std::string sentAfterTheClose() {
        EXPECT_TRUE(QTest::qWaitFor([this] { return acted_; }, 8000)) << "the close never came";
        while (Clock::now() < actedAt_ + 300ms)
            QTest::qWait(20);
        return board.received().substr(bytesBefore_);
    }

    std::string receivedBeforeTheClose() const { return board.received().substr(0, bytesBefore_); }

    app::CoreServices services;  // pending events run while ReadNumber and the plots wait
    lab_test::AnsweringBoard board;
    QTimer closer_;
    bool acted_ = false;
    std::size_t bytesBefore_ = 0;
    Clock::time_point actedAt_{};
};

class ClosingIsTheLastWord : public ClosingOnTheWire,
                             public testing::WithParamInterface<ClosingCase> {};

TEST_P(ClosingIsTheLastWord, NothingFollowsTheBurst) {
    const ClosingCase& c = GetParam();
    // The board answers A to G at once (C after 50 ms where the readout is interrupted);
    // "H" it never answers, so the burst brings nothing back. A silent board answers nothing.
    if (c.interrupted != Interrupted::SilentReadout) {
        for (const char letter : std::string("ABCDEFG"))
            board.answer(letter, std::to_string(10 * (letter - 'A') + 7) + "\r");
        board.delay('C', 50ms);
    }
    app::TForm1& f = start();
    switch (c.interrupted) {
        case Interrupted::SilentReadout:
            // The first tick is in ReadNumber, waiting for an answer to "A" that never comes.
            closeWhen([this] { return board.count('A') == 1; }, c.closer);
            QTest::mouseClick(f.Button75, Qt::LeftButton);
            break;
        case Interrupted::AnsweredReadout:
            // The first tick reads the answer to "C", which comes late, byte by byte.
            closeWhen([this] { return board.count('C') == 1; }, c.closer);
            QTest::mouseClick(f.Button75, Qt::LeftButton);
            break;
        case Interrupted::Ad0Sweep:
        case Interrupted::Ad012Sweep: {
            f.MenuItem2->trigger();  // the lab panel, with the readout on
            f.Edit10->setText("0,2");
            f.Edit21->setText("1");
            closeWhen([this] { return board.count('E') >= 20; }, c.closer);
            QPushButton* mode = c.interrupted == Interrupted::Ad0Sweep ? f.Button70 : f.Button73;
            QTest::mouseClick(mode, Qt::LeftButton);  // returns when the run ends
            break;
        }
    }
    EXPECT_EQ(sentAfterTheClose(), kBurst) << "before the close: " << receivedBeforeTheClose();
    EXPECT_FALSE(f.Timer2->isActive());
    EXPECT_EQ(serial::CurrentPortState(), serial::PortState::NoPort);
    EXPECT_EQ(FileBytes("Kestrum.ini"), PortNameOf(board.settings()) + "\r\nPico\r\n");
    EXPECT_TRUE(errors.empty());
    if (c.interrupted == Interrupted::SilentReadout) {
        EXPECT_EQ(receivedBeforeTheClose(), "A");
        EXPECT_EQ(f.Label1->text(), "A=") << "the answer cut short by the close is not shown";
    }
    if (c.interrupted == Interrupted::AnsweredReadout) {
        EXPECT_EQ(receivedBeforeTheClose(), "ABC");
        EXPECT_EQ(f.Label2->text(), "B=17");
        EXPECT_EQ(f.Label3->text(), "C=");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClosingIsTheLastWord,
    testing::Values(ClosingCase{Interrupted::SilentReadout, Closer::CloseButton},
                    ClosingCase{Interrupted::SilentReadout, Closer::StopSignal},
                    ClosingCase{Interrupted::SilentReadout, Closer::WindowDestroyed},
                    ClosingCase{Interrupted::AnsweredReadout, Closer::CloseButton},
                    ClosingCase{Interrupted::AnsweredReadout, Closer::StopSignal},
                    ClosingCase{Interrupted::Ad0Sweep, Closer::CloseButton},
                    ClosingCase{Interrupted::Ad0Sweep, Closer::StopSignal},
                    ClosingCase{Interrupted::Ad0Sweep, Closer::WindowDestroyed},
                    ClosingCase{Interrupted::Ad012Sweep, Closer::CloseButton},
                    ClosingCase{Interrupted::Ad012Sweep, Closer::StopSignal}),
    NameOf);

// A real stop signal raised while an "AD0" sweep runs: the signal's handler only writes to
// a pipe, and the closing runs where the sweep next lets events run. The board sees "E"
// requests, then exactly the burst.
class ClosingOnAStopSignal : public ClosingOnTheWire, public testing::WithParamInterface<int> {};

TEST_P(ClosingOnAStopSignal, InTheMiddleOfASweep) {
    board.answer('E', "100\r");
    app::StopSignals stopSignals;
    int signalled = 0;
    stopSignals.onSignal([this, &signalled](int number) {
        signalled = number;
        form().closeUnattended(app::UnattendedClose::StopSignal);
    });
    app::TForm1& f = start();
    f.MenuItem2->trigger();
    f.Edit10->setText("0,2");
    f.Edit21->setText("1");
    whenDue([this] { return board.count('E') >= 20; }, [] { std::raise(GetParam()); });
    QTest::mouseClick(f.Button70, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.isVisible(); }, 3000));
    EXPECT_EQ(signalled, GetParam());
    QTest::qWait(300);
    const std::string received = board.received();
    const std::size_t requests = received.find_first_not_of('E');
    ASSERT_NE(requests, std::string::npos);
    EXPECT_GE(requests, 20u);
    EXPECT_EQ(received.substr(requests), kBurst);
    EXPECT_EQ(FileBytes("Kestrum.ini"), PortNameOf(board.settings()) + "\r\nPico\r\n");
}

INSTANTIATE_TEST_SUITE_P(Signals, ClosingOnAStopSignal, testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const testing::TestParamInfo<int>& param) {
                             return std::string(param.param == SIGTERM  ? "SIGTERM"
                                                : param.param == SIGINT ? "SIGINT"
                                                                        : "SIGHUP");
                         });

// The closing runs once, in whatever order the requests come.
using ClosingRunsOnce = ClosingOnTheWire;

TEST_F(ClosingRunsOnce, WhateverAsksForItAfterwards) {
    app::TForm1& f = start();
    app::StopSignals stopSignals;
    stopSignals.onSignal([&f](int) { f.closeUnattended(app::UnattendedClose::StopSignal); });
    EXPECT_TRUE(f.close());
    ASSERT_TRUE(QFile::remove("Kestrum.ini"));
    f.closeUnattended(app::UnattendedClose::WindowDestroyed);
    f.closeUnattended(app::UnattendedClose::StopSignal);
    std::raise(SIGTERM);
    std::raise(SIGHUP);
    QTest::qWait(50);
    f.FormClose();
    EXPECT_TRUE(f.close());
    QTest::qWait(300);
    EXPECT_EQ(board.received(), kBurst);
    EXPECT_FALSE(QFile::exists("Kestrum.ini")) << "the settings were written a second time";
    EXPECT_TRUE(errors.empty());
}

// A stop signal while the question about the changed program is open: the closing runs
// without an answer, and the answer that comes afterwards (Save) opens no save dialog.
TEST_F(ClosingRunsOnce, AStopSignalWhileTheQuestionIsOpenClosesWithoutIt) {
    app::TForm1& f = start();
    ScriptedDialog saveDialog;
    f.SaveDialog1.setRunner(&saveDialog);
    click(25);  // a changed program
    ui::SetSaveQuestion([&](const std::string& question) {
        questions.push_back(question);
        f.closeUnattended(app::UnattendedClose::StopSignal);
        return ui::SaveAnswer::Save;
    });
    EXPECT_TRUE(f.close());
    EXPECT_EQ(questions.size(), 1u);
    EXPECT_TRUE(saveDialog.requests.empty());
    EXPECT_FALSE(f.isVisible());
    QTest::qWait(300);
    EXPECT_EQ(board.received(), kBurst);
    EXPECT_EQ(FileBytes("Kestrum.ini"), PortNameOf(board.settings()) + "\r\nPico\r\n");
}

// The window destroyed while the save dialog is open: the closing runs, the dialog's answer
// (cancelled) does not keep the window.
TEST_F(ClosingRunsOnce, TheWindowDestroyedWhileTheSaveDialogIsOpenClosesWithoutIt) {
    app::TForm1& f = start();
    struct DestroyingDialog : ui::FileDialogRunner {
        app::TForm1* form = nullptr;
        int runs = 0;
        ui::FileDialogAnswer run(const ui::FileDialogRequest&) override {
            ++runs;
            form->closeUnattended(app::UnattendedClose::WindowDestroyed);
            return {};
        }
    } saveDialog;
    saveDialog.form = &f;
    f.SaveDialog1.setRunner(&saveDialog);
    click(25);
    saveAnswers.push_back(ui::SaveAnswer::Save);
    EXPECT_TRUE(f.close());
    EXPECT_EQ(saveDialog.runs, 1);
    EXPECT_FALSE(f.isVisible());
    QTest::qWait(300);
    EXPECT_EQ(board.received(), kBurst);
}

// Nobody can click a message box of an unattended close: a settings file that cannot be
// written is told on the standard error output, and the burst still goes out.
TEST_F(ClosingRunsOnce, UnattendedItReportsOnStandardErrorNotInAMessageBox) {
    app::TForm1& f = start();
    ASSERT_TRUE(QFile::remove("Kestrum.ini"));
    ASSERT_TRUE(QDir().mkdir("Kestrum.ini"));
    testing::internal::CaptureStderr();
    f.closeUnattended(app::UnattendedClose::StopSignal);
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(errors.empty());
    EXPECT_NE(printed.find("kestrum: Cannot write \"Kestrum.ini\""), std::string::npos) << printed;
    EXPECT_FALSE(f.isVisible());
    QTest::qWait(300);
    EXPECT_EQ(board.received(), kBurst);
}

// An unattended close ends the event loop that runs, and also one that a handler it
// interrupted opens afterwards, so the process does not stay behind in a dialog.
TEST_F(ClosingRunsOnce, UnattendedItEndsTheEventLoopsThatComeAfterIt) {
    app::TForm1& f = start();
    f.closeUnattended(app::UnattendedClose::StopSignal);
    QEventLoop dialog;
    QTimer::singleShot(5000, &dialog, [&dialog] { dialog.exit(7); });
    const auto started = Clock::now();
    EXPECT_NE(dialog.exec(), 7);
    EXPECT_LT(Clock::now() - started, 1s);
}

// The filter sees the DestroyNotify of the window's own X window and of nothing else; it
// closes from the event loop, not from inside Qt's reading of the X events.
TEST(DestroyedWindowFilterTest, FiresOnTheDestroyNotifyOfItsWindowOnly) {
    QWidget window;
    window.show();
    const auto own = static_cast<xcb_window_t>(window.winId());
    ASSERT_NE(own, 0u);
    int fired = 0;
    app::DestroyedWindowFilter filter(window, [&fired] { ++fired; });
    const auto destroyed = [](std::uint8_t type, xcb_window_t id) {
        xcb_destroy_notify_event_t event{};
        event.response_type = type;
        event.event = id;
        event.window = id;
        return event;
    };
    const QByteArray xcb("xcb_generic_event_t");
    qintptr result = 0;
    struct Case {
        const char* what;
        QByteArray type;
        xcb_destroy_notify_event_t event;
    };
    const Case ignored[] = {
        {"another window", xcb, destroyed(XCB_DESTROY_NOTIFY, own + 1)},
        {"an unmap", xcb, destroyed(XCB_UNMAP_NOTIFY, own)},
        {"sent by a client", xcb, destroyed(XCB_DESTROY_NOTIFY | 0x80, own)},
        {"another platform", QByteArray("windows_generic_MSG"), destroyed(XCB_DESTROY_NOTIFY, own)},
    };
    for (Case c : ignored) {
        EXPECT_FALSE(filter.nativeEventFilter(c.type, &c.event, &result)) << c.what;
        QCoreApplication::processEvents();
        EXPECT_EQ(fired, 0) << c.what;
    }
    xcb_destroy_notify_event_t event = destroyed(XCB_DESTROY_NOTIFY, own);
    EXPECT_FALSE(filter.nativeEventFilter(xcb, &event, &result)) << "Qt still sees the event";
    EXPECT_EQ(fired, 0) << "not from inside the reading of the X events";
    QCoreApplication::processEvents();
    EXPECT_EQ(fired, 1);
    filter.nativeEventFilter(xcb, &event, &result);
    QCoreApplication::processEvents();
    EXPECT_EQ(fired, 1) << "once";
}

}  // namespace
}  // namespace testing_app
