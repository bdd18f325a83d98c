// SPDX-License-Identifier: GPL-3.0-or-later
// The main window without a mouse and through a screen reader's eyes (Qt's accessibility
// interface): in each mode only what is shown can take the focus or a key, Tab follows the
// visual rows, every interactive control has a name that says what it is, the pictures and
// the plot have words, and the menus, Enter and F10 work from the keyboard.

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <string>
#include <vector>

#include "app/accessible_walk.h"
#include "app/core_services.h"
#include "app/form_fixture.h"
#include "app/program_list_box.h"
#include "app/ui/byte_combo_box.h"
#include "app/ui/fitting_label.h"
#include "app/ui/geometry.h"
#include "app/ui/plot_canvas.h"
#include "app/ui/plot_viewer.h"
#include "app/ui/svg_picture.h"

namespace testing_app {
namespace {

using testing_a11y::NamingProblems;
using testing_a11y::ShownInteractiveControls;

class AccessibilityTest : public FormTest {
  protected:
    void SetUp() override {
        FormTest::SetUp();
        writeSettings("COM4:\r\nPico\r\n");
        createForm();
        form().activateWindow();
        QApplication::setActiveWindow(&form());
        QCoreApplication::processEvents();
    }
    // The designer name of the control that has the focus (a box's inner field counts as the
    // box).
    QString focused() const {
        for (QWidget* w = QApplication::focusWidget(); w != nullptr; w = w->parentWidget()) {
            if (!w->objectName().isEmpty() && !w->objectName().startsWith("qt_"))
                return w->objectName();
        }
        return {};
    }
    // Tab from the focused control until the focus comes back to it, as one line of names.
    std::string tabStops() { return tabStopList().join(' ').toStdString(); }
    QStringList tabStopList() {
        const QString first = focused();
        QStringList stops = {first};
        for (int i = 0; i < 200; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            if (focused() == first) break;
            stops << focused();
        }
        return stops;
    }
    bool isEditorControl(const QString& name) {
        QWidget* w = form().findChild<QWidget*>(name);
        return w != nullptr && !form().Panel1->isAncestorOf(w);
    }
};

QStringList Numbered(const char* prefix, int from, int to) {
    QStringList names;
    for (int n = from; n <= to; ++n)
        names << QStringLiteral("%1%2").arg(prefix).arg(n);
    return names;
}

const QStringList kEditorTabOrder =
    QStringList{"ListBox1"} + Numbered("Button", 1, 4) + QStringList{"Edit1"} +
    Numbered("Button", 5, 8) + QStringList{"Edit2"} + Numbered("Button", 9, 12) +
    QStringList{"Edit3"} + Numbered("Button", 13, 16) + QStringList{"Edit4"} +
    Numbered("Button", 17, 20) + QStringList{"Edit5"} + Numbered("Button", 21, 24) +
    QStringList{"Edit6"} + Numbered("Button", 25, 58) + QStringList{"Edit7"} +
    QStringList{"ComboBox1", "ComboBox2"} + Numbered("Button", 59, 65) +
    QStringList{"Edit9", "Edit8"};

// The plot area's row, then the rows of the "In/Out" box: each field after its button,
// [Dat] with the other waveform buttons.
const QStringList kLabTabOrderAfterPlot = {
    "Button66",   "Button67",  "Button68", "Button69", "Edit21",
    "Button70",   "Button71",  "Button72", "Button73", "Button74",
    "Edit10",     "Button75",  "Button76", "Button77", "Edit11",
    "Button78",   "Edit12",    "Button79", "Edit13",   "Button80",
    "Edit14",     "Button92",  "Button83", "Button84", "Button85",
    "Button81",   "Button82",  "Button86", "Edit15",   "Button87",
    "Edit16",     "Button88",  "Edit17",   "Button89", "Edit18",
    "Button90",   "Edit19",    "Button91", "Edit20",   "ScrollBar1",
    "ScrollBar2", "ScrollBar4"};  // "Pico": the ADC reference (ScrollBar3) is disabled

TEST_F(AccessibilityTest, TabFollowsTheVisualRowsOfWhatIsShown) {
    EXPECT_EQ(focused(), "ListBox1") << "the editor's first control has the focus at start";
    EXPECT_EQ(tabStops(), kEditorTabOrder.join(' ').toStdString());

    form().MenuItem2->trigger();
    EXPECT_EQ(focused(), "Panel1Canvas") << "the mode switch focuses the first control shown";
    EXPECT_EQ(tabStops(), "Panel1Canvas " + kLabTabOrderAfterPlot.join(' ').toStdString());

    form().MenuItem3->trigger();  // "Pico": its picture lies over the plot
    EXPECT_EQ(focused(), "Image1");
    EXPECT_EQ(tabStops(), "Image1 " + kLabTabOrderAfterPlot.join(' ').toStdString());

    form().MenuItem1->trigger();
    EXPECT_EQ(focused(), "ListBox1");
    EXPECT_EQ(tabStops(), kEditorTabOrder.join(' ').toStdString());
}

// The focus was on "A = " when the lab panel came up; a Space meant for the panel went to
// the invisible button and put "0x0101  A = 1" into the program.
TEST_F(AccessibilityTest, AKeyInTheLabPanelNeverReachesTheEditorUnderIt) {
    button(1).setFocus(Qt::TabFocusReason);
    ASSERT_EQ(focused(), "Button1");
    const std::vector<std::string> before = lines();
    form().MenuItem2->trigger();
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Delete}) {
        QTest::keyClick(QApplication::focusWidget(), key);
        EXPECT_FALSE(isEditorControl(focused())) << focused().toStdString();
    }
    EXPECT_EQ(lines(), before);
}

