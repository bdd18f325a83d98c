// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/t_form1.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include "app/editor_actions.h"
#include "app/form_building.h"
#include "app/form_layout.h"
#include "app/lab_panel_hints.h"
#include "app/port_watch.h"
#include "app/program_list_box.h"
#include "app/recording_panel.h"
#include "app/sweep_browser.h"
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
    createEditorDebugger();
    createListingExport();
    createEditorShortcuts();
    createLabPanelKeys();
    ui::RunGuarded([this] { FormCreate(); });
}

// Defaulted here and not in the header, because the unique_ptr members need the complete
// PlotViewer and PlotExportMenu to delete them, and the header only declares those.
TForm1::~TForm1() = default;

void TForm1::connectHandlers() {
    for (const layout::MenuItemRow& row : layout::kMenuItems)
        connect(this->*row.member, &QAction::triggered, this, ui::Guarded(this, row.click));
    // Leaving the lab panel ends what it records (the lab panel's items pass through
    // MenuItem1Click without leaving it).
    connect(MenuItem1, &QAction::triggered, this, ui::Guarded(this, &TForm1::stopRecordings));

    for (QPushButton* button : CommandButtons) {
        connect(button, &QPushButton::clicked, this,
                [this, button] { ui::RunGuarded([&] { Button1Click(button); }); });
    }
    new ui::KeyDownFilter(ListBox1, ui::Guarded(this, &TForm1::ListBox1KeyDown));

    building::ConnectClicks(*this, layout::kActionButtons);
    for (const layout::TimerRow& row : layout::kTimers)
        connect(this->*row.member, &QTimer::timeout, this, ui::Guarded(this, row.tick));
    new ui::KeyDownFilter(Edit9, ui::Guarded(this, &TForm1::Edit9KeyDown));
    connect(Edit9, &QLineEdit::textChanged, this, ui::Guarded(this, &TForm1::Edit9Change));
    connectLabHandlers();
    connectPlotHandlers();
}

void TForm1::connectLabHandlers() {
    building::ConnectClicks(*this, layout::kGroupBox1Buttons);
    for (const layout::ScrollBarRow& row : layout::kGroupBox1ScrollBars) {
        // Every move of the position, by the user or by a new maximum or position.
        connect(this->*row.member, &QScrollBar::valueChanged, this, ui::Guarded(this, row.change));
    }
    // Every change of the boxes' text, picked or typed.
    connect(ComboBox1, &QComboBox::editTextChanged, this,
            ui::Guarded(this, &TForm1::ComboBox1Change));
    connect(ComboBox2, &QComboBox::editTextChanged, this,
            ui::Guarded(this, &TForm1::ComboBox2Change));
}

}  // namespace app
