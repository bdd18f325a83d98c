// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Export listing..." in the program list's menu: the program's lines as the list shows
// them, under a heading with the board, the program's file name and the date, as a PDF page
// (or pages) to print or as a text file, a worksheet for a class. The save dialog's filter
// chooses the kind, unless the name typed ends in ".pdf" or ".txt". Both are written as
// program files are: the old file stays until the new one is whole, and a device or a pipe
// is refused.

#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <string>

#include "app/ui/file_dialog.h"

class QAction;
class QWidget;

namespace app {

class ProgramListBox;

class ListingExport : public QObject {
    Q_OBJECT

  public:
    struct Source {
        std::function<std::string()> board;        // the board box's name
        std::function<std::string()> programFile;  // the program's file, or empty
    };
    ListingExport(QWidget& window, const ProgramListBox& list, Source source);

    QAction* action() const { return action_; }
    // The entry's handler: asks for a name, then writes the kind chosen.
    void exportListing();
    void writePdf(const std::string& path) const;
    void writeText(const std::string& path) const;

    QStringList heading() const;
    QStringList shownLines() const;  // between the markers, as the list shows them

    // Tests answer the dialog and name the day.
    ui::FileDialog& dialog() { return dialog_; }
    void setToday(std::function<QDate()> today) { today_ = std::move(today); }

  private:
    const ProgramListBox& list_;
    Source source_;
    QAction* action_ = nullptr;
    ui::FileDialog dialog_{ui::FileDialogMode::Save};
    std::function<QDate()> today_ = [] { return QDate::currentDate(); };
};

}  // namespace app
