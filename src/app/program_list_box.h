// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// ListBox1, the program list. Each line keeps its exact bytes, so a line round-trips byte
// for byte even when it is no valid UTF-8; the list shows it decoded as UTF-8.

#include <QListWidget>
#include <string>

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

    // All lines, markers included, for callers that want the whole list at once.
    std::vector<std::string> lines() const;

  protected:
    // The command buttons act on the selected line, so a click never leaves the list without
    // one: a click below the last line selects the end marker, and a Ctrl-click on the
    // selected line keeps it selected.
    void mousePressEvent(QMouseEvent* event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(
        const QModelIndex& index, const QEvent* event = nullptr) const override;

  private:
    QListWidgetItem& itemAt(int index) const;
};

}  // namespace app
