// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which file Open and Save act on: the dialog's filter index picks the kind (1 program,
// 2 data), each kind remembers the last name used with it, and a name that ends with the
// other kind's extension is refused.

#include <optional>
#include <string>
#include <string_view>

namespace files {

enum class FileKind { Program, Data };

inline constexpr int kProgramFilterIndex = 1;
inline constexpr int kDataFilterIndex = 2;
inline constexpr std::string_view kOpenDialogFilter = "(*.pbas)|*.pbas|(*.dat)|*.dat";
inline constexpr std::string_view kSaveDialogFilter = "*.pbas|*.pbas|*.dat|*.dat";
inline constexpr std::string_view kProgramExtension = ".pbas";
inline constexpr std::string_view kDataExtension = ".dat";

// ProgramFileName and DataFileName: both start empty.
struct RememberedFileNames {
    std::string program;
    std::string data;
};

struct FileChoice {
    FileKind kind;
    std::string name;
};

// The name Save proposes for the dialog's current filter index: the remembered name of
// that kind, or nothing (the dialog then keeps the name it has).
std::optional<std::string> ProposedSaveName(int filterIndex, const RememberedFileNames& names);

// Call after the user confirmed a dialog (a cancelled dialog ends Open and Save before
// this). Remembers `name` as the name of the filter's kind and gives the file to read or
// write; gives nothing when the filter index is neither 1 nor 2, when the name is empty, or
// when it ends (case-sensitively) with the other kind's extension, which also empties the
// remembered name of that kind.
std::optional<FileChoice> ConfirmFileChoice(int filterIndex, const std::string& name,
                                            RememberedFileNames& names);

}  // namespace files
