// SPDX-License-Identifier: GPL-3.0-or-later
// kestrum-editor-screenshots: the program editor's line work in docs/screenshots. The counter
// example opened, its lines moved and a line marked for replacing, with the Undo and Redo
// buttons under the lines and the list's menu open; then the example again, held at a
// breakpoint on the virtual board after a step, with the registers in the list's strip. Run it
// under a real X server, as the other screenshot tools:
//
//   xvfb-run -a -s "-screen 0 1400x1000x24"
//       build/tests/app/kestrum-editor-screenshots docs/screenshots 96
//   LANG=de_DE.UTF-8 xvfb-run ... docs/screenshots de_96
//
// It writes editor_lines_<suffix>.png, editor_menu_<suffix>.png and
// editor_debugger_<suffix>.png.

#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "app/core_services.h"
#include "app/editor_actions.h"
#include "app/editor_debugger.h"
#include "app/program_list_box.h"
#include "app/t_form1.h"
#include "app/window_pictures.h"
#include "language/window_language.h"
#include "scripted_file_dialog.h"

namespace {

using testing_app::RunFor;
using testing_app::SaveWindowPicture;

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    language::InstallTranslators(application);
    const auto run = testing_app::StartScreenshotRun(argc, argv, "kestrum-editor-screenshots");
    if (!run) return 2;
    app::CoreServices services;
    bool saved = true;
    {
        app::TForm1 form;
        testing_app::ScriptedDialog open;
        form.OpenDialog1.setRunner(&open);
        form.show();
        form.activateWindow();
        RunFor(500);
        open.answers.push_back({true, std::string(KESTRUM_EXAMPLES_DIR) + "/counter.pbas", 1});
        form.Button59->click();
        app::ProgramListBox& list = *form.ListBox1;
        list.choose({4});  // A = A + 1 above Print A
        form.editorActions().moveUp();
        list.select(5);
        list.setFocus();
        QTest::keyClick(&list, Qt::Key_Return);  // Delay ms = 100 marked for replacing
        RunFor(300);
        saved &= SaveWindowPicture(form, run->folder + "/editor_lines_" + run->suffix + ".png");
        const QRect line = list.visualItemRect(list.item(2));
        form.editorActions().listMenu()->popup(list.viewport()->mapToGlobal(line.center()));
        RunFor(300);
        saved &= SaveWindowPicture(form, run->folder + "/editor_menu_" + run->suffix + ".png");
        form.editorActions().listMenu()->hide();

        // A breakpoint on A = A + 1, Run, one step on: held before the delay.
        form.OpenProgramFile(std::string(KESTRUM_EXAMPLES_DIR) + "/counter.pbas");
        list.setCurrentRow(5);
        list.setFocus();
        QTest::keyClick(&list, Qt::Key_F9);
        form.Button62->click();
        for (int wait = 0; wait < 100 && !form.editorDebugger().held(); ++wait)
            RunFor(50);
        QTest::keyClick(&list, Qt::Key_F10);
        RunFor(500);
        list.setCurrentRow(5);
        saved &= form.editorDebugger().held();
        saved &= SaveWindowPicture(form, run->folder + "/editor_debugger_" + run->suffix + ".png");
        form.Button64->click();
    }
    return saved ? 0 : 1;
}
