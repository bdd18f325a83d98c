// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the process starts with, made alike on every system: the arguments as UTF-8 texts
// (Windows hands a program its arguments in the user's code page, where a file name may
// not fit; they are taken from the wide command line there), and standard output and error
// that pass every byte as written (Windows would turn each LF into CR LF, so a CSV row's
// CR LF would end in two CRs).

#include <string>
#include <vector>

namespace cli {

std::vector<std::string> Utf8Arguments(int argc, char** argv);
void KeepOutputBytesAsWritten();

}  // namespace cli
