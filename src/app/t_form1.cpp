// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/t_form1.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include "app/editor_actions.h"
#include "app/program_list_box.h"
#include "app/ui/accessible_roles.h"
#include "app/ui/byte_combo_box.h"
#include "app/ui/geometry.h"
#include "app/ui/handler_guard.h"
#include "app/ui/key_down_filter.h"
#include "app/ui/output_line_edit.h"
#include "app/ui/plot_export_menu.h"
#include "app/ui/plot_viewer.h"

namespace app {

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
    ui::InstallAccessibleRoles();  // before anything asks for a picture's or the plot's interface
    scale_ = ui::DesignScale(*this);
    createWindowFrame();
    createMenu();
    createProgramList();
    createCommandButtons();
    createParameterFields();
    createActionButtons();
    createTerminalAndBoxes();
    createPanel1();
    createGroupBox1();
    createSignalGenerator();
    createPlotArea();  // the frame and the canvas lie under the pictures
    createImages();
    createTimers();
    createPortWatch();
    createLabHints();
    createRecordings();
    createAccessibleTexts();
    createKeyboardKeys();
    setTabOrder();
    connectHandlers();
    editorActions_ = new EditorActions(*this, *ListBox1, parameterFields(), state_.editor);
    createEditorShortcuts();
    createLabPanelKeys();
    ui::RunGuarded([this] { FormCreate(); });
}

TForm1::~TForm1() = default;

void TForm1::connectHandlers() {
    connect(MenuItem1, &QAction::triggered, this, ui::Guarded(this, &TForm1::MenuItem1Click));
    // Leaving the lab panel ends what it records (the lab panel's items pass through
    // MenuItem1Click without leaving it).
    connect(MenuItem1, &QAction::triggered, this, ui::Guarded(this, &TForm1::stopRecordings));
    connect(MenuItem2, &QAction::triggered, this, ui::Guarded(this, &TForm1::MenuItem2Click));
    connect(MenuItem3, &QAction::triggered, this, ui::Guarded(this, &TForm1::MenuItem3Click));

    for (QPushButton* button : CommandButtons) {
        connect(button, &QPushButton::clicked, this,
                [this, button] { ui::RunGuarded([&] { Button1Click(button); }); });
    }
    new ui::KeyDownFilter(ListBox1, ui::Guarded(this, &TForm1::ListBox1KeyDown));

    connect(Button59, &QPushButton::clicked, this, ui::Guarded(this, &TForm1::Button59Click));
    connect(Button60, &QPushButton::clicked, this, ui::Guarded(this, &TForm1::Button60Click));
    connect(Button61, &QPushButton::clicked, this, ui::Guarded(this, &TForm1::Button61Click));
    connect(Button62, &QPushButton::clicked, this, ui::Guarded(this, &TForm1::Button62Click));
    connect(Button63, &QPushButton::clicked, this, ui::Guarded(this, &TForm1::Button63Click));
    connect(Button64, &QPushButton::clicked, this, ui::Guarded(this, &TForm1::Button64Click));
    connect(Button65, &QPushButton::clicked, this, ui::Guarded(this, &TForm1::Button65Click));

    connect(Timer1, &QTimer::timeout, this, ui::Guarded(this, &TForm1::Timer1Timer));
    new ui::KeyDownFilter(Edit9, ui::Guarded(this, &TForm1::Edit9KeyDown));
    connect(Edit9, &QLineEdit::textChanged, this, ui::Guarded(this, &TForm1::Edit9Change));
    connectLabHandlers();
    connectPlotHandlers();
}

void TForm1::connectLabHandlers() {
    const std::array<std::pair<QPushButton*, void (TForm1::*)()>, 14> clicks = {{
        {Button75, &TForm1::Button75Click},
        {Button76, &TForm1::Button76Click},
        {Button77, &TForm1::Button77Click},
        {Button78, &TForm1::Button78Click},
        {Button79, &TForm1::Button79Click},
        {Button80, &TForm1::Button80Click},
        {Button81, &TForm1::Button81Click},
        {Button82, &TForm1::Button82Click},
        {Button86, &TForm1::Button86Click},
        {Button87, &TForm1::Button87Click},
        {Button88, &TForm1::Button88Click},
        {Button89, &TForm1::Button89Click},
        {Button90, &TForm1::Button90Click},
        {Button91, &TForm1::Button91Click},
    }};
    for (const auto& [button, handler] : clicks) {
        connect(button, &QPushButton::clicked, this, ui::Guarded(this, handler));
    }
    const std::array<std::pair<QScrollBar*, void (TForm1::*)()>, 4> changes = {{
        {ScrollBar1, &TForm1::ScrollBar1Change},
        {ScrollBar2, &TForm1::ScrollBar2Change},
        {ScrollBar3, &TForm1::ScrollBar3Change},
        {ScrollBar4, &TForm1::ScrollBar4Change},
    }};
    for (const auto& [bar, handler] : changes) {
        // Every move of the position, by the user or by a new maximum or position.
        connect(bar, &QScrollBar::valueChanged, this, ui::Guarded(this, handler));
    }
    connect(Timer2, &QTimer::timeout, this, ui::Guarded(this, &TForm1::Timer2Timer));
    connect(Timer3, &QTimer::timeout, this, ui::Guarded(this, &TForm1::Timer3Timer));
    // Every change of the boxes' text, picked or typed.
    connect(ComboBox1, &QComboBox::editTextChanged, this,
            ui::Guarded(this, &TForm1::ComboBox1Change));
    connect(ComboBox2, &QComboBox::editTextChanged, this,
            ui::Guarded(this, &TForm1::ComboBox2Change));
}

}  // namespace app
