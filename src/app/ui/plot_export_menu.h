// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The context menu of the plot area: a right-click offers one entry per exporter ("Save
// picture...", "Save samples..."); choosing one asks for a file name in a save dialog of
// its own and saves. An opener ("Open samples...") comes first and asks for a file in an
// open dialog of its own. An error while saving or opening goes to the error report, like
// any handler's.

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ui/file_dialog.h"
#include "app/ui/plot_exporters.h"

class QAction;
class QMenu;
class QWidget;

namespace ui {

class PlotExportMenu {
  public:
    // Attaches the menu to `area` (the plot canvas); the exporters live as long as this.
    PlotExportMenu(QWidget& area, std::vector<std::unique_ptr<PlotExporter>> exporters);
    ~PlotExportMenu();

    // The menu a right-click on the area shows.
    QMenu& menu() { return *menu_; }
    // What choosing the exporter's entry does.
    void exportWith(std::size_t exporter);
    // Puts an entry `text` before the exporters' that asks for a file to open (`filter` as
    // for the exporters) and hands its name to `open`.
    QAction* addOpener(const QString& text, const std::string& filter,
                       std::function<void(const std::string& path)> open);
    // A further dialog of the menu's (for an entry added by its owner), answered as the
    // others are; it lives as long as the menu.
    FileDialog& addDialog(FileDialogMode mode, const std::string& filter);
    // Tests answer the save dialogs themselves; nullptr brings back Qt's dialog. Not owned.
    void setDialogRunner(FileDialogRunner* runner);

  private:
    QWidget& area_;
    std::vector<std::unique_ptr<PlotExporter>> exporters_;
    std::deque<FileDialog> dialogs_;  // one per exporter: each keeps its own name
    std::unique_ptr<QMenu> menu_;
};

}  // namespace ui
