// Open and Save: the file dialog's filter picks a program file or a data file. A cancelled
// dialog ends the operation with nothing read, written or remembered.

#include "app/program_list_box.h"
#include "app/t_form1.h"
#include "files/file_actions.h"
#include "files/file_choice.h"

namespace app {

void TForm1::Button59Click() {
    OpenDialog1.filter = std::string(files::kOpenDialogFilter);
    if (!OpenDialog1.Execute()) return;
    const auto choice =
        files::ConfirmFileChoice(OpenDialog1.filterIndex, OpenDialog1.fileName, state_.fileNames);
    if (choice) files::OpenChosenFile(*choice, *ListBox1, state_.editor, state_.dataTable);
}

void TForm1::Button60Click() {
    SaveDialog1.filter = std::string(files::kSaveDialogFilter);
    if (const auto proposed = files::ProposedSaveName(SaveDialog1.filterIndex, state_.fileNames)) {
        SaveDialog1.fileName = *proposed;
    }
    if (!SaveDialog1.Execute()) return;
    const auto choice =
        files::ConfirmFileChoice(SaveDialog1.filterIndex, SaveDialog1.fileName, state_.fileNames);
    if (choice) files::SaveChosenFile(*choice, *ListBox1, state_.dataTable);
}

}  // namespace app
