// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Label resolution: every label's address from the list, then every jump line rewritten
// with the address of its label.

#include "editor/editing.h"
#include "editor/program_list.h"

namespace editor {

// Raises ConversionError or LabelRangeError at the first line it cannot read.
void LabelKorrektur(ProgramList& list, LabelTable& labelTable);

}  // namespace editor
