// Start-up of the main window: settings, program list, label table, counters and clock;
// then the connection: the port opened, DTR set for the board, the board profile applied,
// the caption, and the port's queue sizes and timeouts.

#include <QSignalBlocker>

#include "app/program_list_box.h"
#include "app/settings_file.h"
#include "app/settings_location.h"
#include "app/t_form1.h"
#include "app/ui/byte_combo_box.h"
#include "app/ui/output_line_edit.h"
#include "app/window_caption.h"
#include "device/download.h"
#include "editor/editing.h"
#include "serial/clock.h"
#include "serial/port.h"

namespace app {

namespace {

// Driver queues of 512 bytes each way, and timeouts from the constant 1200 ms: a board that
// is slow to answer at start-up is still waited for.
constexpr int kStartUpQueueSize = 512;
constexpr int kStartUpTimeoutConstant = 1200;

}  // namespace

void TForm1::FormCreate() {
    // A settings file that does not open leaves both names as they are: empty at start.
    if (const auto settings = ReadSettingsFile(SettingsFilePath())) {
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
    // Nothing is written on success; the steps after it run also when the port did not open.
    state_.link.portReady = false;
    if (serial::PortOpen(state_.link.portSettings) == 0) {
        device::ShowComError(*Edit8);
    } else {
        state_.link.portReady = true;
    }
    serial::PortSetDtr(state_.link.boardName == device::kDtrBoardName);
    Devices();
    SetCaption(*this, kCaptionPrefix, state_.link.boardName);
    serial::PortSetQueueSizes(kStartUpQueueSize);
    serial::PortSetTimeouts(kStartUpTimeoutConstant);
}

}  // namespace app
