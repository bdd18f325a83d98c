// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/keyboard_keys.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMenuBar>
#include <QShortcut>

#include "app/ui/handler_guard.h"

namespace ui {
namespace {

// Two event filters turn key presses into button clicks and menu bar moves. One watches the whole
// application for plain Enter presses bound for a focused push button; the other watches the menu
// bar alone and handles moving, triggering and leaving. An F10 shortcut switches between entering
// and leaving the bar. The widget focused on entry is remembered, so that leaving can hand the
// focus back.
bool IsEnter(const QKeyEvent& key) {
    // The keypad's Enter carries KeypadModifier, so that one is masked out; Ctrl+Enter or
    // Shift+Enter does not count.
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) &&
           (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

QAbstractButton* PressableButton(QObject* watched) {
    auto* button = qobject_cast<QAbstractButton*>(watched);
    // The filter sees the events of every object in the application, so watched is often no button
    // and the cast gives null.
    if (button == nullptr || button->isCheckable() || !button->isEnabled()) return nullptr;
    if (qobject_cast<QDialog*>(button->window()) != nullptr) return nullptr;
    return button->hasFocus() ? button : nullptr;
}

}  // namespace

EnterPressesButtons::EnterPressesButtons(QObject* parent) : QObject(parent) {
    qApp->installEventFilter(this);
}

EnterPressesButtons::~EnterPressesButtons() {
    qApp->removeEventFilter(this);
}

bool EnterPressesButtons::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (!IsEnter(*key)) return false;
    QAbstractButton* button = PressableButton(watched);
    if (button == nullptr) return false;
    // One press a key press, as with Space: a held key does not repeat the command.
    if (!key->isAutoRepeat()) button->click();  // its handler runs guarded, as for a click
    // Repeats are consumed too, so a held key does not travel on to the button or its parents.
    return true;
}

MenuBarKeys::MenuBarKeys(QWidget& window, QMenuBar& menuBar)
    : QObject(&menuBar), menuBar_(menuBar) {
    f10_ = new QShortcut(QKeySequence(Qt::Key_F10), &window);
    f10_->setContext(Qt::WindowShortcut);
    // The shortcut belongs to the window and this object to the menu bar; as the connection's
    // context, this object ends the connection when it goes.
    connect(f10_, &QShortcut::activated, this,
            [this] { RunGuarded([this] { inMenuBar() ? leaveMenuBar() : takeMenuBar(); }); });
    menuBar_.installEventFilter(this);
}

void MenuBarKeys::lendF10(bool lent) {
    f10_->setEnabled(!lent);
}

bool MenuBarKeys::inMenuBar() const {
    return menuBar_.hasFocus();
}

void MenuBarKeys::takeMenuBar() {
    if (menuBar_.actions().isEmpty()) return;
    // Read before setFocus, which would make the menu bar itself the focused widget.
    focusBefore_ = QApplication::focusWidget();
    menuBar_.setFocus(Qt::MenuBarFocusReason);
    menuBar_.setActiveAction(menuBar_.actions().constFirst());
}

void MenuBarKeys::leaveMenuBar() {
    menuBar_.setActiveAction(nullptr);
    // The QPointer turns null if the widget was deleted meanwhile.
    if (focusBefore_ != nullptr && focusBefore_->isVisible()) {
        focusBefore_->setFocus(Qt::MenuBarFocusReason);
    } else {
        menuBar_.clearFocus();
    }
}

void MenuBarKeys::moveBy(int step) {
    const QList<QAction*> items = menuBar_.actions();
    const auto count = items.size();
    const auto at = items.indexOf(menuBar_.activeAction());
    // Adding count keeps the left side of % from going negative: with 4 items, a step of -1 from 0
    // gives 3, and a step of 1 from 3 gives 0. With no active item the step starts from the first.
    menuBar_.setActiveAction(items.at(((at < 0 ? 0 : at) + step + count) % count));
}

// The item's handler may show another mode: the focus goes to what that mode shows.
void MenuBarKeys::triggerActive() {
    QAction* item = menuBar_.activeAction();
    focusBefore_ = nullptr;
    menuBar_.setActiveAction(nullptr);
    menuBar_.clearFocus();
    // Triggered last, so that clearFocus cannot undo a focus the handler sets.
    if (item != nullptr) item->trigger();
}

bool MenuBarKeys::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &menuBar_ || event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
        case Qt::Key_Left:
        case Qt::Key_Backtab:
            moveBy(-1);
            return true;
        case Qt::Key_Right:
        case Qt::Key_Tab:
            moveBy(1);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
        case Qt::Key_Down:
            triggerActive();
            return true;
        case Qt::Key_Escape:
            leaveMenuBar();
            return true;
        default:
            return false;
    }
}

}  // namespace ui
