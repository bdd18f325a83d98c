// SPDX-License-Identifier: GPL-3.0-or-later
// Open and Save: the file dialog's filter picks a program file or a data file. A cancelled
// dialog ends the operation with nothing read, written or remembered. Save proposes the last
// name of the kind, in the user's documents folder for a file opened from the examples. Before a
// changed program is dropped (New, Open, closing), the user is asked whether to save it first.

#include <QtGlobal>

#include "app/editor_actions.h"
#include "app/example_files.h"
#include "app/listing_export.h"
#include "app/program_list_box.h"
#include "app/t_form1.h"
#include "app/ui/save_question.h"
#include "files/file_actions.h"
#include "files/file_choice.h"

namespace app {

namespace {

constexpr const char* kSaveChangesQuestion =
    QT_TRANSLATE_NOOP("app::TForm1", "Save changes to the program?");

}  // namespace

// The listing names the board of the board box and the program's last file.
void TForm1::createListingExport() {
    listingExport_ = new ListingExport(
        *this, *ListBox1,
        {[this] { return state_.link.boardName; }, [this] { return state_.fileNames.program; }});
    editorActions_->addMenuEntries({listingExport_->action()});
}

bool TForm1::ProgramMayBeDropped() {
    if (!state_.editor.programChanged) return true;
    const ui::SaveAnswer answer = ui::AskToSave(tr(kSaveChangesQuestion).toStdString());
    // An unattended close (a stop signal, the window destroyed) came while the question was
    // open: the window has closed, nothing more is asked or done.
    if (state_.windowClosing) return false;
    switch (answer) {
        case ui::SaveAnswer::Discard:
            return true;
        case ui::SaveAnswer::Cancel:
            return false;
        case ui::SaveAnswer::Save:
            break;
    }
    // The program is what is at stake: the dialog offers the program filter first. A Save
    // that is cancelled, fails or writes the data table instead leaves the program changed.
    SaveDialog1.filterIndex = files::kProgramFilterIndex;
    Button60Click();
    return !state_.editor.programChanged;
}

void TForm1::Button59Click() {
    if (!ProgramMayBeDropped()) return;
    OpenDialog1.filter = std::string(files::kOpenDialogFilter);
    if (!OpenDialog1.Execute()) return;
    const auto choice =
        files::ConfirmFileChoice(OpenDialog1.filterIndex, OpenDialog1.fileName, state_.fileNames);
    if (!choice) return;
    editorActions_->record(
        [&] { files::OpenChosenFile(*choice, *ListBox1, state_.editor, state_.dataTable); });
}

void TForm1::OpenProgramFile(const std::string& path) {
    const auto choice =
        files::ConfirmFileChoice(files::kProgramFilterIndex, path, state_.fileNames);
    if (choice) files::OpenChosenFile(*choice, *ListBox1, state_.editor, state_.dataTable);
}

void TForm1::Button60Click() {
    SaveDialog1.filter = std::string(files::kSaveDialogFilter);
    if (const auto proposed = files::ProposedSaveName(SaveDialog1.filterIndex, state_.fileNames)) {
        // A shipped example is not saved over: its name goes to the user's documents.
        SaveDialog1.fileName =
            SaveNameOutsideExamples(*proposed, exampleFolders_, DocumentsFolder());
    }
    if (!SaveDialog1.Execute()) return;
    const auto choice =
        files::ConfirmFileChoice(SaveDialog1.filterIndex, SaveDialog1.fileName, state_.fileNames);
    if (!choice) return;
    files::SaveChosenFile(*choice, *ListBox1, state_.dataTable);
    if (choice->kind != files::FileKind::Program) return;
    state_.editor.programChanged = false;
    editorActions_->programSaved();
}

}  // namespace app
