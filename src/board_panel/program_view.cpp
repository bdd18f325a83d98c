// SPDX-License-Identifier: GPL-3.0-or-later
#include "board_panel/program_view.h"

#include <QFontDatabase>
#include <QString>

#include "board_panel/program_listing.h"

namespace board_panel {

// Lists the stored program and keeps the row of the next instruction selected. A refresh rewrites
// the rows if the program differs from the cached copy, and only then moves the highlight, since
// clearing the list also drops the current row.
ProgramView::ProgramView(QWidget* parent) : QListWidget(parent) {
    setObjectName(QStringLiteral("programView"));
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setSelectionMode(QAbstractItemView::SingleSelection);
    // The highlight follows the board; a click of the learner must not move it.
    setFocusPolicy(Qt::NoFocus);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true);
    setAccessibleName(tr("Board program"));
    setAccessibleDescription(
        tr("The program stored in the board; the line about to run is "
           "selected"));
}

void ProgramView::refresh(const board::BoardSnapshot& snapshot) {
    if (!written_ || snapshot.programLength != length_ || snapshot.program != program_)
        writeLines(snapshot);
    // A next instruction at or past the end has no row; -1 removes the highlight.
    const bool inProgram = snapshot.nextInstruction < length_;
    highlight(inProgram ? snapshot.nextInstruction : -1);
}

void ProgramView::writeLines(const board::BoardSnapshot& snapshot) {
    program_ = snapshot.program;
    // The length is capped at the array's size, so the loop below cannot read past it.
    length_ = std::min(snapshot.programLength, snapshot.program.size());
    written_ = true;
    clear();
    for (std::size_t address = 0; address < length_; ++address)
        addItem(QString::fromStdString(ListingLine(address, program_[address])));
}

void ProgramView::highlight(int line) {
    // Leaving early when the row is unchanged also leaves the learner's own scrolling alone.
    if (line == currentRow()) return;
    setCurrentRow(line);
    if (line >= 0) scrollToItem(item(line), QAbstractItemView::EnsureVisible);
}

}  // namespace board_panel
