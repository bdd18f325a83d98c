// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/output_line_menu.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QMenu>

#include "app/ui/handler_guard.h"
#include "app/ui/output_line_edit.h"
#include "app/ui/plot_exporters.h"
#include "files/safe_write.h"

namespace ui {

namespace {

// Builds the right-click menu of one output line and runs its entries on that line. Each create()
// makes a fresh menu whose actions call back into this object, so this object must outlive the
// menu. Copying and saving take the bytes as received, while clearing goes through the line's own
// setters.
constexpr const char* kContext = "ui::OutputLineMenu";
constexpr const char* kTextFilter =
    QT_TRANSLATE_NOOP("ui::OutputLineMenu", "Text file (*.txt)|*.txt");
constexpr const char* kTextSuffix = ".txt";

}  // namespace

OutputLineMenu::OutputLineMenu(OutputLineEdit& line) : line_(line), dialog_(FileDialogMode::Save) {
    dialog_.filter = QCoreApplication::translate(kContext, kTextFilter).toStdString();
}

std::unique_ptr<QMenu> OutputLineMenu::create() {
    std::unique_ptr<QMenu> menu(line_.createStandardContextMenu());
    menu->addSeparator();
    const auto add = [&](const char* text, void (OutputLineMenu::*entry)()) {
        QAction* action = menu->addAction(QCoreApplication::translate(kContext, text));
        // The menu is the context object, so the connections end with it. `entry` is captured by
        // value because add's parameters are gone when the action fires.
        QObject::connect(action, &QAction::triggered, menu.get(),
                         [this, entry] { RunGuarded([&] { (this->*entry)(); }); });
        return action;
    };
    // Decided once per menu: output arriving while it is open does not enable the entries.
    const bool empty = line_.text().empty();
    add(kCopyAllText, &OutputLineMenu::copyAll)->setEnabled(!empty);
    add(kSaveText, &OutputLineMenu::saveOutput)->setEnabled(!empty);
    add(kClearText, &OutputLineMenu::clear)->setEnabled(!empty);
    return menu;
}

void OutputLineMenu::copyAll() {
    QApplication::clipboard()->setText(OutputBytesToClipboard(line_.outputBytes()));
}

void OutputLineMenu::saveOutput() {
    // The bytes as they are now: output that comes while the dialog is open is not saved.
    const std::string bytes = line_.outputBytes();
    if (!dialog_.Execute()) return;
    dialog_.fileName = WithSuffix(dialog_.fileName, kTextSuffix);
    files::WriteFileSafely(dialog_.fileName, bytes);
}

void OutputLineMenu::clear() {
    // Empties both byte stores and redraws at once, resetting the flag that an already queued
    // redisplay checks.
    line_.setText({});
    line_.setReason({});
}

void OutputLineMenu::setDialogRunner(FileDialogRunner* runner) {
    dialog_.setRunner(runner);
}

}  // namespace ui
