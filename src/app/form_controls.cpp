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
    for (const layout::NumberedFieldPlace& fieldPlace : layout::kGroupBox1Fields) {
        auto* field = box.findChild<QLineEdit*>(ui::NumberedName("Edit", fieldPlace.number));
        if (field == nullptr) continue;
        for (const layout::NumberedButtonPlace& buttonPlace : layout::kGroupBox1Buttons) {
            auto* button =
                box.findChild<QPushButton*>(ui::NumberedName("Button", buttonPlace.number));
            if (button == nullptr) continue;
            const QRect b = button->geometry();
            const QRect f = field->geometry();
            const int overlap = b.right() + 1 - f.left();
            const bool sameRow = b.top() <= f.bottom() && f.top() <= b.bottom();
            if (!sameRow || b.left() >= f.left() || overlap <= 0) continue;
            button->raise();
            field->setTextMargins(overlap, 0, 0, 0);
        }
    }
}

}  // namespace

namespace {

// The window's design position, kept on the screen it opens on.
QPoint OnScreen(QPoint position, QSize size) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return position;
    const QRect available = screen->availableGeometry();
    const int x =
        std::max(available.left(), std::min(position.x(), available.right() - size.width()));
    const int y =
        std::max(available.top(), std::min(position.y(), available.bottom() - size.height()));
    return {x, y};
}

}  // namespace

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
    std::array<QAction**, 3> items = {&MenuItem1, &MenuItem2, &MenuItem3};
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Alt and the underlined first letter chooses the item.
        *items[i] = MainMenu1->addAction(u'&' + ui::Utf8Text(layout::kMenuCaptions[i]));
        (*items[i])->setObjectName(ui::NumberedName("MenuItem", static_cast<int>(i) + 1));
    }
    const QSize clientSize =
        ui::ScaledSize(layout::kForm1ClientWidth, layout::kForm1ClientHeight, scale_);
    resize(clientSize.width(), clientSize.height() + MainMenu1->sizeHint().height());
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
        button->setObjectName(ui::NumberedName("Button", static_cast<int>(i) + 1));
        button->setProperty("Tag", place.tag);
        ui::PlaceAt(
            *button,
            {place.left, place.top, layout::kCommandButtonWidth, layout::kCommandButtonHeight},
            scale_);
        CommandButtons[i] = button;
    }
}

void TForm1::createParameterFields() {
    std::array<QLineEdit**, 7> fields = {&Edit1, &Edit2, &Edit3, &Edit4, &Edit5, &Edit6, &Edit7};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const layout::FieldPlace& place = layout::kParameterFields[i];
        auto* field = new QLineEdit(ui::Utf8Text(place.startText), client());
        field->setObjectName(ui::NumberedName("Edit", static_cast<int>(i) + 1));
        ui::PlaceAt(*field, {place.left, place.top, layout::kFieldWidth, layout::kFieldHeight},
                    scale_);
        *fields[i] = field;
    }
}

void TForm1::createActionButtons() {
    std::array<QPushButton**, 7> buttons = {&Button59, &Button60, &Button61, &Button62,
                                            &Button63, &Button64, &Button65};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const layout::ActionButtonPlace& place = layout::kActionButtons[i];
        auto* button = new QPushButton(ui::Utf8Text(place.caption), client());
        button->setObjectName(ui::NumberedName("Button", static_cast<int>(i) + 59));
        ui::PlaceAt(
            *button,
            {place.left, layout::kActionButtonTop, place.width, layout::kActionButtonHeight},
            scale_);
        *buttons[i] = button;
    }
}

void TForm1::createTerminalAndBoxes() {
    Edit8 = new ui::OutputLineEdit(client());
    Edit8->setObjectName(QStringLiteral("Edit8"));
    ui::PlaceAt(*Edit8, layout::kEdit8, scale_);

    ComboBox1 = new ui::ByteComboBox(client());
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    for (std::string_view board : layout::kBoardNames)
        ComboBox1->addItem(ui::Utf8Text(board));
    ComboBox1->setCurrentIndex(layout::kBoardNameAtStart);
    ui::PlaceAt(*ComboBox1, layout::kComboBox1, scale_);

    auto* portBox = new ui::PortComboBox(client());
    // The machine's serial devices follow the fixed items, looked up each time the list opens.
    portBox->setPortFinder([] { return FoundSerialPorts(std::string(serial::kMachineRoot)); });
    ComboBox2 = portBox;
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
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
    Panel1->raise();
    Panel1->hide();
}

