// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the main window shares between its handlers, for as long as it lives. The program
// itself lives in ListBox1.

#include <string>

#include "device/link_state.h"
#include "editor/editing.h"
#include "files/data_file.h"
#include "files/file_choice.h"
#include "lab/last_cycle.h"

namespace app {

struct FormState {
    editor::EditorState editor;  // LabelTable, CodeCounter, NextLabel, CurrentLine
    // PortSettings, BoardName, PortReady, FreshRun, CodeLineCount, CurrentLine, CurrentValue
    device::LinkState link;
    editor::DataTable dataTable{};
    bool stopRequested = false;
    bool windowClosing = false;  // set by FormClose: a running plot ends its waits at once
    lab::LastCycle lastCycle;    // the samples of the last plot cycle, for "Save samples..."
    std::string portName;
    files::RememberedFileNames fileNames;  // ProgramFileName, DataFileName
};

// The caption is this text followed by the board name.
inline constexpr std::string_view kCaptionPrefix = "Quillet 3.1  ";

}  // namespace app
