// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/plot_export_menu.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QPoint>
#include <QString>
#include <QWidget>

#include "app/ui/handler_guard.h"

namespace ui {

namespace {

// Builds the context menu and runs what its entries do. The constructor gives exporter i the
// dialog and the action of the same index, and exportWith uses that index for both lookups.
// Dialogs added later go behind these, so the indexes stay valid. Handlers run inside RunGuarded,
// and a cancelled dialog ends them before anything is saved or opened.
QString Translated(const std::string& text) {
    return QCoreApplication::translate("ui::PlotExporter", text.c_str());
}

}  // namespace

PlotExportMenu::PlotExportMenu(QWidget& area, std::vector<std::unique_ptr<PlotExporter>> exporters)
    : area_(area), exporters_(std::move(exporters)), menu_(std::make_unique<QMenu>()) {
    for (std::size_t i = 0; i < exporters_.size(); ++i) {
        addDialog(FileDialogMode::Save, Translated(exporters_[i]->filter()).toStdString());
        QAction* action = menu_->addAction(Translated(exporters_[i]->menuText()));
        QObject::connect(action, &QAction::triggered, menu_.get(),
                         [this, i] { RunGuarded([&] { exportWith(i); }); });
    }
    area_.setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(&area_, &QWidget::customContextMenuRequested, menu_.get(),
                     [this](QPoint position) { menu_->popup(area_.mapToGlobal(position)); });
}

// Defined here because the header only forward-declares QMenu, and unique_ptr needs the complete
// type to delete it.
PlotExportMenu::~PlotExportMenu() = default;

void PlotExportMenu::exportWith(std::size_t exporter) {
    FileDialog& dialog = dialogs_.at(exporter);
    if (!dialog.Execute()) return;
    const PlotExporter& chosen = *exporters_.at(exporter);
    dialog.fileName = WithSuffix(dialog.fileName, chosen.suffix());
    chosen.save(dialog.fileName);
}

QAction* PlotExportMenu::addOpener(const QString& text, const std::string& filter,
                                   std::function<void(const std::string& path)> open) {
    // The handler below keeps this reference. Appending to a deque leaves references to its
    // elements valid; a vector could move them.
    FileDialog& dialog = addDialog(FileDialogMode::Open, filter);
    auto* action = new QAction(text, menu_.get());
    const QList<QAction*> entries = menu_->actions();
    // Goes before the current first entry, so adding A and then B shows B, A, then the exporters.
    // In an empty menu the nullptr makes insertAction append.
    menu_->insertAction(entries.isEmpty() ? nullptr : entries.front(), action);
    QObject::connect(action, &QAction::triggered, menu_.get(), [&dialog, open = std::move(open)] {
        RunGuarded([&] {
            if (dialog.Execute()) open(dialog.fileName);
        });
    });
    return action;
}

FileDialog& PlotExportMenu::addDialog(FileDialogMode mode, const std::string& filter) {
    dialogs_.emplace_back(mode);
    dialogs_.back().filter = filter;
    return dialogs_.back();
}

void PlotExportMenu::setDialogRunner(FileDialogRunner* runner) {
    for (FileDialog& dialog : dialogs_)
        dialog.setRunner(runner);
}

}  // namespace ui
