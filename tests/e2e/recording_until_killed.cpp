// SPDX-License-Identifier: GPL-3.0-or-later
// kestrum-recording-until-killed: the main window recording "AD0" until the process is killed,
// for the test that kills it (recording_crash_test.cpp):
//
//   kestrum-recording-until-killed FOLDER PORT FILE SECONDS_PER_DIV
//
// In FOLDER (which gets the Kestrum.ini naming PORT and the board "Nano", and the user's own
// settings) it shows the lab panel with the readout off, chooses "Record to file..." in the
// plot's menu with FILE, prints "recording" on standard output and clicks "AD0" with
// SECONDS_PER_DIV in "s/div" and a repeat time of 0,1 s. The run goes on until the end.

#include <stdlib.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <fstream>
#include <string>

#include "app/core_services.h"
#include "app/scripted_file_dialog.h"
#include "app/t_form1.h"
#include "app/ui/handler_guard.h"
#include "app/ui/plot_export_menu.h"

namespace {

QAction* RecordEntry(app::TForm1& form) {
    for (QAction* action : form.plotMenu().menu().actions())
        if (action->text() == QStringLiteral("Record to file...")) return action;
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fputs("usage: kestrum-recording-until-killed FOLDER PORT FILE SECONDS_PER_DIV\n",
                   stderr);
        return 2;
    }
    const std::string folder = argv[1];
    if (!QDir::setCurrent(QString::fromLocal8Bit(argv[1]))) return 2;
    ::setenv("XDG_CONFIG_HOME", (folder + "/config").c_str(), 1);
    std::ofstream(folder + "/Kestrum.ini", std::ios::binary) << argv[2] << ":\r\nNano\r\n";
    QApplication application(argc, argv);
    ui::SetErrorReporter(
        [](const std::string& message) { std::fprintf(stderr, "error: %s\n", message.c_str()); });
    app::CoreServices services;
    app::TForm1 form;
    testing_app::ScriptedDialog dialogs;
    form.plotMenu().setDialogRunner(&dialogs);
    form.show();
    form.MenuItem2->trigger();
    form.Timer2->stop();
    form.Edit10->setText(QString::fromLocal8Bit(argv[4]));
    form.Edit21->setText(QStringLiteral("0,1"));
    dialogs.answers.push_back({true, argv[3], 1});
    QAction* record = RecordEntry(form);
    if (record == nullptr) return 1;
    record->trigger();
    if (form.plotRecording() == nullptr) return 1;
    std::puts("recording");
    std::fflush(stdout);
    form.Button70->click();  // returns only when the run ends
    return 0;
}
