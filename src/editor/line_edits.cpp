// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/line_edits.h"

#include <algorithm>

#include "editor/command_table.h"
#include "editor/label_resolution.h"

namespace editor {
namespace {

// Edits whole lines of the program list, given by their indices. The indices of chosen lines first
// pass ProgramLinesAmong or IsProgramLine, which keep out the markers at both ends; moving and
// cutting rely on the sorted result without duplicates. Moves, cuts and replacements then finish
// in Resolved, while pasting resolves labels after each line through ZeileEinfuegen. The list and
// the EditorState are changed together, and nothing is kept here between calls.
constexpr std::string_view kLineEnd = "\r\n";

// With 5 lines in the list, indices 1 to 3 pass; 0 and 4 are the markers.
bool IsProgramLine(const ProgramList& list, int index) {
    return index > 0 && index + 1 < list.count();
}

bool IsCodeRow(int row) {
    return row >= 0 && row < kCommandCount && row != kLabelRow && row != kRemarkRow;
}

void Resolved(ProgramList& list, EditorState& state) {
    // Set first, because the list has already changed and label resolution can throw.
    state.programChanged = true;
    LabelKorrektur(list, state.labelTable);
}

// Removes the lines from the bottom up, so that the indices hold.
void RemoveLines(ProgramList& list, const std::vector<int>& lines) {
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        list.remove(*it);
}

// Brings the list into `order` (the lines' present indices, in the order wanted) by moving
// one line at a time, so that what the list keeps with each line goes with it.
void Arrange(ProgramList& list, const std::vector<int>& order) {
    std::vector<int> current(order.size());
    for (std::size_t i = 0; i < current.size(); ++i)
        current[i] = static_cast<int>(i);
    for (std::size_t i = 0; i < order.size(); ++i) {
        const auto found =
            std::find(current.begin() + static_cast<std::ptrdiff_t>(i), current.end(), order[i]);
        const auto from = static_cast<int>(found - current.begin());
        if (from == static_cast<int>(i)) continue;
        list.move(from, static_cast<int>(i));
        // Repeats the list's move in `current`, so that later searches find the lines where they
        // now are.
        std::rotate(current.begin() + static_cast<std::ptrdiff_t>(i), found, found + 1);
    }
}

}  // namespace

std::vector<int> ProgramLinesAmong(const ProgramList& list, std::vector<int> chosen) {
    std::erase_if(chosen, [&list](int index) { return !IsProgramLine(list, index); });
    // Sorted before unique, which drops only neighbouring duplicates.
    std::sort(chosen.begin(), chosen.end());
    chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
    return chosen;
}

std::vector<int> MoveLines(ProgramList& list, EditorState& state, const std::vector<int>& chosen,
                           int step) {
    const std::vector<int> lines = ProgramLinesAmong(list, chosen);
    if (lines.empty() || (step != -1 && step != 1)) return {};
    // The indices are sorted, so checking the first and the last covers those between.
    if (!IsProgramLine(list, lines.front() + step) || !IsProgramLine(list, lines.back() + step))
        return {};
    std::vector<int> moved;
    // Each chosen line swaps with its neighbour, the one nearest the way it goes first.
    auto swapWithNeighbour = [&](int index) {
        list.move(index, index + step);
        moved.push_back(index + step);
    };
    if (step < 0) {
        std::for_each(lines.begin(), lines.end(), swapWithNeighbour);
    } else {
        std::for_each(lines.rbegin(), lines.rend(), swapWithNeighbour);
        // Gathered from the bottom up, so turned round to give list order.
        std::reverse(moved.begin(), moved.end());
    }
    Resolved(list, state);
    return moved;
}

std::vector<int> MoveLinesTo(ProgramList& list, EditorState& state, const std::vector<int>& chosen,
                             int before) {
    const std::vector<int> lines = ProgramLinesAmong(list, chosen);
    if (lines.empty() || before < 1 || before >= list.count()) return {};
    const int above = static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [before](int index) { return index < before; }));
    const int to = before - above;
    std::vector<int> order;
    for (int i = 0; i < list.count(); ++i) {
        if (!std::binary_search(lines.begin(), lines.end(), i)) order.push_back(i);
    }
    order.insert(order.begin() + to, lines.begin(), lines.end());
    std::vector<int> placed(lines.size());
    for (std::size_t k = 0; k < placed.size(); ++k)
        placed[k] = to + static_cast<int>(k);
    if (placed == lines) return {};  // dropped where they are
    Arrange(list, order);
    Resolved(list, state);
    return placed;
}

std::string CopiedText(const ProgramList& list, const std::vector<int>& chosen) {
    std::string text;
    for (int index : ProgramLinesAmong(list, chosen)) {
        text += list.line(index);
        text += kLineEnd;
    }
    return text;
}

bool CutLines(ProgramList& list, EditorState& state, const std::vector<int>& chosen) {
    const std::vector<int> lines = ProgramLinesAmong(list, chosen);
    if (lines.empty()) return false;
    RemoveLines(list, lines);
    // After the removal this index holds the first line left below the cut, at the latest the end
    // marker.
    list.select(lines.front());
    Resolved(list, state);
    return true;
}

int PasteLines(ProgramList& list, EditorState& state, const std::vector<LineReading>& lines) {
    const int selected = list.selected();
    if (selected <= 0 || selected >= list.count()) return 0;
    int inserted = 0;
    for (const LineReading& reading : lines) {
        // Composed inside the loop because each insertion resolves labels, so a jump sees the
        // addresses as the lines before it left them.
        state.currentLine = ComposeReadLine(reading, state.labelTable);
        ZeileEinfuegen(list, state.currentLine, state);
        // ZeileEinfuegen counts every line; this takes the count back for label and remark lines.
        if (!IsCodeRow(reading.row)) --state.codeCounter;
        ++inserted;
    }
    return inserted;
}

bool ReplaceLine(ProgramList& list, EditorState& state, int index, int tag,
                 const ParameterFields& fields) {
    if (!IsProgramLine(list, index) || !IsCodeRow(tag)) return false;
    // Composing can throw on a bad number or label, so it comes before the list and CodeCounter
    // are touched.
    state.currentLine = ComposedCodeLine(tag, fields, state.labelTable);
    list.replace(index, state.currentLine);
    ++state.codeCounter;
    Resolved(list, state);
    return true;
}

LineReading ReadCodeLineAt(const ProgramList& list, int index) {
    if (!IsProgramLine(list, index)) {
        LineReading marker;
        marker.problem = LineProblem::Marker;
        return marker;
    }
    LineReading reading = ReadProgramLine(list.line(index));
    if (reading.read() && !IsCodeRow(reading.row)) {
        reading = {};
        reading.problem = LineProblem::NoProgramLine;
    }
    return reading;
}

}  // namespace editor
