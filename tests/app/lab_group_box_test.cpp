// SPDX-License-Identifier: GPL-3.0-or-later
// The lab panel's group box "In/Out": its controls with their captions at their design
// places, white, in tab order, and captions that never vanish under their neighbours.

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <map>
#include <string>

#include "app/form_fixture.h"
#include "app/form_layout.h"
#include "app/ui/fitting_label.h"
#include "app/ui/geometry.h"

namespace testing_app {
namespace {

// Shows the panel with the group box in a real window and compares its controls with tables of
// expected captions, positions, ranges and tab order. Positions are written in design units and
// converted by inClient with the scale taken from the form, so the tests hold at other scales as
// well. Controls are looked up by object name inside the box, which also proves that they belong
// to it.
class GroupBoxTest : public FormTest {
  protected:
    void SetUp() override {
        FormTest::SetUp();
        createForm();
        form().Panel1->show();  // as the lab panel's menu item shows it
        // Lets the pending show and layout events run before the scale is read and any geometry is
        // compared.
        QCoreApplication::processEvents();
        scale = ui::DesignScale(form());
    }

    QWidget& control(const QString& name) {
        auto* found = form().GroupBox1->findChild<QWidget*>(name);
        if (found == nullptr) throw std::runtime_error("no " + name.toStdString());
        return *found;
    }
    // A design rectangle of the group box's client area, in the box's pixels.
    QRect inClient(int left, int top, int width, int height) const {
        // The client area starts 2 units from the left and 23 from the top of the box, inside its
        // frame and title. Button75 at 760, 7 therefore sits at 762, 30 in the box before scaling.
        return ui::ScaledRect({left + 2, top + 23, width, height}, scale);
    }