// Tab never reaches them (above), a screen reader does not list them, and a click where
// one sits lands on the lab panel.
TEST_F(AccessibilityTest, ControlsUnderTheShownPanelAreNeitherListedNorPressable) {
    form().MenuItem2->trigger();
    const QRegularExpression designerName("^(ListBox|Button|Edit|ComboBox)\\d+$");
    for (QWidget* control : form().findChildren<QWidget*>(designerName)) {
        const QString name = control->objectName();
        if (!isEditorControl(name)) continue;
        EXPECT_TRUE(QAccessible::queryAccessibleInterface(control)->state().invisible)
            << name.toStdString();
        // A click where it sits lands on the lab panel.
        const QPoint centre = control->mapTo(&form(), control->rect().center());
        QWidget* hit = form().childAt(centre);
        EXPECT_TRUE(hit == form().Panel1 || form().Panel1->isAncestorOf(hit)) << name.toStdString();
    }
    form().MenuItem1->trigger();
    for (QWidget* control : form().Panel1->findChildren<QWidget*>(designerName)) {
        EXPECT_TRUE(QAccessible::queryAccessibleInterface(control)->state().invisible)
            << control->objectName().toStdString();
    }
}

// Each mode as a screen reader walks it: every shown interactive control has a name that
// says what it is, controls with the same name differ in their descriptions, and every
// button says what it does.
TEST_F(AccessibilityTest, EveryShownControlHasANameInEachMode) {
    struct Mode {
        const char* name;
        QAction* item;
        const char* board;
    };
    const std::vector<Mode> modes = {
        {"Quillet", form().MenuItem1, "Pico"},   {"Kestrum", form().MenuItem2, "Pico"},
        {"Help Pico", form().MenuItem3, "Pico"}, {"Help Nano", form().MenuItem3, "Nano"},
        {"Help Tiny", form().MenuItem3, "Tiny"}, {"Help CH32", form().MenuItem3, "CH32"}};
    for (const Mode& mode : modes) {
        SCOPED_TRACE(mode.name);
        form().MenuItem1->trigger();
        form().ComboBox1->setBytes(mode.board);
        mode.item->trigger();
        const auto controls = ShownInteractiveControls(form());
        EXPECT_GT(controls.size(), 40u);
        EXPECT_EQ(NamingProblems(controls), std::vector<std::string>{});
        const bool lab = mode.item != form().MenuItem1;
        const QRegularExpression designerName(
            "^(ListBox|Button|Edit|ComboBox|ScrollBar|Image)\\d+$");
        for (const auto& control : controls) {
            if (designerName.match(control.objectName).hasMatch()) {
                EXPECT_EQ(isEditorControl(control.objectName), !lab)
                    << control.objectName.toStdString();
            }
            if (control.role == QAccessible::PushButton) {
                EXPECT_FALSE(control.description.isEmpty()) << control.objectName.toStdString();
            }
        }
    }
}

