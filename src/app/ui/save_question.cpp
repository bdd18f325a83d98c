// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/save_question.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <utility>

namespace ui {

namespace {

// Gets the save answer from one process-wide function object when it is filled, and from a modal
// message box when it is empty. SetSaveQuestion() writes that object and AskToSave() looks at it
// anew for each question, so a replacement counts from the next question on.
SaveQuestion& CurrentQuestion() {
    static SaveQuestion question;
    return question;
}

SaveAnswer AskInMessageBox(const std::string& question) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Kestrum"),
                    QString::fromUtf8(question.data(), static_cast<qsizetype>(question.size())),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                    QApplication::activeWindow());
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
        case QMessageBox::Save:
            return SaveAnswer::Save;
        case QMessageBox::Discard:
            return SaveAnswer::Discard;
        // Escape arrives here through the escape button set above; whatever is not an explicit
        // Save or Discard counts as Cancel.
        default:
            return SaveAnswer::Cancel;
    }
}

}  // namespace

void SetSaveQuestion(SaveQuestion question) {
    CurrentQuestion() = std::move(question);
}

SaveAnswer AskToSave(const std::string& question) {
    // An empty std::function throws when called, so it is tested first.
    if (CurrentQuestion()) return CurrentQuestion()(question);
    return AskInMessageBox(question);
}

}  // namespace ui
