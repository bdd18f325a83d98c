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

void ShowMessageBox(const messages::Message& message) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Kestrum"), TranslatedMessage(message),
                    QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

// Its text, or its pattern alone when there is no memory left for the text.
void WriteToTerminal(const messages::Message& message) noexcept {
    try {
        std::fprintf(stderr, "Kestrum: %s\n", message.text().c_str());
    } catch (...) {
        const messages::Pattern* pattern = message.pattern();
        std::fprintf(stderr, "Kestrum: %s\n", pattern != nullptr ? pattern->text() : "");
    }
}

}  // namespace

void SetErrorReporter(ErrorReporter reporter) {
    CurrentReporter() = std::move(reporter);
}

void ReportError(const messages::Message& message) noexcept {
    try {
        if (CurrentReporter()) {
            CurrentReporter()(message.text());
        } else {
            ShowMessageBox(message);
        }
    } catch (...) {
        // The report itself failed (out of memory, or a reporter that throws): the message
        // still reaches the terminal.
        WriteToTerminal(message);
    }
}

}  // namespace ui
