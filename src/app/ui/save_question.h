// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The question asked before unsaved work would be dropped, with the answers Save, Discard and
// Cancel. It is a modal message box in the application; tests answer it themselves.

#include <functional>
#include <string>

namespace ui {

enum class SaveAnswer { Save, Discard, Cancel };

using SaveQuestion = std::function<SaveAnswer(const std::string& question)>;

// Replaces the message box (tests script the answers); an empty question restores it.
void SetSaveQuestion(SaveQuestion question);

// Asks `question` through the current SaveQuestion. Closing the message box without a
// choice (Escape, the title bar's close button) answers Cancel.
SaveAnswer AskToSave(const std::string& question);

}  // namespace ui
