// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/line_edits.h"

#include <algorithm>

#include "editor/command_table.h"
#include "editor/label_resolution.h"

namespace editor {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

bool IsProgramLine(const ProgramList& list, int index) {
    return index > 0 && index + 1 < list.count();
}

bool IsCodeRow(int row) {
    return row >= 0 && row < kCommandCount && row != kLabelRow && row != kRemarkRow;
}

void Resolved(ProgramList& list, EditorState& state) {
    state.programChanged = true;
    LabelKorrektur(list, state.labelTable);
}

// Takes the lines out (from the bottom up, so the indices hold) and gives their texts.
std::vector<std::string> TakeOut(ProgramList& list, const std::vector<int>& lines) {
    std::vector<std::string> texts;
    for (int index : lines)
        texts.push_back(list.line(index));
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        list.remove(*it);
    return texts;
}

std::vector<int> PutIn(ProgramList& list, const std::vector<std::string>& texts, int at) {
    std::vector<int> placed;
    for (const std::string& text : texts) {
        list.insert(at, text);
        placed.push_back(at++);
    }
    return placed;
}

}  // namespace

std::vector<int> ProgramLinesAmong(const ProgramList& list, std::vector<int> chosen) {
    std::erase_if(chosen, [&list](int index) { return !IsProgramLine(list, index); });
    std::sort(chosen.begin(), chosen.end());
    chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
    return chosen;
}

std::vector<int> MoveLines(ProgramList& list, EditorState& state, const std::vector<int>& chosen,
                           int step) {
    const std::vector<int> lines = ProgramLinesAmong(list, chosen);
    if (lines.empty() || (step != -1 && step != 1)) return {};
    if (!IsProgramLine(list, lines.front() + step) || !IsProgramLine(list, lines.back() + step))
        return {};
    std::vector<int> moved;
    // Each chosen line swaps with its neighbour, the one nearest the way it goes first.
    auto swapWithNeighbour = [&](int index) {
        const std::string text = list.line(index);
        list.remove(index);
        list.insert(index + step, text);
        moved.push_back(index + step);
    };
    if (step < 0) {
        std::for_each(lines.begin(), lines.end(), swapWithNeighbour);
    } else {
        std::for_each(lines.rbegin(), lines.rend(), swapWithNeighbour);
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
    const std::vector<std::string> texts = TakeOut(list, lines);
    const std::vector<int> placed = PutIn(list, texts, before - above);
    if (placed == lines) return {};  // dropped where they were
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
    TakeOut(list, lines);
    list.select(lines.front());
    Resolved(list, state);
    return true;
}

int PasteLines(ProgramList& list, EditorState& state, const std::vector<LineReading>& lines) {
    const int selected = list.selected();
    if (selected <= 0 || selected >= list.count()) return 0;
    int inserted = 0;
    for (const LineReading& reading : lines) {
        state.currentLine = ComposeReadLine(reading, state.labelTable);
        ZeileEinfuegen(list, state.currentLine, state);
        if (!IsCodeRow(reading.row)) --state.codeCounter;
        ++inserted;
    }
    return inserted;
}

bool ReplaceLine(ProgramList& list, EditorState& state, int index, int tag,
                 const ParameterFields& fields) {
    if (!IsProgramLine(list, index) || !IsCodeRow(tag)) return false;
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
