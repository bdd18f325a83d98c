// SPDX-License-Identifier: GPL-3.0-or-later
// The shown panel owns the keyboard. While the lab panel covers the editor, the editor's
// controls are hidden under it, so Tab, Space and Enter never reach a control nobody can
// see, and a screen reader does not list them; the lab panel's own controls are hidden with
// it while the editor shows. In the help view the picture lies over the plot and takes the
// plot's place in the Tab order. A mode switch puts the focus on the first control of what
// is shown. Tab follows the visual rows: each field right after its row of buttons.
// Enter presses the focused button, F10 takes the menu bar, Alt and a menu item's underlined
// letter chooses the item.

#include <QGroupBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>

#include "app/form_building.h"
#include "app/form_layout.h"
#include "app/program_list_box.h"
#include "app/t_form1.h"
#include "app/ui/byte_combo_box.h"
#include "app/ui/keyboard_keys.h"
#include "app/ui/output_line_edit.h"
#include "app/ui/plot_canvas.h"
#include "app/ui/svg_picture.h"
#include "app/ui/visual_order.h"

namespace app {

namespace {

bool TakesTab(const QWidget* control) {
    return !control->isHidden() && control->isEnabled() &&
           (control->focusPolicy() & Qt::TabFocus) != 0;
}

}  // namespace

std::vector<QWidget*> TForm1::editorControls() const {
    std::vector<QWidget*> controls = {ListBox1};
    controls.insert(controls.end(), CommandButtons.begin(), CommandButtons.end());
    const auto fields = parameterFields();
    controls.insert(controls.end(), fields.begin(), fields.end());
    const auto actions = building::Members(*this, layout::kActionButtons);
    controls.insert(controls.end(), actions.begin(), actions.end());
    controls.insert(controls.end(), {Edit8, Edit9, ComboBox1, ComboBox2});
    return ui::InVisualOrder(controls);
}

// The plot area (the plot or a picture over it) with its row of buttons and fields, then the
// rows of the "In/Out" box.
std::vector<QWidget*> TForm1::labControls() const {
    std::vector<QWidget*> plotArea = {Panel1Canvas};
    for (QLineEdit* field : building::Members(*this, layout::kPlotFields))
        plotArea.push_back(field);
    for (ui::SvgPicture* image : images())
        plotArea.push_back(image);
    for (QPushButton* button : building::Members(*this, layout::kPlotButtons))
        plotArea.push_back(button);
    std::vector<QWidget*> box;
    for (QWidget* control : GroupBox1->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if ((control->focusPolicy() & Qt::TabFocus) != 0) box.push_back(control);
    }
    std::vector<QWidget*> controls = ui::InVisualOrder(plotArea);
    const std::vector<QWidget*> rows = ui::InVisualOrder(box);
    controls.insert(controls.end(), rows.begin(), rows.end());
    return controls;
}

void TForm1::setTabOrder() {
    std::vector<QWidget*> order = editorControls();
    order.push_back(Panel1);
    const std::vector<QWidget*> lab = labControls();
    order.insert(order.end(), lab.begin(), lab.end());
    ui::ChainFocus(order);
}

void TForm1::createKeyboardKeys() {
    new ui::EnterPressesButtons(this);
    menuBarKeys_ = new ui::MenuBarKeys(*this, *MainMenu1);
    Panel1Canvas->setFocusPolicy(Qt::TabFocus);
    for (ui::SvgPicture* image : images())
        image->setFocusPolicy(Qt::TabFocus);
}

void TForm1::coverEditor(bool covered) {
    for (QWidget* control : editorControls())
        control->setVisible(!covered);
}

// A picture shown over the plot takes the plot's place in the Tab order.
void TForm1::givePlotAreaKeysToWhatIsShown() {
    const auto shown = images();
    const bool pictureShown =
        std::any_of(shown.begin(), shown.end(), [](const QWidget* i) { return !i->isHidden(); });
    Panel1Canvas->setFocusPolicy(pictureShown ? Qt::NoFocus : Qt::TabFocus);
}

void TForm1::focusFirstShownControl() {
    const std::vector<QWidget*> shown = Panel1->isHidden() ? editorControls() : labControls();
    const auto first = std::find_if(shown.begin(), shown.end(), TakesTab);
    if (first != shown.end()) (*first)->setFocus(Qt::OtherFocusReason);
}

}  // namespace app
