// SPDX-License-Identifier: GPL-3.0-or-later
// Loading a program file (reading, inserting, label resolution) and resolving a program
// list should cost the same per line at any size. Prints the time per line at a small and
// a ten times larger size and their ratio: about 1 means linear. At 100,000 lines the lines
// outgrow the processor's cache, and even reading them costs more per line by an amount
// that depends on where the heap put them; so a baseline, one pass that copies and reads
// every line of the same lists, is timed at both sizes too, and the ratio of the two ratios
// shows the work's own growth. Small and large runs alternate, and the fastest run of each
// counts, so that other load on the machine falls on both alike.

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "editor/editing.h"
#include "editor/label_resolution.h"
#include "editor/program_list.h"
#include "files/program_file.h"
#include "files/read_file.h"
#include "files/safe_write.h"
#include "files/text_lines.h"

namespace {

constexpr int kRounds = 9;

// A program as the editor writes it: code lines, a label every 16 lines, jumps to labels
// before and after them, and remarks.
std::vector<std::string> SampleProgram(int lineCount) {
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(lineCount));
    for (int i = 0; i < lineCount; ++i) {
        const int label = (i / 16) % 240;
        switch (i % 16) {
            case 0:
                lines.push_back("              L" + std::to_string(label) + ":");
                break;
            case 5:
                lines.push_back("0x2000  Goto L" + std::to_string((label + 1) % 240) + ":");
                break;
            case 9:
                lines.push_back("0x2200  If A=B Goto L" + std::to_string(label) + ":");
                break;
            case 12:
                lines.push_back("              Rem loop " + std::to_string(i));
                break;
            default:
                lines.push_back("0x19E8  Delay ms = 1000");
        }
    }
    return lines;
}

double Seconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Reads every byte of every line, so that no copy can be left out.
void ReadEveryLine(const editor::ProgramList& list) {
    unsigned sum = 0;
    for (int i = 0; i < list.count(); ++i) {
        for (const char c : list.line(i))
            sum += static_cast<unsigned char>(c);
    }
    if (sum == 0) std::puts("empty list");
}

// One size of a measurement: the work to time and the list it works on.
struct Case {
    int lineCount;
    std::function<void()> work;
    const editor::ProgramList* list;
    double workSeconds = 1e30;
    double baselineSeconds = 1e30;
};

void TimeAlternately(Case& small, Case& large) {
    for (int round = 0; round < kRounds; ++round) {
        for (Case* c : {&small, &large}) {
            c->workSeconds = std::min(c->workSeconds, Seconds(c->work));
            c->baselineSeconds =
                std::min(c->baselineSeconds, Seconds([c] { ReadEveryLine(*c->list); }));
        }
    }
}

void Report(const char* what, const Case& small, const Case& large) {
    const auto perLine = [](double seconds, int lines) { return seconds / lines * 1e9; };
    const double work[] = {perLine(small.workSeconds, small.lineCount),
                           perLine(large.workSeconds, large.lineCount)};
    const double base[] = {perLine(small.baselineSeconds, small.lineCount),
                           perLine(large.baselineSeconds, large.lineCount)};
    std::printf("%-18s %6d lines: %6.1f ns/line  %6d lines: %6.1f ns/line  ratio %.2f\n", what,
                small.lineCount, work[0], large.lineCount, work[1], work[1] / work[0]);
    std::printf("%-18s %6d lines: %6.1f ns/line  %6d lines: %6.1f ns/line  ratio %.2f\n",
                "  baseline (read)", small.lineCount, base[0], large.lineCount, base[1],
                base[1] / base[0]);
    std::printf("%-18s ratio / baseline ratio: %.2f\n\n", "",
                (work[1] / work[0]) / (base[1] / base[0]));
}

// The largest file loaded must stay well inside the size that program files may have.
void ReportFileSize(const std::string& path, int lineCount) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return;
    const double share = static_cast<double>(info.st_size) / files::kLargestReadableFile;
    std::printf("program file of %d lines: %lld bytes, %.0f %% of the largest readable file\n\n",
                lineCount, static_cast<long long>(info.st_size), share * 100);
}

struct Loaded {
    std::string path;
    editor::VectorProgramList list;
    editor::EditorState state;
};

void CompareLoads(const std::string& folder, int small, int large) {
    Loaded files[2];
    int sizes[2] = {small, large};
    for (int i = 0; i < 2; ++i) {
        files[i].path = folder + "/bench-" + std::to_string(sizes[i]) + ".pbas";
        files::WriteFileSafely(files[i].path, files::JoinTextLines(SampleProgram(sizes[i])));
        editor::SeedLabelTable(files[i].state.labelTable);
    }
    ReportFileSize(files[1].path, large);
    const auto load = [](Loaded& f) { files::LoadProgramFile(f.path, f.list, f.state); };
    Case smallCase{small, [&] { load(files[0]); }, &files[0].list};
    Case largeCase{large, [&] { load(files[1]); }, &files[1].list};
    TimeAlternately(smallCase, largeCase);
    for (const Loaded& f : files)
        ::unlink(f.path.c_str());
    Report("load program file", smallCase, largeCase);
}

editor::VectorProgramList ProgramList(int lineCount) {
    std::vector<std::string> lines = SampleProgram(lineCount);
    lines.insert(lines.begin(), std::string(editor::kStartMarker));
    lines.emplace_back(editor::kEndMarker);
    const int last = static_cast<int>(lines.size()) - 1;
    return editor::VectorProgramList(std::move(lines), last);
}

void CompareResolutions(int small, int large) {
    editor::VectorProgramList lists[2] = {ProgramList(small), ProgramList(large)};
    editor::LabelTable table{};
    editor::SeedLabelTable(table);
    Case smallCase{small, [&] { editor::LabelKorrektur(lists[0], table); }, &lists[0]};
    Case largeCase{large, [&] { editor::LabelKorrektur(lists[1], table); }, &lists[1]};
    TimeAlternately(smallCase, largeCase);
    Report("resolve labels", smallCase, largeCase);
}

}  // namespace

int main() {
    char folder[] = "/tmp/kestrum-bench-XXXXXX";
    if (::mkdtemp(folder) == nullptr) return 1;
    CompareLoads(folder, 10000, 100000);
    ::rmdir(folder);
    CompareResolutions(1000, 10000);
    CompareResolutions(10000, 100000);
    return 0;
}
