// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/edit_history.h"

#include <algorithm>
#include <utility>

namespace editor {
namespace {

// Keeps undo and redo as whole snapshots of the program lines, selection, label table, counters
// and two label fields. Snapshots from before and after a change go to recordChange; undo and redo
// trade the current snapshot for a stored one, which RestoreSnapshot writes back. Each step also
// carries the number of its state, so a state reached again gets its old number back.
constexpr std::size_t kLabelField = 4;  // Edit5
constexpr std::size_t kJumpField = 5;   // Edit6

std::vector<std::string> AllLines(const ProgramList& list) {
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(list.count()));
    for (int i = 0; i < list.count(); ++i)
        lines.push_back(list.line(i));
    return lines;
}

// How many lines at the start, and then at the end, the list and `wanted` share.
std::pair<int, int> SharedEnds(const ProgramList& list, const std::vector<std::string>& wanted) {
    const int have = list.count();
    const int want = static_cast<int>(wanted.size());
    int front = 0;
    while (front < have && front < want && list.line(front) == wanted[front])
        ++front;
    int back = 0;
    // Stops at the lines the front has claimed, so that repeated lines are not counted twice: from
    // "a", "a" to "a" the front is 1 and the back 0.
    while (back < have - front && back < want - front &&
           list.line(have - 1 - back) == wanted[static_cast<std::size_t>(want - 1 - back)])
        ++back;
    return {front, back};
}

// Touches only the middle that differs. From a, b, c, d to a, x, d one line is shared at each end:
// b is replaced by x, then c is removed.
void RestoreLines(const std::vector<std::string>& wanted, ProgramList& list) {
    const auto [front, back] = SharedEnds(list, wanted);
    const int keptEnd = list.count() - back;
    const int wantedEnd = static_cast<int>(wanted.size()) - back;
    // Lines that are there in both, one for one, are written over in place.
    int i = front;
    for (; i < keptEnd && i < wantedEnd; ++i)
        list.replace(i, wanted[static_cast<std::size_t>(i)]);
    // The index stays put because the next line moves up into it.
    for (int extra = keptEnd - i; extra > 0; --extra)
        list.remove(i);
    for (; i < wantedEnd; ++i)
        list.insert(i, wanted[static_cast<std::size_t>(i)]);
}

}  // namespace

EditorSnapshot TakeSnapshot(const ProgramList& list, const EditorState& state,
                            const ParameterFields& fields) {
    EditorSnapshot snapshot;
    snapshot.lines = AllLines(list);
    snapshot.selected = list.selected();
    snapshot.labelTable = state.labelTable;
    snapshot.codeCounter = state.codeCounter;
    snapshot.nextLabel = state.nextLabel;
    snapshot.labelFields = {fields[kLabelField], fields[kJumpField]};
    return snapshot;
}

void RestoreSnapshot(const EditorSnapshot& snapshot, ProgramList& list, EditorState& state,
                     ParameterFields& fields) {
    RestoreLines(snapshot.lines, list);
    // Follows the lines, because the index belongs to the restored list.
    list.select(snapshot.selected);
    state.labelTable = snapshot.labelTable;
    state.codeCounter = snapshot.codeCounter;
    state.nextLabel = snapshot.nextLabel;
    fields[kLabelField] = snapshot.labelFields[0];
    fields[kJumpField] = snapshot.labelFields[1];
}

void EditHistory::recordChange(EditorSnapshot before, const EditorSnapshot& after) {
    // Only the lines decide: a change of selection or fields alone makes no step and keeps the
    // redo steps.
    if (before.lines == after.lines) return;
    undo_.push_back({std::move(before), currentState_});
    if (undo_.size() > kDepth) undo_.pop_front();
    redo_.clear();
    // Numbers are not reused: after an edit from 4 to 5 and an undo back to 4, the next edit gets
    // 6.
    currentState_ = nextState_++;
}

// Undo and redo are the same exchange with the two stacks swapped. When `from` is empty, nothing
// changes and the state number stays.
std::optional<EditorSnapshot> EditHistory::move(std::deque<Step>& from, std::deque<Step>& to,
                                                EditorSnapshot current, std::uint64_t& state) {
    if (from.empty()) return std::nullopt;
    Step step = std::move(from.back());
    from.pop_back();
    to.push_back({std::move(current), state});
    state = step.state;
    // Without the move, returning a member would copy all the lines.
    return std::move(step.snapshot);
}

std::optional<EditorSnapshot> EditHistory::undo(EditorSnapshot current) {
    return move(undo_, redo_, std::move(current), currentState_);
}

std::optional<EditorSnapshot> EditHistory::redo(EditorSnapshot current) {
    return move(redo_, undo_, std::move(current), currentState_);
}

void EditHistory::clear() {
    undo_.clear();
    redo_.clear();
}

}  // namespace editor
