// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/file_choice.h"

namespace files {
namespace {

// The remembered name of the filter's kind; null for any other filter index.
template <typename Names>
auto RememberedName(int filterIndex, Names& names) -> decltype(&names.program) {
    // Names deduces as const or non-const, so one lookup serves both the read-only proposal and
    // the confirm step, which writes through the pointer.
    if (filterIndex == kProgramFilterIndex) return &names.program;
    if (filterIndex == kDataFilterIndex) return &names.data;
    return nullptr;
}

// Just the opposite kind's extension is refused, so "a.txt" or a bare "a" is accepted for either
// kind.
std::string_view RefusedExtension(FileKind kind) {
    return kind == FileKind::Program ? kDataExtension : kProgramExtension;
}

}  // namespace

std::optional<std::string> ProposedSaveName(int filterIndex, const RememberedFileNames& names) {
    const std::string* name = RememberedName(filterIndex, names);
    if (name == nullptr || name->empty()) return std::nullopt;
    return *name;
}

std::optional<FileChoice> ConfirmFileChoice(int filterIndex, const std::string& name,
                                            RememberedFileNames& names) {
    std::string* remembered = RememberedName(filterIndex, names);
    if (remembered == nullptr) return std::nullopt;
    const FileKind kind = filterIndex == kProgramFilterIndex ? FileKind::Program : FileKind::Data;
    *remembered = name;
    // The name is already stored here, so a refusal loses the earlier one too: "a.dat" under
    // filter 1 empties the program name, while "a.DAT" passes.
    if (remembered->ends_with(RefusedExtension(kind))) remembered->clear();
    // Covers both an empty name passed in and one cleared just above.
    if (remembered->empty()) return std::nullopt;
    return FileChoice{kind, *remembered};
}

}  // namespace files
