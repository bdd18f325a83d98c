// SPDX-License-Identifier: GPL-3.0-or-later
// Builds the controls of TForm1 from the tables of form_layout.h, each at its design
// position scaled to the screen.

#include <QAction>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <string>

#include "app/form_building.h"
#include "app/form_layout.h"
#include "app/found_ports.h"
#include "app/program_list_box.h"
#include "app/t_form1.h"
#include "app/ui/byte_combo_box.h"
#include "app/ui/fitting_label.h"
#include "app/ui/horizontal_scroll_bar.h"
#include "app/ui/lab_controls.h"
#include "app/ui/output_line_edit.h"
#include "app/ui/panel_paper.h"
#include "app/ui/plain_group_box_style.h"
#include "app/ui/port_combo_box.h"
#include "app/ui/svg_picture.h"
#include "app/ui/text_start_in_view.h"
#include "app/ui/widget_text.h"
#include "serial/system_ports.h"

namespace app {

namespace {

// Where a setter button reaches into the field beside it (C= by seven design pixels, others
// by a pixel or so once scaled), the button stays whole on top, and the field's text starts
// after the button's edge.
void KeepSetterButtonsOverTheirFields(QGroupBox& box) {
    // Tests each field against each button, working on the scaled geometry rather than the design
    // places, because rounding while scaling can create an overlap of its own. Controls are looked
    // up by object name, and a row whose control does not exist yet is passed over.
    for (const layout::FieldRow& fieldPlace : layout::kGroupBox1Fields) {
        auto* field = box.findChild<QLineEdit*>(ui::NumberedName("Edit", fieldPlace.number));
        if (field == nullptr) continue;
        for (const layout::ButtonRow& buttonPlace : layout::kGroupBox1Buttons) {
            auto* button =
                box.findChild<QPushButton*>(ui::NumberedName("Button", buttonPlace.number));
            if (button == nullptr) continue;
            const QRect b = button->geometry();
            const QRect f = field->geometry();
            // QRect::right() is the last pixel inside the button, hence the + 1. A button at left
            // 10 with width 30 has right() 39; with the field starting at 33 the overlap is 40 -
            // 33 = 7 pixels, and a button that just touches the field gives 0.
            const int overlap = b.right() + 1 - f.left();
            const bool sameRow = b.top() <= f.bottom() && f.top() <= b.bottom();
            if (!sameRow || b.left() >= f.left() || overlap <= 0) continue;
            // The fields are created after the buttons, and a later sibling is stacked on top, so
            // without this the field would cover the button's edge.
            button->raise();
            field->setTextMargins(overlap, 0, 0, 0);
        }
    }
}

}  // namespace

namespace {

// The window's design position, kept on the screen it opens on.
QPoint OnScreen(QPoint position, QSize size) {
    // With no screen to measure, the design position is returned unchanged.
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return position;
    const QRect available = screen->availableGeometry();
    // The right-hand limit is applied first and the left one last, so the left edge wins when the
    // window is too wide. With an available area from 0 to 1919, a window 800 wide asked for at
    // 1500 moves to 1119; one 2000 wide would get -81 and is put at 0. The top edge is treated the
    // same way below, which keeps the menu in reach.
    const int x =
        std::max(available.left(), std::min(position.x(), available.right() - size.width()));
    const int y =
        std::max(available.top(), std::min(position.y(), available.bottom() - size.height()));
    return {x, y};
}

}  // namespace

// Null until createWindowFrame has set the central widget, so that method has to run before the
// ones that create controls in client().
QWidget* TForm1::client() const {
    return centralWidget();
}

void TForm1::createWindowFrame() {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(ui::Utf8Text(layout::kForm1InitialCaption));
    auto* area = new QWidget(this);
    area->setObjectName(QStringLiteral("ClientArea"));
    setCentralWidget(area);
}

void TForm1::createMenu() {
    MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    for (const layout::MenuItemRow& row : layout::kMenuItems) {
        // Alt and the underlined first letter chooses the item.
        QAction* item = MainMenu1->addAction(u'&' + ui::Utf8Text(row.caption));
        item->setObjectName(ui::NumberedName("MenuItem", row.number));
        this->*row.member = item;
    }
    // The design size covers the client area alone. The menu bar's height is added on top of it,
    // and is asked for only after the items are in, since they decide the size hint.
    const QSize clientSize =
        ui::ScaledSize(layout::kForm1ClientWidth, layout::kForm1ClientHeight, scale_);
    resize(clientSize.width(), clientSize.height() + MainMenu1->sizeHint().height());
    // size() must already be the final one here, because OnScreen uses it to keep the right and
    // bottom edges visible.
    move(OnScreen(ui::ScaledRect(layout::kForm1, scale_).topLeft(), size()));
}

void TForm1::createProgramList() {
    ListBox1 = new ProgramListBox(client());
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ui::PlaceAt(*ListBox1, layout::kListBox1, scale_);
}

void TForm1::createCommandButtons() {
    for (std::size_t i = 0; i < layout::kCommandButtons.size(); ++i) {
        const layout::CommandButtonPlace& place = layout::kCommandButtons[i];
        auto* button = new QPushButton(ui::Utf8Text(place.caption), client());
        // The name counts from 1 by table position (index 0 becomes "Button1"), while the command
        // comes from the separate "Tag" property, which Button1Click and describeCommandButtons
        // read back. Reordering the table changes the names but not what a button does.
        button->setObjectName(ui::NumberedName("Button", static_cast<int>(i) + 1));
        button->setProperty("Tag", place.tag);
        ui::PlaceAt(
            *button,
            {place.left, place.top, layout::kCommandButtonWidth, layout::kCommandButtonHeight},
            scale_);
        CommandButtons[i] = button;
    }
}

// The table's order matters beyond this loop: parameterFields() returns the fields in it, and
// WriteLabelFields relies on the label fields being at indices 4 and 5.
void TForm1::createParameterFields() {
    for (const layout::FieldRow& row : layout::kParameterFields)
        this->*row.member = building::NewField(row, row.rect, client(), scale_);
}

void TForm1::createActionButtons() {
    for (const layout::ButtonRow& row : layout::kActionButtons)
        this->*row.member =
            building::NewButton(row.number, row.caption, row.rect, client(), scale_);
}

void TForm1::createTerminalAndBoxes() {
    Edit8 = new ui::OutputLineEdit(client());
    Edit8->setObjectName(QStringLiteral("Edit8"));
    ui::PlaceAt(*Edit8, layout::kEdit8, scale_);

    ComboBox1 = new ui::ByteComboBox(client());
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    for (std::string_view board : layout::kBoardNames)
        ComboBox1->addItem(ui::Utf8Text(board));
    // The items have to be in the list before one can be selected by index. FormCreate later puts
    // the stored board name over this choice.
    ComboBox1->setCurrentIndex(layout::kBoardNameAtStart);
    ui::PlaceAt(*ComboBox1, layout::kComboBox1, scale_);

    auto* portBox = new ui::PortComboBox(client());
    // The machine's serial devices follow the fixed items, looked up each time the list opens.
    portBox->setPortFinder([] { return FoundSerialPorts(std::string(serial::kMachineRoot)); });
    ComboBox2 = portBox;
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    // Gives "COM1:", "COM2:" and so on up to kComPortCount, then the virtual board's name.
    // kPortNameAtStart is an index into this order, so an item inserted earlier would shift the
    // start choice.
    for (int port = 1; port <= layout::kComPortCount; ++port) {
        ComboBox2->addItem(ui::NumberedName("COM", port) + u':');
    }
    ComboBox2->addItem(ui::Utf8Text(layout::kVirtualBoardPortName));
    ComboBox2->setCurrentIndex(layout::kPortNameAtStart);
    ui::PlaceAt(*ComboBox2, layout::kComboBox2, scale_);

    Edit9 = new QLineEdit(ui::Utf8Text(layout::kEdit9StartText), client());
    Edit9->setObjectName(QStringLiteral("Edit9"));
    ui::PlaceAt(*Edit9, layout::kEdit9, scale_);
}

void TForm1::createPanel1() {
    Panel1 = new QWidget(client());
    Panel1->setObjectName(QStringLiteral("Panel1"));
    ui::UsePanelPaper(*Panel1);
    ui::PlaceAt(*Panel1, layout::kPanel1, scale_);
    // Lifts the panel over the controls already in client(); one created there afterwards would
    // lie on top of it again.
    Panel1->raise();
    Panel1->hide();
}

// Needs Panel1 as parent, so createPanel1 comes first. The rows' places count from the group box's
// client area and are shifted by InGroupBox1 before scaling.
void TForm1::createGroupBox1() {
    GroupBox1 = new QGroupBox(ui::Utf8Text(layout::kGroupBox1Caption), Panel1);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    ui::UsePanelPaper(*GroupBox1);
    auto* plainFrame = new ui::PlainGroupBoxStyle();
    // QWidget::setStyle does not take ownership, so the style is made a child of the group box and
    // is deleted along with it.
    plainFrame->setParent(GroupBox1);
    GroupBox1->setStyle(plainFrame);
    ui::PlaceAt(*GroupBox1, layout::kGroupBox1, scale_);

    for (const layout::LabelRow& row : layout::kGroupBox1Labels) {
        // The gap is taken off while the room is still in design pixels; NewLabel scales the
        // difference.
        this->*row.member = building::NewLabel(row, building::InGroupBox1(row.rect),
                                               row.room - layout::kLabelGap, GroupBox1, scale_);
    }
    for (const layout::ButtonRow& row : layout::kGroupBox1Buttons) {
        this->*row.member = building::NewButton(row.number, row.caption,
                                                building::InGroupBox1(row.rect), GroupBox1, scale_);
    }
    for (const layout::FieldRow& row : layout::kGroupBox1Fields) {
        QLineEdit* field =
            building::NewField(row, building::InGroupBox1(row.rect), GroupBox1, scale_);
        // A value longer than the field shows its start once the user leaves the field.
        ui::KeepTextStartInView(*field);
        this->*row.member = field;
    }
    // Runs only now because it needs both the buttons and the fields, named and placed; any
    // earlier, its lookups would find nothing and no overlap would be handled.
    KeepSetterButtonsOverTheirFields(*GroupBox1);
    for (const layout::ScrollBarRow& row : layout::kGroupBox1ScrollBars) {
        auto* bar = new ui::HorizontalScrollBar(GroupBox1);
        bar->setObjectName(ui::NumberedName("ScrollBar", row.number));
        // The range goes before the value, since setValue clamps to the range in force and Qt
        // starts with 0 to 99: a position of 200 set first would end up as 99.
        bar->setRange(0, row.maximum);
        bar->setValue(row.position);
        bar->setSingleStep(1);
        bar->setPageStep(row.largeStep);
        bar->setFocusPolicy(Qt::StrongFocus);  // in the tab order, keys move it
        ui::PlaceAt(*bar, building::InGroupBox1(row.rect), scale_);
        this->*row.member = bar;
    }
}

// The pin diagrams lie in Panel1, hidden until the help view shows one.
void TForm1::createImages() {
    for (const layout::ImageRow& row : layout::kImages) {
        auto* image = new ui::SvgPicture(ui::Utf8Text(row.pictureFile), scale_, Panel1);
        image->setObjectName(ui::NumberedName("Image", row.number));
        ui::PlaceAt(*image, row.rect, scale_);
        // Hidden one by one, because a child that is not explicitly hidden appears as soon as its
        // parent Panel1 is shown.
        image->hide();
        this->*row.member = image;
    }
}

void TForm1::createTimers() {
    for (const layout::TimerRow& row : layout::kTimers) {
        auto* timer = new QTimer(this);
        timer->setObjectName(ui::NumberedName("Timer", row.number));
        // Interval and timer type are set before a possible start(), so the first period already
        // runs with them. A coarse timer may be off by about five percent; rows marked precise
        // avoid that.
        timer->setInterval(row.intervalMillis);
        timer->setTimerType(row.precise ? Qt::PreciseTimer : Qt::CoarseTimer);
        if (row.runningAtStart) timer->start();
        this->*row.member = timer;
    }
}

}  // namespace app
