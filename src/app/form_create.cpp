// Start-up of the main window: settings, program list, label table, counters, clock and
// caption.

#include <QSignalBlocker>
#include <QString>

#include "app/program_list_box.h"
#include "app/settings_file.h"
#include "app/t_form1.h"
#include "app/ui/byte_combo_box.h"
#include "editor/editing.h"
#include "serial/clock.h"

namespace app {

void TForm1::FormCreate() {
    // A settings file that does not open leaves both names as they are: empty at start.
    if (const auto settings = ReadSettingsFile(kSettingsFileName)) {
        state_.portName = settings->portName;
        state_.link.boardName = settings->boardName;
    }
    {
        // Start-up calls neither box's change handler.
        const QSignalBlocker quietPortBox(ComboBox2);
        const QSignalBlocker quietBoardBox(ComboBox1);
        ComboBox2->setBytes(state_.portName);
        ComboBox1->setBytes(state_.link.boardName);
    }

    editor::ResetProgramList(*ListBox1);
    editor::SeedLabelTable(state_.editor.labelTable);
    state_.editor.codeCounter = 0;
    state_.editor.nextLabel = 0;
    serial::ClockReset();

    state_.link.boardName = ComboBox1->bytes();
    state_.link.portSettings = state_.portName + std::string(kLineSettings);
    const std::string caption = std::string(kCaptionPrefix) + state_.link.boardName;
    setWindowTitle(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
}

}  // namespace app
