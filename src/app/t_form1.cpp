#include "app/t_form1.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "app/program_list_box.h"
#include "app/ui/byte_combo_box.h"
#include "app/ui/geometry.h"
#include "app/ui/handler_guard.h"
#include "app/ui/key_down_filter.h"
#include "app/ui/output_line_edit.h"

namespace app {

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
    scale_ = ui::DesignScale(*this);
    createWindowFrame();
    createMenu();
    createProgramList();
    createCommandButtons();
    createParameterFields();
    createActionButtons();
    createTerminalAndBoxes();
    createPanel1();
    createTimers();
    setTabOrder();
    connectHandlers();
    ui::RunGuarded([this] { FormCreate(); });
}

TForm1::~TForm1() = default;

void TForm1::connectHandlers() {
    connect(MenuItem1, &QAction::triggered, this, ui::Guarded(this, &TForm1::MenuItem1Click));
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
}

}  // namespace app
