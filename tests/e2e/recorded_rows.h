// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the recording tests read back: a file's bytes, and the complete rows of a recording of
// one trace, taken from a board whose answers count, so that each row tells which answer it
// holds.

#include <cstddef>
#include <string>
#include <vector>

namespace testing_e2e {

std::string FileText(const std::string& path);

// The board's n-th answer to a request: n modulo 256, with its CR.
std::string CountingAnswer(std::size_t n);

// One row of a recording as the file holds it: its mode, index and first value.
struct FileRow {
    std::string mode;
    int index = 0;
    int value = 0;
};

// The complete rows of a recording of one trace (a line without its CR LF is no row).
std::vector<FileRow> FileRows(const std::string& text);

}  // namespace testing_e2e
