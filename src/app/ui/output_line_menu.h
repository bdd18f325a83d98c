// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The output line's context menu: the line's own entries (Copy, Select All), then "Copy all"
// (the whole kept text to the clipboard, its line ends as the board sent them), "Save
// output..." (the kept bytes as they came, byte for byte, into a file chosen in a save
// dialog, written safely) and "Clear".
// An error while saving goes to the error report, like any handler's.

#include <QtGlobal>
#include <memory>

#include "app/ui/file_dialog.h"

class QMenu;

namespace ui {

class OutputLineEdit;

class OutputLineMenu {
  public:
    // The entries' texts as written; the menu shows them translated.
    static constexpr const char* kCopyAllText = QT_TRANSLATE_NOOP("ui::OutputLineMenu", "Copy all");
    static constexpr const char* kSaveText =
        QT_TRANSLATE_NOOP("ui::OutputLineMenu", "Save output...");
    static constexpr const char* kClearText = QT_TRANSLATE_NOOP("ui::OutputLineMenu", "Clear");

    explicit OutputLineMenu(OutputLineEdit& line);

    // The menu a right-click on the line shows; the caller owns it.
    std::unique_ptr<QMenu> create();

    void copyAll();
    void saveOutput();
    void clear();

    // Tests answer the save dialog themselves; nullptr brings back Qt's dialog. Not owned.
    void setDialogRunner(FileDialogRunner* runner);

  private:
    OutputLineEdit& line_;
    FileDialog dialog_;  // keeps the chosen name from one save to the next
};

}  // namespace ui