    double scale = 1.0;
};

TEST_F(GroupBoxTest, ControlsShowTheirCaptionsAndTexts) {
    EXPECT_EQ(form().GroupBox1->title(), "In/Out");
    EXPECT_EQ(form().GroupBox1->parentWidget(), form().Panel1);
    const std::map<QString, QString> labels = {
        {"Label1", "A="},    {"Label2", "B="},     {"Label3", "C="},    {"Label4", "D="},
        {"Label5", "Pin= "}, {"Label6", "AD0="},   {"Label7", "AD1="},  {"Label8", "AD2="},
        {"Label9", "PWM1="}, {"Label10", "PWM2="}, {"Label11", "3.3V"}, {"Label12", "1 kHz"},
    };
    for (const auto& [name, text] : labels) {
        EXPECT_EQ(qobject_cast<QLabel*>(&control(name))->text(), text) << name.toStdString();
    }
    const std::map<QString, QString> buttons = {
        {"Button75", "On"},    {"Button76", "Off"},     {"Button77", "A="},
        {"Button78", "B="},    {"Button79", "C="},      {"Button80", "D="},
        {"Button81", "Stop"},  {"Button82", "Go"},      {"Button86", "Pout="},
        {"Button87", "Pdir="}, {"Button88", "Pullup="}, {"Button89", "Pulldown="},
        {"Button90", "PWM1"},  {"Button91", "PWM2"},
    };
    for (const auto& [name, text] : buttons) {
        EXPECT_EQ(qobject_cast<QPushButton*>(&control(name))->text(), text) << name.toStdString();
    }
    for (int number = 11; number <= 20; ++number) {
        // Edit16 starts with 255; the other fields start with 0.
        EXPECT_EQ(qobject_cast<QLineEdit*>(&control(QStringLiteral("Edit%1").arg(number)))->text(),
                  number == 16 ? "255" : "0")
            << number;
    }
}

TEST_F(GroupBoxTest, ControlsSitAtTheirDesignPlaces) {
    // The box's own place is relative to the panel, so it is scaled directly, without the client
    // offset.
    EXPECT_EQ(form().GroupBox1->geometry(), ui::ScaledRect({3, 421, 883, 216}, scale));
    struct Place {
        const char* name;
        int left, top, width, height;
    };
    const Place places[] = {
        {"Button75", 760, 7, 50, 25},      {"Button76", 824, 6, 48, 26},
        {"Button77", 8, 44, 33, 29},       {"Edit11", 40, 44, 48, 28},
        {"Edit13", 226, 44, 48, 28},       {"Button82", 824, 44, 48, 26},
        {"Button89", 448, 96, 80, 28},     {"Edit20", 808, 96, 64, 28},
        {"ScrollBar1", 8, 144, 157, 24},   {"ScrollBar2", 256, 144, 161, 24},
        {"ScrollBar3", 512, 144, 119, 24}, {"ScrollBar4", 696, 144, 118, 24},
    };
    for (const Place& p : places) {
        EXPECT_EQ(control(p.name).geometry(), inClient(p.left, p.top, p.width, p.height)) << p.name;
    }
    // For labels just the top left corner is compared, so the zero widths and heights are mere
    // fillers.
    const Place labelCorners[] = {{"Label1", 16, 8, 0, 0},
                                  {"Label5", 408, 8, 0, 0},
                                  {"Label9", 168, 144, 0, 0},
                                  {"Label12", 819, 144, 0, 0}};
    for (const Place& p : labelCorners) {
        EXPECT_EQ(control(p.name).pos(), inClient(p.left, p.top, 0, 0).topLeft()) << p.name;
    }
    // Everything lies inside the box.
    for (QWidget* child : form().GroupBox1->findChildren<QWidget*>()) {
        EXPECT_TRUE(form().GroupBox1->rect().contains(child->geometry()))
            << child->objectName().toStdString();
    }
}

TEST_F(GroupBoxTest, SlidersStartWithTheirRanges) {
    struct Bar {
        QScrollBar* bar;
        int maximum, position, largeStep;
    };
    // The third slider is the exception to a start at 0: it begins at 2 in a range from 0 to 5.
    // The last number in each row is the page step.
    const Bar bars[] = {{form().ScrollBar1, 255, 0, 16},
                        {form().ScrollBar2, 255, 0, 16},
                        {form().ScrollBar3, 5, 2, 1},
                        {form().ScrollBar4, 10, 0, 1}};
    for (const Bar& b : bars) {
        SCOPED_TRACE(b.bar->objectName().toStdString());
        EXPECT_EQ(b.bar->orientation(), Qt::Horizontal);
        EXPECT_EQ(b.bar->minimum(), 0);
        EXPECT_EQ(b.bar->maximum(), b.maximum);
        EXPECT_EQ(b.bar->value(), b.position);
        EXPECT_EQ(b.bar->singleStep(), 1);
        EXPECT_EQ(b.bar->pageStep(), b.largeStep);
        EXPECT_TRUE(b.bar->isEnabled());
    }
}

TEST_F(GroupBoxTest, TabGoesThroughTheControlsInTheirOrder) {
    const QStringList order = {
        "Button75", "Button76", "Button77", "Edit11",     "Button78",   "Edit12",     "Button79",
        "Edit13",   "Button80", "Edit14",   "Button81",   "Button82",   "Button86",   "Edit15",
        "Button87", "Edit16",   "Button88", "Edit17",     "Button89",   "Edit18",     "Button90",
        "Edit19",   "Button91", "Edit20",   "ScrollBar1", "ScrollBar2", "ScrollBar3", "ScrollBar4"};
    // The focus widget is null unless one of the application's windows is active, so the window is
    // activated before the first control gets the focus.
    form().activateWindow();
    control(order.front()).setFocus(Qt::TabFocusReason);
    // Other controls of the box (the signal generator's buttons) may come between ours.
    QStringList ours;
    // There are 28 names, so at most 56 Tab presses are made. The limit leaves room for controls
    // in between and still ends the loop if the focus never reaches one of the names.
    for (int step = 0; step < 2 * order.size() && ours.size() < order.size(); ++step) {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        if (order.contains(focused->objectName())) ours << focused->objectName();
        QTest::keyClick(focused, Qt::Key_Tab);
    }
    EXPECT_EQ(ours, order);
}

TEST_F(GroupBoxTest, BackgroundIsWhite) {
    const QImage box = form().GroupBox1->grab().toImage();
    // Between the rows of controls and below the sliders: nothing is drawn there.
    for (const QPoint design : {QPoint(450, 85), QPoint(450, 180), QPoint(20, 130)}) {
        // The grabbed image is in device pixels while inClient gives logical ones; at a pixel
        // ratio of 2, the point 100, 50 is found at 200, 100.
        const QPoint at = inClient(design.x(), design.y(), 0, 0).topLeft() * box.devicePixelRatio();
        EXPECT_EQ(box.pixelColor(at), QColor(Qt::white)) << design.x() << "," << design.y();
    }
}

TEST_F(GroupBoxTest, TheWidestCaptionsStayClearOfTheirNeighbours) {
    struct Case {
        ui::FittingLabel* label;
        const char* text;
        const char* neighbour;  // "" for the box's edge
    };
    const Case cases[] = {
        {form().Label9, "PWM1 = 255", "ScrollBar2"},
        {form().Label10, "PWM2 = 255", "ScrollBar3"},
        {form().Label11, "0,55 V", "ScrollBar4"},
        {form().Label12, "187,5 kHz", ""},
        {form().Label12, "19.5 kHz", ""},
        {form().Label5, "Pin=255", "Label6"},
        {form().Label8, "AD2=255", "Button75"},
        {form().Label1, "A=255", "Label2"},
    };
    const int clientRight = inClient(0, 0, 879, 0).right();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        c.label->setFittedText(QString::fromUtf8(c.text));
        const int limit =
            std::string(c.neighbour).empty() ? clientRight + 1 : control(c.neighbour).x();
        // Clear of it: a gap stays between the text's room and the neighbour.
        EXPECT_LE(c.label->geometry().right() + 1 + ui::ScaledPixels(app::layout::kLabelGap, scale),
                  limit);
        const QFontMetrics shown(c.label->font());
        EXPECT_LE(shown.horizontalAdvance(c.label->text()), c.label->width());
        // Still readable: no smaller than 70 % of the box's font.
        EXPECT_GE(c.label->font().pointSizeF(), 0.7 * form().GroupBox1->font().pointSizeF());
    }
}

// A setter button that reaches into its field (C= by seven design pixels, others by one or
// two) lies on top, whole, and the field's text starts after the button's edge; a value
// longer than the field shows its start once the user leaves the field.
TEST_F(GroupBoxTest, SetterButtonsStayWholeAndTheFieldsShowTheStartOfTheirValues) {
    form().MenuItem2->trigger();
    form().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
    const char* fields[] = {"Edit11", "Edit12", "Edit13", "Edit14", "Edit15",
                            "Edit16", "Edit17", "Edit18", "Edit19", "Edit20"};
    const char* buttons[] = {"Button77", "Button78", "Button79", "Button80", "Button86",
                             "Button87", "Button88", "Button89", "Button90", "Button91"};
    const QObjectList& children = form().GroupBox1->children();
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        SCOPED_TRACE(fields[i]);
        auto& field = static_cast<QLineEdit&>(control(fields[i]));
        QWidget& button = control(buttons[i]);
        const int overlap = button.geometry().right() + 1 - field.x();
        if (overlap > 0) {
            EXPECT_GT(children.indexOf(&button), children.indexOf(&field)) << "the button on top";
            EXPECT_GE(field.textMargins().left(), overlap) << "the text after the button";
        }
        field.setText("0b10101010");
        field.grab();
        EXPECT_EQ(field.cursorPosition(), 0) << "a value set shows its start";
        field.setFocus(Qt::MouseFocusReason);
        field.end(false);
        QTest::keyClicks(&field, "1");
        QTest::keyClick(&field, Qt::Key_Tab);
        EXPECT_EQ(field.cursorPosition(), 0) << "left after typing";
        field.grab();  // painted as the user sees it
        const QRect cursor = field.inputMethodQuery(Qt::ImCursorRectangle).toRect();
        EXPECT_GE(cursor.center().x(), overlap) << "the first character is not under the button";
        EXPECT_LT(cursor.center().x(), field.width() / 4) << "the start in view";
    }
    const int c = static_cast<int>(std::size(fields)) - 8;  // Edit13, beside "C="
    EXPECT_GT(control(buttons[c]).geometry().right() + 1 - control(fields[c]).x(), 4);
}

// A caption too long even at the smallest readable size is cut at its room's end: its
// neighbour stays clear and the text starts where it always does.
TEST_F(GroupBoxTest, ACaptionTooLongForAnySizeIsCutAtItsRoom) {
    ui::FittingLabel& label = *form().Label9;
    const QPoint corner = label.pos();
    label.setFittedText(QStringLiteral("PWM1 = 255 255 255 255"));
    EXPECT_LE(label.geometry().right() + 1, control("ScrollBar2").x());
    EXPECT_EQ(label.pos(), corner);
    EXPECT_EQ(label.width(), label.room());
    EXPECT_GE(label.font().pointSizeF(), 0.7 * form().GroupBox1->font().pointSizeF());
}

}  // namespace
}  // namespace testing_app
