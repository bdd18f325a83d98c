// SPDX-License-Identifier: GPL-3.0-or-later
// The window stays usable while ReadNumber waits on a slow board: with the application's own
// event hook installed, a click that the user makes between two bytes of an answer is handled
// inside the ReadNumber call, and the number still comes out whole.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <chrono>
#include <string_view>
#include <thread>

#include "serial/pending_events.h"
#include "serial/port.h"
#include "serial/qt_event_hook.h"
#include "serial/read_number.h"
#include "support/event_hooks.h"
#include "support/pseudo_terminal.h"

namespace {

using Clock = std::chrono::steady_clock;
using kestrum_testing::PseudoTerminal;

constexpr auto kByteGap = std::chrono::milliseconds(150);

// A click as the window system delivers it: press and release queued for the button.
void PostClick(QPushButton& button) {
    const QPointF inside(5, 5);
    const QPointF global = button.mapToGlobal(inside);
    QCoreApplication::postEvent(
        &button, new QMouseEvent(QEvent::MouseButtonPress, inside, global, Qt::LeftButton,
                                 Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(
        &button, new QMouseEvent(QEvent::MouseButtonRelease, inside, global, Qt::LeftButton,
                                 Qt::NoButton, Qt::NoModifier));
}

TEST(ReadNumberWithTheApplicationsEventHook, ClickBetweenTheBytesOfASlowAnswerIsHandled) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    serial::InstallPortServices(serial::WithQtEvents(serial::InstalledPortServices()));
    PseudoTerminal board;
    ASSERT_EQ(serial::PortOpen(board.settings()), 1);

    QPushButton button("Off");
    button.resize(80, 30);
    button.show();
    bool reading = false;
    int clicksWhileReading = 0;
    int clicksOutside = 0;
    Clock::time_point clickedAt{};
    QObject::connect(&button, &QPushButton::clicked, [&] {
        ++(reading ? clicksWhileReading : clicksOutside);
        clickedAt = Clock::now();
    });

    // "123" CR, one byte every 150 ms; the user clicks 100 ms into the wait.
    Clock::time_point lastByteSent{};
    std::thread slowBoard([&] {
        for (const char byte : std::string_view("123\r")) {
            std::this_thread::sleep_for(kByteGap);
            lastByteSent = Clock::now();
            board.send(std::string_view(&byte, 1));
        }
    });
    QTimer::singleShot(100, &button, [&] { PostClick(button); });
    reading = true;
    const int value = serial::ReadNumber();
    reading = false;
    slowBoard.join();
    kestrum_testing::SetEventHook(nullptr);
    serial::PortClose();

    EXPECT_EQ(value, 123);
    EXPECT_EQ(clicksWhileReading, 1);
    EXPECT_EQ(clicksOutside, 0);
    EXPECT_LT(clickedAt, lastByteSent) << "handled only once the answer was complete";
}

}  // namespace
