// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up of the main window: settings, program list, label table, counters and clock;
// then the connection: the port opened, DTR set for the board, the board profile applied,
// the caption, and the port's queue sizes and timeouts.

#include <QSignalBlocker>
#include <optional>

#include "app/program_list_box.h"
#include "app/settings_file.h"
#include "app/settings_location.h"
#include "app/standard_error_note.h"
#include "app/t_form1.h"
#include "app/ui/byte_combo_box.h"
#include "app/ui/output_line_edit.h"
#include "app/window_caption.h"
#include "device/download.h"
#include "editor/editing.h"
#include "files/input_file.h"
#include "lab/port_boxes.h"
#include "serial/clock.h"

namespace app {

void TForm1::FormCreate() {
    // A settings file that does not open leaves both names as they are: empty at start (the
    // user's first start from the menu has a port and a board of its own). So does a device
    // or a pipe in its place, told on the standard error output.
    std::optional<Settings> settings;
    try {
        settings = ReadStartSettings();
    } catch (const files::NotAFileError& refused) {
        NoteOnStandardError(refused.what());
    }
    if (settings) {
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
    state_.link.portSettings = state_.portName + std::string(lab::kLineSettings);
    // Nothing is written on success; the steps after it run also when the port did not open.
    if (!lab::OpenLinkPort(state_.link)) device::ShowComError(*Edit8);
    Devices();
    SetCaption(*this, kCaptionPrefix, state_.link.boardName);
    lab::SetStartUpLineLimits();
}

}  // namespace app
