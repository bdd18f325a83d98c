// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's line work under a German locale: the buttons, the list's menu and a refused
// paste speak German; the pasted line is quoted as it stands.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include "app/editor_actions.h"
#include "app/editor_debugger.h"
#include "app/form_fixture.h"
#include "app/listing_export.h"

namespace testing_app {
namespace {

using EditorActionsGerman = FormTest;

TEST_F(EditorActionsGerman, ButtonsMenuAndRefusalSpeakGerman) {
    app::TForm1& f = createForm();
    EXPECT_EQ(f.editorActions().undoButton()->accessibleName(), QString::fromUtf8("Rückgängig"));
    EXPECT_EQ(f.editorActions().redoButton()->toolTip(), "Wiederholen (Strg+Y)");
    QAction* paste = nullptr;
    for (QAction* entry : f.editorActions().listMenu()->actions()) {
        if (entry->text() == QString::fromUtf8("Zeilen einfügen")) paste = entry;
    }
    ASSERT_NE(paste, nullptr);
    QApplication::clipboard()->setText("0x2800  A = A + 2");
    paste->trigger();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors.front(),
              "Der Text wurde nicht eingefügt. Zeile 1, „0x2800  A = A + 2“: nach "
              "dem Befehlswort kommen zwei Leerzeichen und „A = A + 1“.");
}

// Away from the virtual board, F9 says in German why there is no breakpoint.
TEST_F(EditorActionsGerman, TheDebuggerSpeaksGerman) {
    app::TForm1& f = createForm();
    EXPECT_EQ(f.editorDebugger().breakpointAction()->text(),
              QString::fromUtf8("Haltepunkt setzen oder löschen"));
    EXPECT_EQ(f.editorDebugger().stepAction()->text(), "Einzelschritt");
    f.editorDebugger().toggleBreakpoint();
    EXPECT_EQ(f.editorActions().toldText(),
              "Haltepunkte und Einzelschritte gibt es nur auf der virtuellen Platine SIM:; eine "
              "echte Platine kann keine Einzelschritte.");
}

// The listing's entry and heading speak German.
TEST_F(EditorActionsGerman, TheListingSpeaksGerman) {
    app::TForm1& f = createForm();
    EXPECT_EQ(f.listingExport().action()->text(), "Listing exportieren...");
    f.state().fileNames.program.clear();
    f.listingExport().setToday([] { return QDate(2027, 3, 14); });
    EXPECT_EQ(f.listingExport().heading(),
              (QStringList{"Platine: " + QString::fromStdString(f.state().link.boardName),
                           "Datei: (nicht gespeichert)", "Datum: 2027-03-14"}));
}

}  // namespace
}  // namespace testing_app
