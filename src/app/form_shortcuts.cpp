// The editor's keys: Ctrl+N New, Ctrl+O Open, Ctrl+S Save, F5 Run, Shift+F5 Stop and F6 Go.
// Each clicks its button, so it runs the button's guarded handler, and each button's tooltip
// names its key. The lab panel covers the editor's buttons, so the keys rest while it shows.

#include <QPushButton>
#include <QShortcut>

#include "app/t_form1.h"

namespace app {

namespace {

struct EditorKey {
    QPushButton* button;
    QKeySequence keys;
};

QString ToolTip(const QPushButton& button, const QKeySequence& keys) {
    return button.text() + QStringLiteral(" (") + keys.toString(QKeySequence::NativeText) + u')';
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

void TForm1::setEditorShortcutsEnabled(bool enabled) {
    for (QShortcut* shortcut : editorShortcuts_)
        shortcut->setEnabled(enabled);
}

}  // namespace app
