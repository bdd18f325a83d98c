// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// ListBox1, the program list. Each line keeps its exact bytes, so a line round-trips byte
// for byte even when it is no valid UTF-8; the list shows it decoded as UTF-8.

#include <QColor>
#include <QListWidget>
#include <functional>
#include <string>
#include <vector>

#include "editor/program_list.h"

namespace app {

class ProgramListBox : public QListWidget, public editor::ProgramList {
  public:
    explicit ProgramListBox(QWidget* parent = nullptr);

    int count() const override;
    std::string line(int index) const override;
    void insert(int index, const std::string& text) override;
    void remove(int index) override;
    void replace(int index, const std::string& text) override;
    void clear() override;
    int selected() const override;
    void select(int index) override;
    void scrollToEnd() override;
    void move(int from, int to) override;

    // Several lines can be chosen (Shift, Ctrl); selected() is the insertion point among them,
    // the current line when it is chosen.
    std::vector<int> chosenLines() const;        // in list order
    void choose(const std::vector<int>& lines);  // the first becomes the current line

    // Marks kept beside a line (they go with it when it moves) and drawn on it.
    static constexpr QRgb kNextToRunColour = 0xFFFFE040;
    enum class Mark {
        Breakpoint,     // a red dot at the line's end
        NextToRun,      // the board is held before this line: a yellow line
        BeingReplaced,  // the line a command click replaces: a frame around it
    };
    void setMark(int index, Mark mark, bool on);
    bool hasMark(int index, Mark mark) const;
    void clearMark(Mark mark);
    std::vector<int> linesMarked(Mark mark) const;

    // A strip inside the list's frame below the lines (the editor's buttons, the board's
    // registers); the lines make room for it while it shows, and have all of the list's room
    // while it is hidden. Call placeFooter() when it was shown or hidden or its height changed.
    void setFooter(QWidget* footer);
    void placeFooter();

    // Lines dragged within the list and dropped: called with the line they go in front of.
    // The list does not move them itself.
    std::function<void(int before)> onLinesDropped;
    // What a drag of the chosen lines carries: it names this list, so that only a drop of
    // its own lines moves lines.
    QMimeData* dragData() const;
    // A drop of `carried` at `at` (viewport pixels): false, and nothing moved, unless it
    // carries lines of this list.
    bool dropLines(const QMimeData* carried, const QPoint& at);

    // All lines, markers included, for callers that want the whole list at once.
    std::vector<std::string> lines() const;

  protected:
    // The command buttons act on the selected line, so a click never leaves the list without
    // one: a click below the last line selects the end marker, and a Ctrl-click on the
    // selected line keeps it selected.
    void mousePressEvent(QMouseEvent* event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(
        const QModelIndex& index, const QEvent* event = nullptr) const override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    QListWidgetItem& itemAt(int index) const;
    int dropTarget(const QPoint& position) const;
    bool carriesOwnLines(const QDropEvent& event) const;
    void describeMarks(QListWidgetItem& item);

    QWidget* footer_ = nullptr;
};

}  // namespace app
