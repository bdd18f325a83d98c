// SPDX-License-Identifier: GPL-3.0-or-later
// The connection at start-up and the closing of the window as the port sees them, through
// the recording backend: the calls in their order board by board, DTR for "Pico" only,
// "COM error", and at closing the settings file from the boxes' texts, the burst of "H" and
// the port let go.

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/form_fixture.h"
#include "app/ui/byte_combo_box.h"
#include "app/ui/fitting_label.h"
#include "app/ui/output_line_edit.h"
#include "serial/port.h"
#include "serial/recording_device.h"

namespace testing_app {
namespace {

using Calls = std::vector<std::string>;

// The recording line is in place before the window opens its port.
class ConnectionTest : public FormTest {
  protected:
    void TearDown() override {
        FormTest::TearDown();
        serial::PortClose();
    }
    static std::string fileBytes(const char* path) {
        std::ifstream file(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << file.rdbuf();
        return bytes.str();
    }
    // Types into a box as the user does, replacing its text.
    static void typeInto(ui::ByteComboBox& box, const QString& text) {
        box.setFocus();
        box.lineEdit()->selectAll();
        QTest::keyClicks(&box, text);
    }

    serial::RecordingDevice line;
};

const Calls kOpenCalls = {"open COM4", "configure", "dtr off", "rts off", "timeouts 300"};
const Calls kQueuesAndTimeouts = {"queues 512", "timeouts 1200"};

struct StartUpCase {
    const char* board;
    Calls dtrAndProfile;  // between the open and the queue sizes
};

void PrintTo(const StartUpCase& c, std::ostream* out) {
    *out << '"' << c.board << '"';
}

class StartUpConnection : public ConnectionTest, public testing::WithParamInterface<StartUpCase> {};

TEST_P(StartUpConnection, OpensSetsDtrAppliesTheProfileThenQueuesAndTimeouts) {
    const StartUpCase& c = GetParam();
    writeSettings(std::string("COM4:\r\n") + c.board + "\r\n");
    app::TForm1& f = createForm();

    Calls expected = kOpenCalls;
    expected.insert(expected.end(), c.dtrAndProfile.begin(), c.dtrAndProfile.end());
    expected.insert(expected.end(), kQueuesAndTimeouts.begin(), kQueuesAndTimeouts.end());
    EXPECT_EQ(line.calls(), expected);
    EXPECT_EQ(line.dtr(), c.dtrAndProfile.front() == "dtr on");
    EXPECT_TRUE(f.state().link.portReady);
    EXPECT_EQ(f.state().link.portSettings, "COM4:1000000,N,8,1");
    EXPECT_EQ(f.Edit8->text(), "");
    EXPECT_EQ(f.windowTitle().toStdString(), std::string("Quillet 3.1  ") + c.board);
    EXPECT_TRUE(errors.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Boards, StartUpConnection,
    testing::Values(StartUpCase{"Pico", {"dtr on"}},
                    StartUpCase{"Nano", {"dtr off", "write V2", "write \\r"}},
                    StartUpCase{"Tiny",
                                {"dtr off", "write V5", "write \\r", "write W3", "write \\r"}},
                    StartUpCase{"CH32", {"dtr off", "write V1", "write \\r"}},
                    // Board names compare exactly: no DTR and no profile for these.
                    StartUpCase{"pico", {"dtr off"}}, StartUpCase{"Pico ", {"dtr off"}},
                    StartUpCase{"Uno", {"dtr off"}}),
    [](const testing::TestParamInfo<StartUpCase>& param) {
        return "Case" + std::to_string(param.index);
    });

TEST_F(ConnectionTest, PortThatDoesNotOpenShowsComErrorAndStartUpGoesOn) {
    line.failOpens(true);
    writeSettings("COM4:\r\nNano\r\n");
    app::TForm1& f = createForm();
    EXPECT_EQ(line.calls(), (Calls{"open COM4 failed"}));
    EXPECT_EQ(f.Edit8->text(), "COM error");
    EXPECT_FALSE(f.state().link.portReady);
    // The profile and the caption came all the same.
    EXPECT_EQ(f.ScrollBar4->maximum(), 4);
    EXPECT_EQ(f.ScrollBar4->value(), 2);
    EXPECT_EQ(f.Label12->text(), "490 Hz");
    EXPECT_EQ(f.windowTitle(), "Quillet 3.1  Nano");
    EXPECT_TRUE(errors.empty());
}

// The burst, then the port let go: nothing can follow it.
Calls ClosingBurst() {
    Calls calls = {"timeouts 1"};
    calls.insert(calls.end(), 1000, "write H");
    calls.push_back("close");
    return calls;
}

// Closing writes what the boxes show, also texts typed in that are in no list, and the next
// start shows them again.
TEST_F(ConnectionTest, ClosingWritesTheBoxesTextsSendsTheBurstAndTheNextStartShowsThem) {
    writeSettings("COM4:\r\nNano\r\n");
    app::TForm1& f = createForm();
    typeInto(*f.ComboBox2, "/dev/ttyUSB7:");
    typeInto(*f.ComboBox1, "Tin");
    f.MenuItem2->trigger();
    ASSERT_TRUE(f.Panel1->isVisible());
    line.clearCalls();
    line.clearWritten();

    EXPECT_TRUE(f.close());
    EXPECT_FALSE(f.isVisible());
    EXPECT_FALSE(f.Panel1->isVisibleTo(&f));
    EXPECT_FALSE(f.Timer1->isActive());
    EXPECT_FALSE(f.Timer2->isActive());
    EXPECT_FALSE(f.Timer3->isActive());
    EXPECT_TRUE(f.state().stopRequested);
    EXPECT_EQ(f.windowTitle(), "Quillet 3.1  Tin");
    EXPECT_EQ(line.calls(), ClosingBurst());
    EXPECT_EQ(line.written(), std::string(1000, 'H'));
    EXPECT_EQ(fileBytes("Kestrum.ini"), "/dev/ttyUSB7:\r\nTin\r\n");
    EXPECT_TRUE(errors.empty());

    app::TForm1& next = createForm();
    EXPECT_EQ(next.ComboBox2->bytes(), "/dev/ttyUSB7:");
    EXPECT_EQ(next.ComboBox1->bytes(), "Tin");
    EXPECT_EQ(next.windowTitle(), "Quillet 3.1  Tin");
    EXPECT_EQ(line.lastOpenedName(), "/dev/ttyUSB7");
}

// Bytes that are no UTF-8 in the settings file come back byte for byte when the boxes were
// not edited.
TEST_F(ConnectionTest, ClosingKeepsTheBytesOfAnUneditedSettingsFile) {
    writeSettings("COM\xB5:\r\nPico\xFF\r\n");
    app::TForm1& f = createForm();
    f.close();
    EXPECT_EQ(fileBytes("Kestrum.ini"), "COM\xB5:\r\nPico\xFF\r\n");
}

TEST_F(ConnectionTest, ClosingWithoutAnOpenPortStillWritesTheSettings) {
    line.failOpens(true);
    writeSettings("COM4:\r\nCH32\r\n");
    app::TForm1& f = createForm();
    line.clearCalls();
    f.close();
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(line.calls().empty()) << "the port service sends nothing without a port";
    EXPECT_EQ(fileBytes("Kestrum.ini"), "COM4:\r\nCH32\r\n");
}

// A settings file that cannot be written is reported; the panel is hidden all the same, the
// burst goes out and the window closes. The old contents are not lost.
TEST_F(ConnectionTest, SettingsThatCannotBeWrittenAreReportedAndTheClosingCompletes) {
    writeSettings("COM4:\r\nNano\r\n");
    app::TForm1& f = createForm();
    ASSERT_TRUE(QDir().mkdir("Kestrum.ini.d"));
    ASSERT_TRUE(QFile::remove("Kestrum.ini"));
    ASSERT_TRUE(QDir().rename("Kestrum.ini.d", "Kestrum.ini"));  // a folder in its place
    f.MenuItem2->trigger();
    line.clearCalls();

    EXPECT_TRUE(f.close());
    ASSERT_EQ(errors.size(), 1U);
    EXPECT_NE(errors[0].find("Cannot write \"Kestrum.ini\""), std::string::npos) << errors[0];
    EXPECT_FALSE(f.isVisible());
    EXPECT_FALSE(f.Panel1->isVisibleTo(&f));
    EXPECT_EQ(line.calls(), ClosingBurst());
    EXPECT_TRUE(QFileInfo("Kestrum.ini").isDir());
    const QStringList leftOver = QDir().entryList(QDir::Files | QDir::Hidden);
    EXPECT_TRUE(leftOver.isEmpty()) << leftOver.join(' ').toStdString();
}

}  // namespace
}  // namespace testing_app
