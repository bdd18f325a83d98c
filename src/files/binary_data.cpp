// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/binary_data.h"

#include "messages/message.h"

namespace files {
namespace {

// Refuses a file's bytes when a NUL stands anywhere in them, with a message chosen by the kind of
// file the caller wanted. Nothing is changed on the way, so callers run it before they take over
// any content; empty bytes pass.
constexpr messages::Pattern kNoProgramFile =
    KESTRUM_MESSAGE("files", "\"%1\" is no program file (it holds binary data)");
constexpr messages::Pattern kNoDataFile =
    KESTRUM_MESSAGE("files", "\"%1\" is no data file (it holds binary data)");

}  // namespace

bool HoldsBinaryData(std::string_view bytes) {
    return bytes.find('\0') != std::string_view::npos;
}

void RefuseBinaryData(std::string_view bytes, const std::string& path, TextFile kind) {
    if (HoldsBinaryData(bytes))
        throw messages::Error(
            messages::Message(kind == TextFile::Program ? kNoProgramFile : kNoDataFile, {path}));
}

}  // namespace files
