// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keys for working without a mouse, beyond Qt's own: Enter presses the focused button (as
// Space does), and F10 takes the menu bar by keyboard (Left and Right choose an item, Enter,
// Space or Down triggers it, Esc or F10 goes back to the control that had the focus).

#include <QObject>
#include <QPointer>

class QMenuBar;
class QShortcut;
class QWidget;

namespace ui {

// Installed on the application: Enter or Return on a focused, enabled push button clicks it.
// Buttons of dialogs keep their own Enter (it presses the dialog's default button), and
// check boxes theirs. Removed when it is destroyed.
class EnterPressesButtons : public QObject {
  public:
    explicit EnterPressesButtons(QObject* parent);
    ~EnterPressesButtons() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// F10 in `window` gives `menuBar` the keyboard, with its first item active, unless another
// part of the window takes the key for a while (the editor's debugger steps with it).
class MenuBarKeys : public QObject {
  public:
    MenuBarKeys(QWidget& window, QMenuBar& menuBar);

    void lendF10(bool lent);

    void takeMenuBar();
    void leaveMenuBar();
    bool inMenuBar() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void moveBy(int step);
    void triggerActive();

    QMenuBar& menuBar_;
    QShortcut* f10_ = nullptr;
    QPointer<QWidget> focusBefore_;
};

}  // namespace ui
