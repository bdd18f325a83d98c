// SPDX-License-Identifier: GPL-3.0-or-later
// A board that comes back, against pseudo-terminals behind a symbolic link as a by-id name
// is: the board goes away during the readout (its end closed, the link removed), the output
// line says so, and when a new pseudo-terminal appears under the same link the readout's
// requests arrive on it with no click. Another port present all along hears nothing, and
// neither does another program's terminal that an old link leads to.

#include <poll.h>
#include <unistd.h>

#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QTest>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "app/core_services.h"
#include "app/form_fixture.h"
#include "app/lab_hints.h"
#include "app/shown_tool_tip.h"
#include "app/ui/byte_combo_box.h"
#include "app/ui/fitting_label.h"
#include "app/ui/output_line_edit.h"
#include "serial/port.h"
#include "support/pseudo_terminal.h"

namespace testing_app {
namespace {

namespace fs = std::filesystem;
using kestrum_testing::PseudoTerminal;
using Clock = std::chrono::steady_clock;

// A board on a pseudo-terminal that answers each readout request with "1" and CR, keeps
// what it heard and when the readout's first request ("A") came; close() unplugs it.
class AnsweringEnd {
  public:
    AnsweringEnd() : reader_([this] { serve(); }) {}
    ~AnsweringEnd() { close(); }
    AnsweringEnd(const AnsweringEnd&) = delete;
    AnsweringEnd& operator=(const AnsweringEnd&) = delete;

    const std::string& path() const { return terminal_.path(); }
    void close() {
        stop_ = true;
        if (reader_.joinable()) reader_.join();
        terminal_.close();
    }
    std::string heard() const {
        const std::lock_guard<std::mutex> lock(mutex_);
        return heard_;
    }
    std::optional<Clock::time_point> firstAAt() const {
        const std::lock_guard<std::mutex> lock(mutex_);
        return firstAAt_;
    }

  private:
    void serve() {
        while (!stop_) {
            pollfd ready{.fd = terminal_.masterFd(), .events = POLLIN, .revents = 0};
            if (::poll(&ready, 1, 10) <= 0 || (ready.revents & POLLIN) == 0) continue;
            char buffer[256];
            const ssize_t got = ::read(terminal_.masterFd(), buffer, sizeof buffer);
            if (got <= 0) continue;
            std::string answers;
            {
                const std::lock_guard<std::mutex> lock(mutex_);
                heard_.append(buffer, static_cast<std::size_t>(got));
                if (!firstAAt_ && heard_.find('A') != std::string::npos) firstAAt_ = Clock::now();
            }
            for (ssize_t i = 0; i < got; ++i)
                if (buffer[i] >= 'A' && buffer[i] <= 'H') answers += "1\r";
            terminal_.send(answers);
        }
    }

    PseudoTerminal terminal_;
    mutable std::mutex mutex_;
    std::string heard_;
    std::optional<Clock::time_point> firstAAt_;
    std::atomic<bool> stop_{false};
    std::thread reader_;
};

class ReconnectTest : public FormTest {
  protected:
    void SetUp() override {
        FormTest::SetUp();
        link = fs::path(directory()) / "board";
        fs::create_symlink(first->path(), link);
        writeSettings(link.string() + ":\r\nNano\r\n");
        createForm();
        ASSERT_TRUE(form().state().link.portReady);
        form().MenuItem2->trigger();  // the lab panel: the readout asks once a second
    }

    // Lets the window run until `board` has heard `letter`.
    bool waitFor(const AnsweringEnd& board, char letter, int within) {
        return QTest::qWaitFor([&] { return board.heard().find(letter) != std::string::npos; },
                               within);
    }