TEST_F(AccessibilityTest, NamesSayWhatTheControlsAre) {
    const struct {
        const char* control;
        const char* name;
    } cases[] = {
        {"ListBox1", "Program"},
        {"Edit8", "Board output"},
        {"Edit11", "Value for A"},
        {"Edit20", "Value for PWM2"},
        {"ScrollBar1", "PWM1 duty"},
        {"ScrollBar4", "PWM frequency"},
        {"ScrollBar3", "ADC reference"},
        {"Edit21", "Repeat (s)"},
        {"Edit10", "Time per division (s/div)"},
        {"Panel1", "Lab panel"},
    };
    for (const auto& c : cases) {
        QWidget* control = form().findChild<QWidget*>(c.control);
        ASSERT_NE(control, nullptr) << c.control;
        EXPECT_EQ(QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name), c.name)
            << c.control;
    }
    // A command button says where its value comes from; two buttons named alike say apart.
    const auto description = [](QWidget* w) {
        return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Description);
    };
    EXPECT_TRUE(description(&button(1)).contains("Value for A = to D ="))
        << description(&button(1)).toStdString();
    EXPECT_TRUE(description(&button(18)).contains("Label for Label L to If A=B Goto L"));
    EXPECT_NE(description(&button(64)), description(form().findChild<QWidget*>("Button81")));
    // The boxes (named after their text on this platform) and the time fields are labelled.
    const struct {
        QWidget* control;
        const char* label;
    } labelled[] = {{form().ComboBox1, "Board"},
                    {form().ComboBox2, "Port"},
                    {form().Edit21, "s"},
                    {form().Edit10, "s/div"}};
    for (const auto& l : labelled) {
        const auto relations =
            QAccessible::queryAccessibleInterface(l.control)->relations(QAccessible::Label);
        ASSERT_EQ(relations.size(), 1) << l.label;
        EXPECT_EQ(relations.front().first->text(QAccessible::Name), l.label);
    }
}

// Whether `words` name `tag` ("P3", "AD1", "248") on its own or in a range ("P0 to P7",
// "247 to 249").
bool Mentions(const QString& words, const QString& tag) {
    static const QRegularExpression kTag("^(\\D*)(\\d+)$");
    const auto parts = kTag.match(tag);
    const QString prefix = parts.captured(1);
    const int number = parts.captured(2).toInt();
    const QRegularExpression alone("\\b" + QRegularExpression::escape(tag) + "\\b");
    if (words.contains(alone)) return true;
    const QRegularExpression range("\\b" + QRegularExpression::escape(prefix) + "(\\d+) to " +
                                   QRegularExpression::escape(prefix) + "(\\d+)\\b");
    for (const auto& r : range.globalMatch(words)) {
        if (r.captured(1).toInt() <= number && number <= r.captured(2).toInt()) return true;
    }
    return false;
}

// Every Gosub number and every port, PWM and analogue tag a picture shows is in its words.
TEST_F(AccessibilityTest, EachHelpPictureCarriesItsPinsAndSubroutinesAsText) {
    const char* files[] = {":/kestrum/board_pico.svg", ":/kestrum/board_nano.svg",
                           ":/kestrum/board_tiny.svg", ":/kestrum/board_ch32.svg"};
    const QRegularExpression shown("<text[^>]*>(\\d{3}|P\\d|PWM\\d?|AD\\d)</text>");
    for (std::size_t i = 0; i < 4; ++i) {
        QFile file(files[i]);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << files[i];
        const QString svg = QString::fromUtf8(file.readAll());
        const QString words = QAccessible::queryAccessibleInterface(form().images()[i])
                                  ->text(QAccessible::Description);
        int checked = 0;
        for (const auto& match : shown.globalMatch(svg)) {
            ++checked;
            EXPECT_TRUE(Mentions(words, match.captured(1)))
                << files[i] << ": " << match.captured(1).toStdString();
        }
        EXPECT_GT(checked, 10) << files[i];
        EXPECT_EQ(QAccessible::queryAccessibleInterface(form().images()[i])->role(),
                  QAccessible::Graphic);
    }
}

