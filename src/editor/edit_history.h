// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and redo for the program list. Each change of the list is kept as the editor's state
// before it: the lines, the selected line, the label table, CodeCounter, NextLabel and the
// two label fields Edit5 and Edit6, which composing a label writes. Undo puts that state
// back exactly as it was (it was resolved when it was made, so no resolution runs again);
// redo puts back the state the undo left. The history knows the states that lose nothing
// when dropped (the one last saved, and those opened or made new since), so "Save changes?"
// is asked only away from them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "editor/editing.h"
#include "editor/program_list.h"

namespace editor {

struct EditorSnapshot {
    std::vector<std::string> lines;  // markers included
    int selected = -1;
    LabelTable labelTable{};
    int codeCounter = 0;
    int nextLabel = 0;
    std::array<std::string, 2> labelFields;  // Edit5, Edit6

    bool operator==(const EditorSnapshot&) const = default;
};

EditorSnapshot TakeSnapshot(const ProgramList& list, const EditorState& state,
                            const ParameterFields& fields);

// Puts `snapshot` back. Lines that are the same at the start and at the end of the list stay
// where they are (whatever the list keeps with them, such as a breakpoint, stays too); only
// the lines between are removed and inserted.
void RestoreSnapshot(const EditorSnapshot& snapshot, ProgramList& list, EditorState& state,
                     ParameterFields& fields);

class EditHistory {
  public:
    // The oldest steps are forgotten beyond this many.
    static constexpr std::size_t kDepth = 500;

    // A change made `before` into `after`: a step when the lines differ (a click that inserts
    // nothing is none). Anything undone before can then no longer be redone.
    void recordChange(EditorSnapshot before, const EditorSnapshot& after);
    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    // The state to put back for an undo (or a redo) of the step before (after) `current`;
    // nothing when there is none.
    std::optional<EditorSnapshot> undo(EditorSnapshot current);
    std::optional<EditorSnapshot> redo(EditorSnapshot current);

    // The state now is the one saved: of the states before, none counts as unchanged now.
    void markSaved() { unchanged_ = {currentState_}; }
    // The state now loses nothing when dropped (a program opened, or a new one).
    void markUnchanged() { unchanged_.insert(currentState_); }
    bool atSavedState() const { return unchanged_.contains(currentState_); }
    // Forgets every step (the saved state stays known).
    void clear();

  private:
    struct Step {
        EditorSnapshot snapshot;
        std::uint64_t state;  // which state of the program the snapshot is
    };
    static std::optional<EditorSnapshot> move(std::deque<Step>& from, std::deque<Step>& to,
                                              EditorSnapshot current, std::uint64_t& state);

    std::deque<Step> undo_;
    std::deque<Step> redo_;
    std::uint64_t currentState_ = 0;
    std::set<std::uint64_t> unchanged_ = {0};
    std::uint64_t nextState_ = 1;
};

}  // namespace editor