    fs::path link;
    std::unique_ptr<AnsweringEnd> first = std::make_unique<AnsweringEnd>();
    AnsweringEnd other;  // a second port, present all along
    app::CoreServices services;
};

TEST_F(ReconnectTest, TheReadoutGoesOnOnTheBoardThatCameBackUnderTheSameName) {
    ASSERT_TRUE(waitFor(*first, 'A', 3000));

    // Unplugged during the readout.
    first->close();
    fs::remove(link);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form().Edit8->text() == "COM error"; }, 2000));
    const std::string why = ShownToolTip(*form().Edit8).toStdString();
    EXPECT_EQ(why, link.string() +
                       ": the device went away (Input/output error); waiting for it to come back");
    EXPECT_EQ(serial::CurrentPortState(), serial::PortState::Lost);
    EXPECT_FALSE(form().state().link.portReady);
    EXPECT_TRUE(form().ComboBox2->font().italic()) << "the port box shows it waits";
    // The lab panel tells it itself, over the output line it covers, and sets the readout's
    // values apart as no longer fresh.
    auto* hint = form().GroupBox1->findChild<QLabel*>(QStringLiteral("LineTroubleHint"));
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->isVisible());
    // A long reason is shortened in its middle to fit the box's title row; the note on the
    // values stays whole, and the hint's accessible name holds it all.
    const QString note = app::TForm1::tr(app::hints::kStaleValuesNote);
    EXPECT_TRUE(hint->text().startsWith("COM error: ")) << hint->text().toStdString();
    EXPECT_TRUE(hint->text().endsWith(note)) << hint->text().toStdString();
    EXPECT_EQ(hint->accessibleName().toStdString(), "COM error: " + why + note.toStdString());
    for (ui::FittingLabel* label : {form().Label1, form().Label5, form().Label6})
        EXPECT_TRUE(label->isStale()) << label->objectName().toStdString();
    QTest::qWait(1000);

    // Plugged in again: a new pseudo-terminal under the same name.
    AnsweringEnd second;
    fs::create_symlink(second.path(), link);
    const Clock::time_point replugged = Clock::now();
    ASSERT_TRUE(waitFor(second, 'A', 3000)) << "no readout request on the board that came back";
    ASSERT_TRUE(second.firstAAt().has_value());
    const double firstRequestMillis =
        std::chrono::duration<double, std::milli>(*second.firstAAt() - replugged).count();
    EXPECT_LT(firstRequestMillis, 2000.0);
    std::printf("first request %.0f ms after the board came back\n", firstRequestMillis);
    EXPECT_EQ(serial::CurrentPortState(), serial::PortState::Open);
    EXPECT_TRUE(form().state().link.portReady);
    EXPECT_EQ(form().ComboBox2->bytes(), link.string() + ":") << "the name stays as typed";
    EXPECT_FALSE(form().ComboBox2->font().italic());
    EXPECT_FALSE(hint->isVisible());
    // The first tick on the board that came back reads every value afresh.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form().Label5->isStale(); }, 3000));
    for (ui::FittingLabel* label : {form().Label1, form().Label5, form().Label6}) {
        EXPECT_FALSE(label->isStale()) << label->objectName().toStdString();
        EXPECT_FALSE(label->font().italic()) << label->objectName().toStdString();
    }
    EXPECT_EQ(other.heard(), "") << "another port was used";
}

// The board's link stays behind when its terminal hangs up (as kestrum-board's does when it
// is killed), and the kernel gives the freed number to another program. The old link that
// resolves again is not the board: the other program's terminal hears nothing for many
// checks of the watch, and only a link made anew, to the board's new terminal, is reopened.
TEST_F(ReconnectTest, AnOldLinkToAnotherProgramsTerminalIsNotTheBoardComingBack) {
    ASSERT_TRUE(waitFor(*first, 'A', 3000));
    const std::string number = first->path();
    first->close();  // the link stays
    ASSERT_TRUE(QTest::qWaitFor([&] { return form().Edit8->text() == "COM error"; }, 2000));
    const std::unique_ptr<PseudoTerminal> otherProgram =
        kestrum_testing::TakeTheNumberOf(number, std::chrono::milliseconds(5000));
    ASSERT_NE(otherProgram, nullptr) << number << " was not given out again";
    ASSERT_EQ(fs::read_symlink(link), number) << "the old link leads to the other program";

    constexpr int kWatchPeriods = 12;
    QTest::qWait(kWatchPeriods * serial::kPresenceCheckMillis);
    EXPECT_EQ(otherProgram->receiveUntilQuiet(std::chrono::milliseconds(50)), "");
    EXPECT_EQ(serial::CurrentPortState(), serial::PortState::Lost);
    EXPECT_TRUE(form().ComboBox2->font().italic()) << "the window still waits";

    AnsweringEnd second;
    fs::remove(link);
    fs::create_symlink(second.path(), link);
    ASSERT_TRUE(waitFor(second, 'A', 3000)) << "no readout request on the board that came back";
    EXPECT_EQ(serial::CurrentPortState(), serial::PortState::Open);
    EXPECT_EQ(otherProgram->receiveUntilQuiet(std::chrono::milliseconds(50)), "");
    EXPECT_EQ(other.heard(), "") << "another port was used";
}

TEST_F(ReconnectTest, ChoosingAnotherPortEndsTheWaiting) {
    first->close();
    fs::remove(link);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form().Edit8->text() == "COM error"; }, 2000));
    form().ComboBox2->setEditText(QString::fromStdString(other.path() + ":"));
    EXPECT_EQ(serial::CurrentPortState(), serial::PortState::Open);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form().ComboBox2->font().italic(); }, 1000));
    // The old name coming back changes nothing now.
    AnsweringEnd second;
    fs::create_symlink(second.path(), link);
    QTest::qWait(1500);
    EXPECT_EQ(second.heard(), "");
}

}  // namespace
}  // namespace testing_app
