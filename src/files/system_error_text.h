// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Messages for failed file operations: <what> "<name>": <the system's reason>.

#include <cstddef>
#include <string>
#include <string_view>

namespace files {

std::string FileErrorMessage(std::string_view what, const std::string& name, int error);
// Cannot read "<name>": the file is larger than <largest in MB> MB
std::string FileTooLargeMessage(const std::string& name, std::size_t largest);

}  // namespace files
