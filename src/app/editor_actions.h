// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The editor's work on whole lines, beside the command buttons: undo and redo of every change
// of the program list (Ctrl+Z; Ctrl+Y or Ctrl+Shift+Z; two buttons under the lines), moving
// the chosen lines (Alt+Up, Alt+Down, or dragging them), cutting, copying and pasting them as
// text in the program file's line format (Ctrl+X, Ctrl+C, Ctrl+V; a pasted line the editor
// cannot read is refused with the line and the reason), and replacing a line in place: a
// double-click or Enter on a code line loads its command and value into the fields and
// marks it; the next command click (or Ctrl+R, the loaded command again) replaces it, Esc
// keeps it. The list's right-click menu offers all of these.
//
// The window runs each of its own changes of the program (command clicks, Delete, New,
// Open) through record(), so that it can be undone; a save tells programSaved().

#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <vector>

#include "editor/edit_history.h"
#include "editor/editing.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;
class QVBoxLayout;
class QWidget;

namespace app {

class ProgramListBox;

class EditorActions : public QObject {
    Q_OBJECT

  public:
    EditorActions(QWidget& window, ProgramListBox& list, std::array<QLineEdit*, 7> fields,
                  editor::EditorState& state);

    // Runs a change of the program and keeps the state before it for undo. A change that
    // fails part way is kept too (what it did stays in the list), and the error goes on.
    void record(const std::function<void()>& change);
    // The program as it stands is the one in its file now.
    void programSaved();
    // A command click while a line is marked for replacing: replaces it with the command's
    // line and gives true; false (the click inserts as usual) when no line is marked, or for
    // the label and remark commands, which end the marking.
    bool replaceMarked(int tag);
    // The keys and menu entries rest while the lab panel covers the editor.
    void setKeysActive(bool active);

    void undo();
    void redo();
    void cut();
    void copy();
    void paste();
    void moveUp();
    void moveDown();
    // Loads line `index` into the fields and marks it; a line that is no code line is
    // refused with the reason in the list's footer.
    void loadForReplacing(int index);
    void stopReplacing();
    void replaceAgain();

    QAction* undoAction() const { return undo_; }
    QAction* redoAction() const { return redo_; }
    QToolButton* undoButton() const { return undoButton_; }
    QToolButton* redoButton() const { return redoButton_; }
    QMenu* listMenu() const { return menu_; }
    // The list's footer, a strip in the list's frame below the lines. It shows only while it
    // has something to say (a told text, a row of another part shown), so that a plain
    // editor keeps all the list's room. Other parts (the debugger) add their rows above the
    // buttons, hidden at first, and show and hide them through showFooterRow().
    void addFooterRow(QWidget* row);
    void showFooterRow(QWidget* row, bool shown);
    bool footerShown() const;
    // The footer's line of text: what the editor tells about the line being replaced, a
    // board that cannot step, and so on. An empty text hides it.
    void tell(const QString& text);
    QString toldText() const;
    // Further entries for the list's menu, after a separator.
    void addMenuEntries(const std::vector<QAction*>& entries);

  private:
    QAction* makeAction(const char* text, const QList<QKeySequence>& keys,
                        void (EditorActions::*handler)());
    void createFooter();
    void showFooterWhileItSaysSomething();
    void createMenu();
    void showState();
    void putBack(const std::optional<editor::EditorSnapshot>& snapshot);
    editor::ParameterFields readFields() const;
    void writeLabelFields(const editor::ParameterFields& fields);
    editor::EditorSnapshot now() const;
    void moveBy(int step);
    void dropLines(int before);
    void keyPressedInList(int key);
    std::vector<int> chosenProgramLines() const;

    QWidget& window_;
    ProgramListBox& list_;
    std::array<QLineEdit*, 7> fields_;
    editor::EditorState& state_;
    editor::EditHistory history_;
    int loadedRow_ = -1;  // the command of the line being replaced
    bool active_ = true;

    std::vector<QAction*> actions_;
    QAction* undo_ = nullptr;
    QAction* redo_ = nullptr;
    QAction* cut_ = nullptr;
    QAction* copy_ = nullptr;
    QAction* paste_ = nullptr;
    QAction* moveUp_ = nullptr;
    QAction* moveDown_ = nullptr;
    QAction* replace_ = nullptr;
    QMenu* menu_ = nullptr;
    QWidget* footer_ = nullptr;
    QVBoxLayout* footerRows_ = nullptr;
    std::vector<QWidget*> otherRows_;  // the rows other parts added
    QToolButton* undoButton_ = nullptr;
    QToolButton* redoButton_ = nullptr;
    QLabel* told_ = nullptr;
};

}  // namespace app
