// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The messages that the layers below the window raise (messages/message.h: a constant pattern
// with its arguments, the same message the command line prints in English) in the window's
// language, translated where the window shows them: in the error report, the output line's
// tooltip, the lab panel's hint and the recording's line. The pattern is translated in its
// context, and so is each argument that is a message of its own; names, numbers and the
// system's own reasons come through as they are, and so does a text that stays as it is
// written (the message of an error that carries none of ours: "\"0xZZ\" is an invalid
// integer", "File not open").

#include <QString>

#include "messages/message.h"

namespace ui {

QString TranslatedMessage(const messages::Message& message);

}  // namespace ui