TEST_F(AccessibilityTest, ThePlotSaysTheModeAndWhatTheLastSweepShowed) {
    app::CoreServices services;  // pending events run while a plot waits
    const auto words = [this] {
        return QAccessible::queryAccessibleInterface(form().Panel1Canvas)
            ->text(QAccessible::Description);
    };
    form().MenuItem2->trigger();
    EXPECT_EQ(words(), "Empty grid; no sweep yet");
    form().Edit21->setText("0");  // one sweep
    form().Edit10->setText("0");
    // The port is not open: every request goes unanswered at once, and no value is made up.
    QTest::mouseClick(form().findChild<QPushButton*>("Button70"), Qt::LeftButton);
    EXPECT_EQ(words(), "AD0, 500 samples, 500 of them without an answer, AD0 no answer");
    QTest::mouseClick(form().findChild<QPushButton*>("Button72"), Qt::LeftButton);
    EXPECT_EQ(words(),
              "AD0/1, 500 samples, 500 of them without an answer, AD0 no answer, AD1 no answer");
    form().MenuItem2->trigger();
    EXPECT_EQ(words(), "Empty grid; no sweep yet");
    // The virtual board answers every request: the sweep's range, and no word of answers.
    form().ComboBox2->setEditText("SIM:");
    QTest::mouseClick(form().findChild<QPushButton*>("Button70"), Qt::LeftButton);
    const lab::SampleRecord& record = form().state().lastCycle.record();
    ASSERT_EQ(record.rows.size(), 500u);
    int lowest = 255;
    int highest = 0;
    for (const lab::SampleRow& row : record.rows) {
        ASSERT_TRUE(row.answered(0));
        lowest = std::min(lowest, row.traces[0]);
        highest = std::max(highest, row.traces[0]);
    }
    EXPECT_EQ(words(), QStringLiteral("AD0, 500 samples, min %1, max %2").arg(lowest).arg(highest));
}

// What the strip and the cursors' box show is read with the plot, line by line, and goes
// again when they go.
TEST_F(AccessibilityTest, ThePlotsDescriptionReadsTheStripAndTheCursors) {
    app::CoreServices services;
    const auto words = [this] {
        return QAccessible::queryAccessibleInterface(form().Panel1Canvas)
            ->text(QAccessible::Description);
    };
    form().MenuItem2->trigger();
    form().Edit21->setText("0");
    form().Edit10->setText("0");
    // On the virtual board, which answers every request.
    form().ComboBox2->setEditText("SIM:");
    QTest::mouseClick(form().findChild<QPushButton*>("Button70"), Qt::LeftButton);
    const lab::SampleRecord& record = form().state().lastCycle.record();
    ASSERT_EQ(record.rows.size(), 500u);
    const auto [lowest, highest] = std::minmax_element(
        record.rows.begin(), record.rows.end(),
        [](const lab::SampleRow& a, const lab::SampleRow& b) { return a.traces[0] < b.traces[0]; });
    const QString sweep = QStringLiteral("AD0, 500 samples, min %1, max %2")
                              .arg(lowest->traces[0])
                              .arg(highest->traces[0]);
    ASSERT_EQ(words(), sweep);
    ui::PlotViewer& viewer = form().plotViewer();
    viewer.setMeasurementsShown(true);
    const double scale = ui::DesignScale(form());
    for (int x : {200, 400})
        QTest::mouseClick(form().Panel1Canvas, Qt::LeftButton, {},
                          QPoint(static_cast<int>(x * scale), static_cast<int>(200 * scale)));
    ASSERT_EQ(viewer.overlay().stripLines().size(), 1U);
    ASSERT_EQ(viewer.overlay().cursorLines().size(), 2U);
    const QString read = words();
    EXPECT_TRUE(read.startsWith(sweep + ". Measurements: ")) << read.toStdString();
    for (const ui::ReadoutLine& line : viewer.overlay().stripLines())
        EXPECT_TRUE(read.contains(line.text.simplified())) << line.text.toStdString();
    EXPECT_TRUE(read.contains(". Cursors: " + viewer.overlay().cursorLines()[0].text.simplified() +
                              "; " + viewer.overlay().cursorLines()[1].text.simplified()))
        << read.toStdString();

    viewer.clearCursors();
    EXPECT_FALSE(words().contains("Cursors"));
    viewer.setMeasurementsShown(false);
    EXPECT_EQ(words(), sweep);
}

