// SPDX-License-Identifier: GPL-3.0-or-later
// The built-in board's front panel in Kestrum: it opens beside the main window whenever
// "SIM:" becomes the port, closing it leaves the board running, and the main window stays
// as it was.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <chrono>
#include <functional>
#include <optional>

#include "app/core_services.h"
#include "app/form_fixture.h"
#include "app/ui/byte_combo_box.h"
#include "app/ui/output_line_edit.h"
#include "board_panel/board_panel_window.h"
#include "board_panel/program_view.h"
#include "board_panel/register_view.h"
#include "serial/port_services.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 5s) {
    const auto end = Clock::now() + limit;
    while (!done()) {
        if (Clock::now() > end) return false;
        QTest::qWait(5);
    }
    return true;
}

std::string Text(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
           "x" + std::to_string(r.height());
}

class PanelBesideMainWindow : public testing_app::FormTest {
  protected:
    bool panelShown() const {
        return services.boardPanel() != nullptr && services.boardPanel()->isVisible();
    }
    // What a learner sees of the main window: where it is, its title, its port.
    struct MainWindowLook {
        QRect geometry;
        QString title;
        QString port;
        bool operator==(const MainWindowLook&) const = default;
    };
    MainWindowLook look() {
        return {form().geometry(), form().windowTitle(), form().ComboBox2->currentText()};
    }
    void expectBesideTheMainWindow() {
        board_panel::BoardPanelWindow* panel = services.boardPanel();
        const QRect screen = form().screen()->availableGeometry();
        EXPECT_EQ(panel->screen(), form().screen());
        EXPECT_TRUE(screen.contains(panel->geometry()))
            << "the panel is on the screen " << Text(screen) << " main "
            << Text(form().frameGeometry()) << " panel " << Text(panel->geometry());
        const QRect main = form().frameGeometry();
        if (main.right() + 1 + panel->frameGeometry().width() <= screen.right() + 1) {
            EXPECT_GT(panel->x(), main.right()) << "to the right of the main window";
        }
    }

    app::CoreServices services;
};

