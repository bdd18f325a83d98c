// SPDX-License-Identifier: GPL-3.0-or-later
// The lab panel's readout and setters against the built-in virtual board behind "SIM:":
// with the readout on, the labels follow the board's registers and its I/O model (AD0
// plays the waveform, a floating pin port counts, the port follows Pout, Pdir and the
// pulls, AD1 and AD2 follow the PWM outputs).

#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <set>
#include <string>

#include "app/core_services.h"
#include "app/form_fixture.h"
#include "app/ui/fitting_label.h"

namespace testing_e2e {
namespace {

class LabPanelOnVirtualBoard : public testing_app::FormTest {
  protected:
    void SetUp() override {
        FormTest::SetUp();
        writeSettings("SIM:\r\nNano\r\n");
        createForm();
        form().Panel1->show();  // as the lab panel's menu item shows it
        form().ComboBox2Change();
        ASSERT_TRUE(form().state().link.portReady);
        QTest::mouseClick(form().Button75, Qt::LeftButton);  // "On"
    }

    std::string text(const QLabel* label) const { return label->text().toStdString(); }
    // Waits until the label shows `expected` (after the readout ticks that follow).
    bool shows(const QLabel* label, const std::string& expected) {
        return QTest::qWaitFor([&] { return text(label) == expected; }, 4000);
    }
    // What a label shows over the next `count` readout ticks: each wait ends when its text
    // changes, or after a tick's time when the new answer equals the old one.
    std::set<std::string> nextTexts(const QLabel* label, int count) {
        std::set<std::string> seen;
        for (int i = 0; i < count; ++i) {
            const QString before = label->text();
            static_cast<void>(QTest::qWaitFor([&] { return label->text() != before; }, 1500));
            seen.insert(text(label));
        }
        return seen;
    }
    void set(QLineEdit* field, const char* value, QPushButton* button) {
        field->setText(value);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    app::CoreServices services;  // "SIM:" and pending events while the readout waits
};

TEST_F(LabPanelOnVirtualBoard, RegistersShowWhatTheSettersSet) {
    app::TForm1& f = form();
    set(f.Edit11, "0x1F", f.Button77);
    set(f.Edit12, "-5", f.Button78);  // the board keeps the low eight bits
    set(f.Edit13, "300", f.Button79);
    set(f.Edit14, "0b1010", f.Button80);
    EXPECT_TRUE(shows(f.Label1, "A=31"));
    EXPECT_TRUE(shows(f.Label2, "B=251"));
    EXPECT_TRUE(shows(f.Label3, "C=44"));
    EXPECT_TRUE(shows(f.Label4, "D=10"));
}

TEST_F(LabPanelOnVirtualBoard, Ad0PlaysTheWaveformAndAFloatingPortCounts) {
    app::TForm1& f = form();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return f.Label6->text().startsWith("AD0=") && f.Label6->text().size() > 4; }, 3000));
    const std::set<std::string> ad0 = nextTexts(f.Label6, 3);
    EXPECT_GE(ad0.size(), 2u) << *ad0.begin();
    // Pdir 0 and no pulls at start: the pins float and count every 10 ms.
    const std::set<std::string> pins = nextTexts(f.Label5, 3);
    EXPECT_GE(pins.size(), 2u) << *pins.begin();
}

TEST_F(LabPanelOnVirtualBoard, PinsFollowPoutPdirAndThePulls) {
    app::TForm1& f = form();
    set(f.Edit15, "0x5A", f.Button86);              // Pout
    QTest::mouseClick(f.Button87, Qt::LeftButton);  // Pdir 255, as the field holds at start
    EXPECT_TRUE(shows(f.Label5, "Pin=90"));
    set(f.Edit16, "0", f.Button87);     // all inputs
    set(f.Edit17, "0x0F", f.Button88);  // pull-ups on the low half
    set(f.Edit18, "0xF0", f.Button89);  // pull-downs on the high half
    EXPECT_TRUE(shows(f.Label5, "Pin=15"));
}

TEST_F(LabPanelOnVirtualBoard, Ad1AndAd2FollowThePwmOutputs) {
    app::TForm1& f = form();
    f.ScrollBar1->setValue(200);
    EXPECT_EQ(text(f.Label9), "PWM1 = 200");
    EXPECT_TRUE(shows(f.Label7, "AD1=200"));
    set(f.Edit20, "64", f.Button91);
    EXPECT_TRUE(shows(f.Label8, "AD2=64"));
    f.ScrollBar1->setValue(10);
    EXPECT_TRUE(shows(f.Label7, "AD1=10"));
}

}  // namespace
}  // namespace testing_e2e