// A ring shows the focused plot in the margin around its frame and the focused picture along
// its own edge; neither lands in what they draw.
TEST_F(AccessibilityTest, TheFocusedPlotAndPictureShowARing) {
    const double scale = ui::DesignScale(form());
    const auto colourAt = [&](QWidget* widget, QPoint design) {
        const QImage image = widget->grab().toImage();
        return image.pixelColor(design * scale * image.devicePixelRatio());
    };
    const QColor ring(29, 95, 180);
    form().MenuItem2->trigger();
    ASSERT_TRUE(form().Panel1Canvas->hasFocus());
    EXPECT_EQ(colourAt(form().Panel1, {5, 200}), ring);
    EXPECT_EQ(form().Panel1Canvas->image().pixelColor(QPoint(5, 200) * scale).alpha(), 0);
    QTest::keyClick(form().Panel1Canvas, Qt::Key_Tab);
    EXPECT_EQ(colourAt(form().Panel1, {5, 200}), QColor(Qt::white));

    form().MenuItem3->trigger();  // "Pico", at 24,16 in the panel
    ASSERT_TRUE(form().images()[0]->hasFocus());
    EXPECT_EQ(colourAt(form().images()[0], {0, 100}), ring);
    EXPECT_EQ(colourAt(form().images()[0], {853, 100}), QColor(Qt::white)) << "beside it";
}

TEST_F(AccessibilityTest, AltLettersF10AndEnterWorkFromTheKeyboard) {
    QTest::keyClick(&form(), Qt::Key_K, Qt::AltModifier);
    EXPECT_FALSE(form().Panel1->isHidden()) << "Alt+K: Kestrum";
    QTest::keyClick(&form(), Qt::Key_H, Qt::AltModifier);
    EXPECT_FALSE(form().images()[0]->isHidden()) << "Alt+H: Help";
    QTest::keyClick(&form(), Qt::Key_Q, Qt::AltModifier);
    EXPECT_TRUE(form().Panel1->isHidden()) << "Alt+Q: Quillet";

    // F10 takes the menu bar; Right, Right and Enter choose Help.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
    ASSERT_TRUE(form().MainMenu1->hasFocus());
    EXPECT_EQ(form().MainMenu1->activeAction(), form().MenuItem1);
    QTest::keyClick(form().MainMenu1, Qt::Key_Right);
    QTest::keyClick(form().MainMenu1, Qt::Key_Right);
    EXPECT_EQ(form().MainMenu1->activeAction(), form().MenuItem3);
    QTest::keyClick(form().MainMenu1, Qt::Key_Return);
    EXPECT_FALSE(form().images()[0]->isHidden());
    EXPECT_EQ(focused(), "Image1");
    // Esc gives the focus back.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
    QTest::keyClick(form().MainMenu1, Qt::Key_Escape);
    EXPECT_EQ(focused(), "Image1");

    // Enter presses the focused button, as Space does.
    form().MenuItem1->trigger();
    button(25).setFocus(Qt::TabFocusReason);  // "A = A + 1"
    QTest::keyClick(&button(25), Qt::Key_Return);
    ASSERT_EQ(lines().size(), 3u);
    EXPECT_NE(lines()[1].find("A = A + 1"), std::string::npos) << lines()[1];
}

}  // namespace
}  // namespace testing_app