TEST_F(PanelBesideMainWindow, OpensAtStartUpOnSimAndAgainWhenSimIsChosenAfterClosing) {
    writeSettings("SIM:\r\nNano\r\n");
    createForm();
    const MainWindowLook before = look();
    services.showBoardPanelBeside(form());
    ASSERT_TRUE(PumpUntil([&] { return panelShown(); }));
    board_panel::BoardPanelWindow* panel = services.boardPanel();
    EXPECT_EQ(panel->windowTitle(), "Virtual board");
    EXPECT_TRUE(PumpUntil([&] { return panel->registers()->stateText() == "Stopped"; }))
        << "it shows the board: no program yet";
    expectBesideTheMainWindow();
    EXPECT_TRUE(form().isVisible());
    EXPECT_TRUE(look() == before) << "the main window stays as it was";

    panel->close();
    EXPECT_FALSE(panel->isVisible());
    // The board runs on: it still takes the snapshots the panel asks for.
    panel->refresh();
    const std::uint64_t seen = panel->shownSequence();
    EXPECT_TRUE(PumpUntil([&] {
        panel->refresh();
        return panel->shownSequence() > seen;
    }));
    QTest::qWait(100);
    EXPECT_FALSE(panel->isVisible()) << "closed stays closed while the port stays";
    // A Run and another board open "SIM:" again, but it was not chosen anew.
    click(62);
    form().ComboBox1->setEditText("Pico");
    QTest::qWait(300);
    EXPECT_FALSE(panel->isVisible()) << "Run and the board box leave a closed panel closed";

    form().ComboBox2->setEditText("/nonexistent/ttyUSB7:");
    QTest::qWait(100);
    EXPECT_FALSE(panel->isVisible());
    form().ComboBox2->setEditText("SIM:");
    ASSERT_TRUE(PumpUntil([&] { return panelShown(); }));
    EXPECT_EQ(services.boardPanel(), panel) << "the same panel, over the same board";
    expectBesideTheMainWindow();
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// The main window keeps the focus when the panel opens, so its keys and tooltips work
// without a click on it first; so it does when "SIM:" is chosen in the port box.
TEST_F(PanelBesideMainWindow, TheMainWindowStaysActiveWhenThePanelOpens) {
    writeSettings("SIM:\r\nNano\r\n");
    createForm();
    form().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
    services.showBoardPanelBeside(form());
    ASSERT_TRUE(PumpUntil([&] { return panelShown(); }));
    QTest::qWait(100);
    EXPECT_EQ(QApplication::activeWindow(), &form()) << "at start-up";

    services.boardPanel()->close();
    form().ComboBox2->setEditText("/nonexistent/ttyUSB7:");
    form().ComboBox2->setEditText("SIM:");
    ASSERT_TRUE(PumpUntil([&] { return panelShown(); }));
    QTest::qWait(100);
    EXPECT_EQ(QApplication::activeWindow(), &form()) << "after SIM: is chosen";
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// "SIM:" picked from the port box's list while the box shows it already: the text does not
// change and the port is not opened again, but the closed panel comes back.
TEST_F(PanelBesideMainWindow, OpensAgainWhenSimIsPickedWhileTheBoxShowsIt) {
    writeSettings("SIM:\r\nNano\r\n");
    createForm();
    services.showBoardPanelBeside(form());
    ASSERT_TRUE(PumpUntil([&] { return panelShown(); }));
    board_panel::BoardPanelWindow* panel = services.boardPanel();
    panel->close();
    QTest::qWait(100);
    ASSERT_FALSE(panel->isVisible());

    QComboBox& box = *form().ComboBox2;
    const int sim = box.findText("SIM:");
    ASSERT_GE(sim, 0);
    box.showPopup();
    QAbstractItemView* list = box.view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
    list->setCurrentIndex(box.model()->index(sim, 0));
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(box.currentText(), "SIM:");
    ASSERT_TRUE(PumpUntil([&] { return panelShown(); }));
    EXPECT_EQ(services.boardPanel(), panel) << "the same panel, over the same board";
    expectBesideTheMainWindow();
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(PanelBesideMainWindow, StaysClosedOnAnotherPortAndOpensWhenSimIsChosen) {
    writeSettings("/nonexistent/ttyUSB7:\r\nNano\r\n");
    createForm();
    services.showBoardPanelBeside(form());
    QTest::qWait(200);
    EXPECT_EQ(services.boardPanel(), nullptr);
    const MainWindowLook before = look();
    form().ComboBox2->setEditText("SIM:");
    ASSERT_TRUE(PumpUntil([&] { return panelShown(); }));
    expectBesideTheMainWindow();
    MainWindowLook after = look();
    EXPECT_EQ(after.geometry, before.geometry);
    EXPECT_EQ(after.title, before.title);
}

// The panel comes with an open of "SIM:" that worked: while the board gives no line, choosing
// "SIM:" leaves "COM error" and a closed panel closed, until "SIM:" is chosen again and opens.
TEST_F(PanelBesideMainWindow, StaysClosedWhileSimDoesNotOpen) {
    writeSettings("SIM:\r\nNano\r\n");
    createForm();
    services.showBoardPanelBeside(form());
    ASSERT_TRUE(PumpUntil([&] { return panelShown(); }));
    services.boardPanel()->close();
    form().ComboBox2->setEditText("/nonexistent/ttyUSB7:");

    std::optional<serial::ScopedPortServices> noLine;
    serial::PortServices withoutLine = serial::InstalledPortServices();
    withoutLine.openVirtualBoard = [](serial::PortFailure&) { return nullptr; };
    noLine.emplace(std::move(withoutLine));
    form().ComboBox2->setEditText("SIM:");
    QTest::qWait(200);
    EXPECT_EQ(form().Edit8->text(), "COM error");
    EXPECT_FALSE(form().holdsVirtualBoard());
    EXPECT_FALSE(panelShown());

    noLine.reset();
    form().ComboBox2->setEditText("/nonexistent/ttyUSB7:");
    form().ComboBox2->setEditText("SIM:");
    ASSERT_TRUE(PumpUntil([&] { return panelShown(); }));
    EXPECT_EQ(form().Edit8->text(), "COM open");
    EXPECT_TRUE(form().holdsVirtualBoard());
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
