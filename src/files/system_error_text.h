// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Messages for failed file operations: <what> "<name>": <the system's reason>.

#include <cstddef>
#include <string>

#include "messages/message.h"

namespace files {

// What could not be done to a file; %1 is its name, %2 the system's reason.
inline constexpr messages::Pattern kCannotRead = KESTRUM_MESSAGE("files", "Cannot read \"%1\": %2");
inline constexpr messages::Pattern kCannotWrite =
    KESTRUM_MESSAGE("files", "Cannot write \"%1\": %2");

// Cannot read "<name>": <the system's words for `error`> (or Cannot write, as `what` says).
messages::Message FileErrorMessage(const messages::Pattern& what, const std::string& name,
                                   int error);
// Cannot read "<name>": the file is larger than <largest in MB> MB
messages::Message FileTooLargeMessage(const std::string& name, std::size_t largest);

}  // namespace files
