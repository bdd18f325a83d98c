// SPDX-License-Identifier: GPL-3.0-or-later
// The program editor's handlers: command buttons, the Delete key in the program list, New
// (after asking to save a changed program).

#include <QLineEdit>
#include <QPushButton>

#include "app/editor_actions.h"
#include "app/editor_debugger.h"
#include "app/form_building.h"
#include "app/form_layout.h"
#include "app/program_list_box.h"
#include "app/t_form1.h"
#include "app/ui/keyboard_keys.h"
#include "app/ui/widget_text.h"
#include "editor/editing.h"
#include "serial/port_name_mapping.h"

namespace app {

namespace {

editor::ParameterFields ReadFields(const std::array<QLineEdit*, 7>& edits) {
    editor::ParameterFields fields;
    for (std::size_t i = 0; i < edits.size(); ++i)
        fields[i] = edits[i]->text().toStdString();
    return fields;
}

// Only the label fields Edit5 and Edit6 are ever written by the editor.
void WriteLabelFields(const editor::ParameterFields& fields,
                      const std::array<QLineEdit*, 7>& edits) {
    for (std::size_t i : {4u, 5u}) {
        if (edits[i]->text().toStdString() != fields[i]) edits[i]->setText(ui::Utf8Text(fields[i]));
    }
}

}  // namespace

std::array<QLineEdit*, 7> TForm1::parameterFields() const {
    return building::Members(*this, layout::kParameterFields);
}

// The debugger works on the board the window's port names: the virtual one behind "SIM:".
void TForm1::createEditorDebugger() {
    editorDebugger_ = new EditorDebugger(
        *this, *ListBox1, *editorActions_,
        [this] {
            return serial::DeviceNameOf(state_.link.portSettings) == serial::kVirtualBoardName;
        },
        [this](bool lent) { menuBarKeys_->lendF10(lent); });
}

// A click while a line is marked for replacing replaces it (editor_actions.h).
void TForm1::Button1Click(QObject* sender) {
    const int tag = sender->property("Tag").toInt();
    if (editorActions_->replaceMarked(tag)) return;
    editorActions_->record([&] {
        editor::ParameterFields fields = ReadFields(parameterFields());
        try {
            editor::CommandClicked(tag, fields, *ListBox1, state_.editor);
        } catch (...) {
            // A label already taken shows in Edit5 even when resolving the list then fails,
            // so the next "Label L" does not define the same label again.
            WriteLabelFields(fields, parameterFields());
            throw;
        }
        WriteLabelFields(fields, parameterFields());
    });
}

void TForm1::ListBox1KeyDown(int key) {
    editorActions_->record([&] { editor::DeleteKeyPressed(*ListBox1, state_.editor, key); });
}

void TForm1::Button61Click() {
    if (!ProgramMayBeDropped()) return;
    editorActions_->record([&] {
        editor::ParameterFields fields = ReadFields(parameterFields());
        editor::NewProgram(*ListBox1, state_.editor, fields);
        WriteLabelFields(fields, parameterFields());
    });
}

}  // namespace app