void TForm1::createGroupBox1() {
    GroupBox1 = new QGroupBox(ui::Utf8Text(layout::kGroupBox1Caption), Panel1);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    ui::UsePanelPaper(*GroupBox1);
    auto* plainFrame = new ui::PlainGroupBoxStyle();
    plainFrame->setParent(GroupBox1);
    GroupBox1->setStyle(plainFrame);
    ui::PlaceAt(*GroupBox1, layout::kGroupBox1, scale_);

    // Design places inside the box count from its client area.
    const auto inClient = [](ui::DesignRect rect) {
        return ui::DesignRect{rect.left + layout::kGroupBox1ClientLeft,
                              rect.top + layout::kGroupBox1ClientTop, rect.width, rect.height};
    };
    std::array<ui::FittingLabel**, 12> labels = {&Label1, &Label2,  &Label3,  &Label4,
                                                 &Label5, &Label6,  &Label7,  &Label8,
                                                 &Label9, &Label10, &Label11, &Label12};
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const layout::LabelPlace& place = layout::kGroupBox1Labels[i];
        auto* label = new ui::FittingLabel(GroupBox1);
        label->setObjectName(ui::NumberedName("Label", place.number));
        ui::PlaceAt(*label, inClient(place.rect), scale_);
        label->setRoom(ui::ScaledPixels(place.room - layout::kLabelGap, scale_));
        ui::LabelCaption(*label).setText(place.caption);
        *labels[i] = label;
    }
    std::array<QPushButton**, 14> buttons = {&Button75, &Button76, &Button77, &Button78, &Button79,
                                             &Button80, &Button81, &Button82, &Button86, &Button87,
                                             &Button88, &Button89, &Button90, &Button91};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const layout::NumberedButtonPlace& place = layout::kGroupBox1Buttons[i];
        auto* button = new QPushButton(ui::Utf8Text(place.caption), GroupBox1);
        button->setObjectName(ui::NumberedName("Button", place.number));
        ui::PlaceAt(*button, inClient(place.rect), scale_);
        *buttons[i] = button;
    }
    std::array<QLineEdit**, 10> fields = {&Edit11, &Edit12, &Edit13, &Edit14, &Edit15,
                                          &Edit16, &Edit17, &Edit18, &Edit19, &Edit20};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const layout::NumberedFieldPlace& place = layout::kGroupBox1Fields[i];
        auto* field = new QLineEdit(ui::Utf8Text(place.startText), GroupBox1);
        field->setObjectName(ui::NumberedName("Edit", place.number));
        ui::PlaceAt(*field, inClient(place.rect), scale_);
        // A value longer than the field shows its start once the user leaves the field.
        ui::KeepTextStartInView(*field);
        *fields[i] = field;
    }
    KeepSetterButtonsOverTheirFields(*GroupBox1);
    std::array<QScrollBar**, 4> bars = {&ScrollBar1, &ScrollBar2, &ScrollBar3, &ScrollBar4};
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const layout::ScrollBarPlace& place = layout::kGroupBox1ScrollBars[i];
        auto* bar = new ui::HorizontalScrollBar(GroupBox1);
        bar->setObjectName(ui::NumberedName("ScrollBar", place.number));
        bar->setRange(0, place.maximum);
        bar->setValue(place.position);
        bar->setSingleStep(1);
        bar->setPageStep(place.largeStep);
        bar->setFocusPolicy(Qt::StrongFocus);  // in the tab order, keys move it
        ui::PlaceAt(*bar, inClient(place.rect), scale_);
        *bars[i] = bar;
    }
}

// The pin diagrams lie in Panel1, hidden until the help view shows one.
void TForm1::createImages() {
    std::array<ui::SvgPicture**, 4> images = {&Image1, &Image2, &Image3, &Image4};
    for (std::size_t i = 0; i < images.size(); ++i) {
        const layout::ImagePlace& place = layout::kImages[i];
        auto* image = new ui::SvgPicture(ui::Utf8Text(place.pictureFile), scale_, Panel1);
        image->setObjectName(ui::NumberedName("Image", place.number));
        ui::PlaceAt(*image, place.rect, scale_);
        image->hide();
        *images[i] = image;
    }
}

void TForm1::createTimers() {
    std::array<std::pair<QTimer**, layout::TimerSetting>, 3> timers = {
        {{&Timer1, layout::kTimer1}, {&Timer2, layout::kTimer2}, {&Timer3, layout::kTimer3}}};
    for (std::size_t i = 0; i < timers.size(); ++i) {
        auto* timer = new QTimer(this);
        timer->setObjectName(ui::NumberedName("Timer", static_cast<int>(i) + 1));
        timer->setInterval(timers[i].second.intervalMillis);
        timer->setTimerType(timers[i].second.precise ? Qt::PreciseTimer : Qt::CoarseTimer);
        if (timers[i].second.runningAtStart) timer->start();
        *timers[i].first = timer;
    }
}

}  // namespace app
