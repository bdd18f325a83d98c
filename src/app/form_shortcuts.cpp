// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's keys: Ctrl+N New, Ctrl+O Open, Ctrl+S Save, F5 Run, Shift+F5 Stop and F6 Go.
// Each clicks its button, so it runs the button's guarded handler, and each button's tooltip
// names its key. The lab panel covers the editor's buttons, so the keys rest while it shows;
// its own keys rest while the editor shows: Esc, which asks a running plot to stop and
// removes the plot's cursors, Home, which returns a zoomed plot to its fixed view, and Page
// Down and Page Up, which step through the sweeps of an opened file that holds more than one.

#include <QPushButton>
#include <QShortcut>

#include "app/editor_actions.h"
#include "app/editor_debugger.h"
#include "app/sweep_browser.h"
#include "app/t_form1.h"
#include "app/ui/handler_guard.h"
#include "app/ui/plot_viewer.h"

namespace app {

namespace {

struct EditorKey {
    QPushButton* button;
    QKeySequence keys;
};

QString ToolTip(const QPushButton& button, const QKeySequence& keys) {
    return button.text() + QStringLiteral(" (") + keys.toString(QKeySequence::NativeText) + u')';
}

// A key of the lab panel, resting until the lab panel shows; it runs `handler` guarded.
QShortcut* LabPanelKey(TForm1& form, Qt::Key key, void (TForm1::*handler)()) {
    auto* shortcut = new QShortcut(QKeySequence(key), &form);
    shortcut->setContext(Qt::WindowShortcut);
    shortcut->setEnabled(false);
    QObject::connect(shortcut, &QShortcut::activated, &form, ui::Guarded(&form, handler));
    return shortcut;
}

}  // namespace

void TForm1::createEditorShortcuts() {
    const std::array<EditorKey, 6> keys = {{
        {Button61, QKeySequence(Qt::CTRL | Qt::Key_N)},
        {Button59, QKeySequence(Qt::CTRL | Qt::Key_O)},
        {Button60, QKeySequence(Qt::CTRL | Qt::Key_S)},
        {Button62, QKeySequence(Qt::Key_F5)},
        {Button64, QKeySequence(Qt::SHIFT | Qt::Key_F5)},
        {Button65, QKeySequence(Qt::Key_F6)},
    }};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        QPushButton* button = keys[i].button;
        auto* shortcut = new QShortcut(keys[i].keys, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, button, &QPushButton::click);
        button->setToolTip(ToolTip(*button, keys[i].keys));
        editorShortcuts_[i] = shortcut;
    }
}

void TForm1::createLabPanelKeys() {
    escapeKey_ = LabPanelKey(*this, Qt::Key_Escape, &TForm1::EscapeKeyPress);
    homeKey_ = LabPanelKey(*this, Qt::Key_Home, &TForm1::HomeKeyPress);
}

void TForm1::useKeysOfLabPanel(bool labPanelShown) {
    for (QShortcut* shortcut : editorShortcuts_)
        shortcut->setEnabled(!labPanelShown);
    editorActions_->setKeysActive(!labPanelShown);
    editorDebugger_->setKeysActive(!labPanelShown);
    escapeKey_->setEnabled(labPanelShown);
    homeKey_->setEnabled(labPanelShown);
    sweeps_->useKeys(labPanelShown);
}

// A running plot ends at its next test of the flag; with no plot running the flag is set
// already, by the menu item that showed the lab panel or by the last plot's end.
void TForm1::EscapeKeyPress() {
    state_.stopRequested = true;
    plotTurns_.dropNext();
    plotViewer_->clearCursors();
}

}  // namespace app
