// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/handler_guard.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <cstdio>

#include "app/ui/core_texts.h"

namespace ui {

namespace {

ErrorReporter& CurrentReporter() {
    static ErrorReporter reporter;
    return reporter;
}

void ShowMessageBox(const std::string& message) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Kestrum"), TranslatedCoreText(message),
                    QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

}  // namespace

void SetErrorReporter(ErrorReporter reporter) {
    CurrentReporter() = std::move(reporter);
}

void ReportError(const std::string& message) noexcept {
    try {
        if (CurrentReporter()) {
            CurrentReporter()(message);
        } else {
            ShowMessageBox(message);
        }
    } catch (...) {
        // The report itself failed (out of memory, or a reporter that throws): the message
        // still reaches the terminal.
        std::fprintf(stderr, "Kestrum: %s\n", message.c_str());
    }
}

}  // namespace ui
