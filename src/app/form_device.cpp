// SPDX-License-Identifier: GPL-3.0-or-later
// Download, run control and the output terminal: Run, EEPROM, Stop, Go, Timer1 and the
// input field Edit9.

#include <QLineEdit>
#include <QTimer>

#include "app/editor_debugger.h"
#include "app/program_list_box.h"
#include "app/t_form1.h"
#include "app/ui/output_line_edit.h"
#include "device/download.h"
#include "device/output_terminal.h"

namespace app {

// On the virtual board the breakpoints go first, for a board that was plugged in anew.
void TForm1::Button62Click() {
    editorDebugger_->sendBreakpoints();
    if (device::RunDownload(device::DownloadKind::Run, *ListBox1, state_.link, *Edit8)) {
        Timer1->start();
    }
}

void TForm1::Button63Click() {
    if (device::RunDownload(device::DownloadKind::Eeprom, *ListBox1, state_.link, *Edit8)) {
        Timer1->start();
    }
}

void TForm1::Button64Click() {
    device::StopProgram();
}

void TForm1::Button65Click() {
    if (device::GoProgram()) Timer1->start();
}

void TForm1::Timer1Timer() {
    device::OutputTick(state_.link, *Edit8);
}

void TForm1::Edit9KeyDown(int key) {
    device::InputKeyDown(key, Edit9->text().toStdString());
}

// The board gets the number the UTF-8 text stands for (Edit9KeyDown); the output line holds
// one byte per character, so the copy goes in as such bytes and shows as typed.
void TForm1::Edit9Change() {
    device::InputChanged(ui::TypedTextToOutputBytes(Edit9->text()), *Edit8);
}

}  // namespace app
