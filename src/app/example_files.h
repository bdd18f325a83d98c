// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The shipped examples (the source tree's examples/, the installed <datadir>/kestrum/examples,
// and the same folder found from the program's own: <bindir>/../share/kestrum/examples for an
// installation moved elsewhere, the examples folder beside kestrum.exe on Windows): a program
// opened from one of them is the learner's to change, but not to save over. Save proposes the
// same name in the user's documents folder instead.

#include <string>
#include <vector>

namespace app {

// The folders the examples are shipped in, as this build knows them (asks the application
// object for the program's folder: call once it exists).
const std::vector<std::string>& ExampleFolders();

// True when `path` names a file in one of `folders` or a folder below it (symbolic links and
// "." or ".." followed), whether or not the file exists.
bool IsInExampleFolder(const std::string& path, const std::vector<std::string>& folders);

// The user's documents folder ($XDG_DOCUMENTS_DIR, else ~/Documents) where it exists, else
// the home folder.
std::string DocumentsFolder();

// The name Save proposes for a file last used under `name`: the same file name in
// `documents` when `name` lies in one of `folders`, else `name` itself.
std::string SaveNameOutsideExamples(const std::string& name,
                                    const std::vector<std::string>& folders,
                                    const std::string& documents);

}  // namespace app
