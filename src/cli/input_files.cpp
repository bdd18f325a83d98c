// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/input_files.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string_view>

#include "cli/cli_error.h"
#include "device/download.h"
#include "editor/editing.h"
#include "editor/label_resolution.h"
#include "editor/number_notation.h"
#include "files/binary_data.h"
#include "files/program_file.h"
#include "files/read_file.h"
#include "files/text_lines.h"

namespace cli {
namespace {

// Reads program and data files before a command touches the board, and raises CliError with
// kExitFileFailed for a file it cannot use. Both readers get the whole file from ReadTextFile and
// parse those bytes. When parsing fails, the file is gone over again to name the line at fault: a
// program by halving its list of lines, a data file by parsing line after line.
[[noreturn]] void FailFile(const std::string& message) {
    throw CliError(kExitFileFailed, message);
}

std::string LineText(const std::string& path, int line) {
    return path + ", line " + std::to_string(line);
}

// The whole file, refused when it does not open, is too large or holds a NUL.
std::string ReadTextFile(const std::string& path, files::TextFile kind) {
    // Cleared so that an error number left by an earlier call is not given as the reason; zero
    // after a failed read selects the "no regular file" text.
    errno = 0;
    std::optional<std::string> bytes;
    try {
        bytes = files::ReadFileBytes(path);
    } catch (const std::runtime_error& error) {
        FailFile(error.what());
    }
    if (!bytes) {
        // Copied first, as building the message may change errno.
        const int error = errno;
        FailFile("cannot open \"" + path +
                 "\": " + (error != 0 ? std::strerror(error) : "it is no regular file"));
    }
    try {
        files::RefuseBinaryData(*bytes, path, kind);
    } catch (const std::runtime_error& error) {
        FailFile(error.what());
    }
    return *bytes;
}

// The file line (from 1) of program line `index` of the list (from 1): the lines of one
// byte or none are no program lines.
int FileLineOfProgramLine(std::string_view bytes, int index) {
    int fileLine = 0;
    int programLine = 0;
    int found = 0;
    files::ForEachTextLine(bytes, [&](std::string_view line) {
        ++fileLine;
        // With lines of 5, 0 and 7 bytes and index 2, the empty line raises only fileLine, so the
        // result is 3. Once found is set, the later lines change nothing in it; 0 means there is
        // no such program line.
        if (found == 0 && line.size() > 1 && ++programLine == index) found = fileLine;
    });
    return found;
}

// Whether the first `count` program lines resolve and have readable words. Resolution goes
// over every line, so once a prefix fails every longer one fails too.
bool PrefixReads(const std::vector<std::string>& lines, std::size_t count) {
    std::vector<std::string> prefix{std::string(editor::kStartMarker)};
    prefix.insert(prefix.end(), lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(count));
    prefix.emplace_back(editor::kEndMarker);
    editor::VectorProgramList list(prefix);
    editor::LabelTable table{};
    editor::SeedLabelTable(table);
    try {
        // Both steps tell a bad line by throwing; the words themselves are dropped.
        editor::LabelKorrektur(list, table);
        for (int i = 1; i + 1 < list.count(); ++i)
            device::InstructionWord(list.line(i));
    } catch (const std::runtime_error&) {
        return false;
    }
    return true;
}

// The program line (from 1) whose reading fails first, found by halving.
int FirstUnreadableProgramLine(const std::vector<std::string>& lines) {
    std::size_t good = 0;
    std::size_t bad = lines.size();
    while (bad - good > 1) {
        const std::size_t middle = good + (bad - good) / 2;
        (PrefixReads(lines, middle) ? good : bad) = middle;
    }
    return static_cast<int>(bad);
}

[[noreturn]] void FailProgramLine(const std::string& path, std::string_view bytes,
                                  const editor::VectorProgramList& loaded, const std::string& why) {
    const std::vector<std::string> lines = files::ProgramFileLines(loaded);
    const int index = FirstUnreadableProgramLine(lines);
    FailFile(LineText(path, FileLineOfProgramLine(bytes, index)) + ": " + why);
}

}  // namespace

editor::VectorProgramList ReadProgram(const std::string& path) {
    const std::string bytes = ReadTextFile(path, files::TextFile::Program);
    // Declared outside the try block, since the handler needs the lines loaded so far to find the
    // failing one.
    editor::VectorProgramList list;
    editor::EditorState state;
    editor::SeedLabelTable(state.labelTable);
    try {
        files::LoadProgramText(bytes, list, state);
        // A trial run over the lines between the two markers: an unreadable instruction is refused
        // here, before run or eeprom sends anything.
        for (int i = 1; i + 1 < list.count(); ++i)
            device::InstructionWord(list.line(i));
    } catch (const std::runtime_error& error) {
        FailProgramLine(path, bytes, list, error.what());
    }
    return list;
}

editor::DataTable ReadDataTable(const std::string& path) {
    const std::string bytes = ReadTextFile(path, files::TextFile::Data);
    editor::DataTable table{};
    try {
        files::LoadDataText(bytes, table);
    } catch (const editor::ConversionError& error) {
        int line = 0;
        int failing = 0;
        files::ForEachTextLine(bytes, [&](std::string_view text) {
            ++line;
            // Leaves only this call, not the walk over the file, so the first failing line is
            // kept.
            if (failing != 0) return;
            try {
                editor::ParseNumber(text);
            } catch (const editor::ConversionError&) {
                failing = line;
            }
        });
        FailFile(LineText(path, failing) + ": " + error.what());
    }
    return table;
}

}  // namespace cli
