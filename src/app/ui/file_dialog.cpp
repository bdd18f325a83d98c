// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/file_dialog.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QStringList>
#include <utility>

#include "app/ui/name_filters.h"

namespace ui {

namespace {

// Runs a file dialog and carries its filter, index and name over to the next use. Execute packs
// the kept values into a request, the current runner answers it, and only an accepted answer is
// written back. Names are bytes outside and QString inside Qt, converted by the two helpers here.
QString LocalName(const std::string& bytes) {
    return QFile::decodeName(QByteArray::fromStdString(bytes));
}

std::string LocalBytes(const QString& name) {
    return QFile::encodeName(name).toStdString();
}

// Qt's file dialog that, when a Save is confirmed, adds the chosen filter's extension to a
// name typed without one before it checks the name: so it asks before replacing the file
// that will really be written.
class ExtensionAddingDialog : public QFileDialog {
  public:
    ExtensionAddingDialog(QWidget* parent, std::string filter)
        : QFileDialog(parent), filter_(std::move(filter)) {}

    void accept() override {
        if (acceptMode() == QFileDialog::AcceptSave) {
            const int index = FilterIndexOf(nameFilters(), selectedNameFilter());
            // Set only now, since the user may switch filters until confirming. mid(1) drops the
            // leading dot: ".pbas" becomes "pbas".
            setDefaultSuffix(QString::fromStdString(FilterExtension(filter_, index)).mid(1));
        }
        QFileDialog::accept();
    }

  private:
    std::string filter_;
};

}  // namespace

FileDialogAnswer QtFileDialogRunner::run(const FileDialogRequest& request) {
    ExtensionAddingDialog dialog(QApplication::activeWindow(), request.filter);
    const bool saving = request.mode == FileDialogMode::Save;
    dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const QStringList filters = QtNameFilters(request.filter);
    dialog.setNameFilters(filters);
    // The request counts from 1 and the list from 0, so index 2 selects filters.at(1). An index
    // out of range, such as 0, leaves the dialog's own selection.
    if (request.filterIndex >= 1 && request.filterIndex <= filters.size()) {
        dialog.selectNameFilter(filters.at(request.filterIndex - 1));
    }
    if (!request.fileName.empty()) dialog.selectFile(LocalName(request.fileName));

    FileDialogAnswer answer;
    // Filled from the request first, so a cancelled dialog returns the values it was given.
    answer.filterIndex = request.filterIndex;
    answer.fileName = request.fileName;
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return answer;
    answer.accepted = true;
    answer.fileName = LocalBytes(dialog.selectedFiles().constFirst());
    answer.filterIndex = FilterIndexOf(filters, dialog.selectedNameFilter());
    return answer;
}

// runner_ points into the object itself, so a FileDialog has to stay where it was constructed.
FileDialog::FileDialog(FileDialogMode mode) : mode_(mode), runner_(&qtRunner_) {}

bool FileDialog::Execute() {
    const FileDialogAnswer answer = runner_->run({mode_, filter, filterIndex, fileName});
    if (!answer.accepted) return false;
    filterIndex = answer.filterIndex;
    // Applied to any runner's answer, as one other than Qt's may return a bare name; it uses the
    // filter index just stored.
    fileName = mode_ == FileDialogMode::Save
                   ? WithFilterExtension(filter, filterIndex, answer.fileName)
                   : answer.fileName;
    return true;
}

void FileDialog::setRunner(FileDialogRunner* runner) {
    runner_ = runner ? runner : &qtRunner_;
}

}  // namespace ui
