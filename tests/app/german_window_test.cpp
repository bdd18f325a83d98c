// SPDX-License-Identifier: GPL-3.0-or-later
// The window under a German locale (CTest runs this program with LC_ALL=de_DE.UTF-8): our own
// texts (tooltips, context menus, the error report) are German, while every caption, text
// and byte the system fixes stays exactly as it is in English.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/form_fixture.h"
#include "app/form_layout.h"
#include "app/shown_tool_tip.h"
#include "app/ui/byte_combo_box.h"
#include "app/ui/handler_guard.h"
#include "app/ui/output_line_edit.h"
#include "app/ui/output_line_menu.h"
#include "app/ui/plot_export_menu.h"
#include "app/ui/plot_overlay.h"
#include "app/ui/plot_viewer.h"
#include "app/ui/widget_text.h"
#include "editor/number_notation.h"
#include "files/system_error_text.h"
#include "language/window_language.h"
#include "scripted_file_dialog.h"

namespace {

using testing_app::FormTest;

// Builds the main window through the shared fixture and compares what it shows with the layout
// tables or with literal texts. SetUp lets a test body run only when both the system locale and
// the program's chosen language are German. Each test then creates the window first, because the
// lookup helpers search inside it. Error texts take another path: a thrown value goes through the
// handler guard into a real message box, which a timer reads and closes.
class GermanWindowTest : public FormTest {
  protected:
    // A failed ASSERT here makes GoogleTest skip the test body, so a machine without the locale
    // gives one clear message instead of many wrong texts.
    void SetUp() override {
        FormTest::SetUp();
        ASSERT_EQ(QLocale::system().name(), "de_DE")
            << "the locale de_DE.UTF-8 is missing (scripts/setup generates it)";
        // Checked apart from the locale: the system may be German while the program picks another
        // language from those it has.
        ASSERT_EQ(language::ChosenLanguage(QLocale::system().uiLanguages(),
                                           language::AvailableLanguages()),
                  "de");
    }

    QPushButton& numbered(int number) {
        auto* found = form().findChild<QPushButton*>(ui::NumberedName("Button", number));
        EXPECT_NE(found, nullptr) << "Button" << number;
        return *found;
    }

    // A template, so tables of different types and lengths fit as long as each row has `number`
    // and `caption` as data members.
    template <typename Places>
    void expectCaptions(const Places& places) {
        for (const auto& place : places) {
            EXPECT_EQ(numbered(place.number).text(), ui::Utf8Text(place.caption))
                << "Button" << place.number;
        }
    }
};

// The error report that the error leaving a handler brings up, as the user reads it; the test
// closes it.
template <typename Handler>
QString ShownErrorReport(Handler&& failing) {
    ui::SetErrorReporter({});  // the real message box, not the fixture's list
    QString shown;
    // Queued before the guard runs, because the modal box blocks there in its own event loop, and
    // that loop fires the timer. If no message box is active, `shown` stays empty and the caller's
    // comparison fails.
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            // The text is read before `done` ends the box's loop and lets RunGuarded return.
            shown = box->text();
            box->done(QMessageBox::Ok);
        }
    });
    ui::RunGuarded(std::forward<Handler>(failing));
    return shown;
}

TEST_F(GermanWindowTest, CaptionsAndMenuStayAsTheSystemWritesThem) {
    app::TForm1& f = createForm();
    EXPECT_EQ(f.windowTitle(), "Quillet 3.1  ");
    std::vector<QString> menu;
    for (QAction* item : f.MainMenu1->actions())
        menu.push_back(item->text());
    // The ampersands mark the keyboard mnemonics, so these are checked together with the words.
    EXPECT_EQ(menu, (std::vector<QString>{"&Quillet", "&Kestrum", "&Help"}));
    for (std::size_t i = 0; i < app::layout::kCommandButtons.size(); ++i) {
        EXPECT_EQ(f.CommandButtons[i]->text(),
                  ui::Utf8Text(app::layout::kCommandButtons[i].caption));
    }
    for (std::size_t i = 0; i < app::layout::kActionButtons.size(); ++i) {
        // The table has no numbers of its own: row 0 is Button59, row 1 is Button60, and so on.
        EXPECT_EQ(numbered(59 + static_cast<int>(i)).text(),
                  ui::Utf8Text(app::layout::kActionButtons[i].caption));
    }
    expectCaptions(app::layout::kGroupBox1Buttons);
    // These rows give their caption through a function, so expectCaptions does not fit them.
    for (const app::layout::PlotButtonRow& row : app::layout::kPlotButtons) {
        EXPECT_EQ(numbered(row.number).text(), ui::Utf8Text(row.caption()))
            << "Button" << row.number;
    }
    expectCaptions(app::layout::kSignalGeneratorButtons);
    EXPECT_EQ(f.GroupBox1->title(), "In/Out");
    QStringList boards;
    for (int i = 0; i < f.ComboBox1->count(); ++i)
        boards << f.ComboBox1->itemText(i);
    EXPECT_EQ(boards, (QStringList{"Pico", "Nano", "Tiny", "CH32"}));
    EXPECT_EQ(f.Edit8->text(), "COM error");  // no settings file: the port did not open
    f.MenuItem2->trigger();
    // "Kestrum 3.1" has 11 characters and the two spaces make 13; whatever follows in the title is
    // not compared.
    EXPECT_EQ(f.windowTitle().left(13), "Kestrum 3.1  ");
}

TEST_F(GermanWindowTest, TooltipsAndContextMenusSpeakGerman) {
    app::TForm1& f = createForm();
    // Both buttons below lie on the lab panel, which this menu item brings up.
    f.MenuItem2->trigger();
    EXPECT_EQ(testing_app::ShownToolTip(*f.Button66).toStdString(),
              "Zeichnet die Zahlen, die das Board ausgibt, eine pro Zeile, als Kurve und behält "
              "256 davon als Datentabelle. Esc oder ein Menüpunkt beendet das Zeichnen");
    EXPECT_EQ(testing_app::ShownToolTip(*f.Button87).toStdString(),
              "Sendet K und die Zahl: setzt die Richtung des Ports (ein 1-Bit macht seinen Pin "
              "zum Ausgang)");

    ui::OutputLineMenu lineMenu(*f.Edit8);
    const std::unique_ptr<QMenu> menu = lineMenu.create();
    QStringList entries;
    for (QAction* entry : menu->actions()) {
        // Only the presence of the three entries is checked, so their order and other entries may
        // change freely.
        if (!entry->isSeparator()) entries << entry->text();
    }
    EXPECT_TRUE(entries.contains("Alles kopieren")) << entries.join(", ").toStdString();
    EXPECT_TRUE(entries.contains("Ausgabe speichern...")) << entries.join(", ").toStdString();
    EXPECT_TRUE(entries.contains("Leeren")) << entries.join(", ").toStdString();
}

TEST_F(GermanWindowTest, ASweepOffItsGridTellsItsRealTimeInGerman) {
    writeSettings("/dev/kestrum-no-such-port:\r\nNano\r\n");  // never opens
    app::TForm1& f = createForm();
    f.MenuItem2->trigger();
    // With 0 here the run ends by itself after a sweep, so the click below, which returns only
    // when the run is over, comes back quickly.
    f.Edit21->setText("0");
    f.Edit10->setText("0");  // no pause between samples: the grid claims no time
    QTest::mouseClick(f.Button70, Qt::LeftButton);
    const ui::PlotOverlay& overlay = f.plotViewer().overlay();
    // An ASSERT, because reading the first line below needs the time to be shown.
    ASSERT_TRUE(overlay.showsSweepTime());
    const QString text = overlay.sweepTimeLines().at(0).text;
    // The duration depends on the machine, so the pattern fixes only its form: "0,8 ms" and "1,2
    // s" match, "0.8 ms" with a decimal point does not.
    EXPECT_TRUE(
        QRegularExpression("^Dieser Durchlauf dauerte \\d+,\\d+ m?s$").match(text).hasMatch())
        << text.toStdString();
}

TEST_F(GermanWindowTest, ThePlotsFileDialogsNameTheirFilesInGerman) {
    app::TForm1& f = createForm();
    f.MenuItem2->trigger();
    testing_app::ScriptedDialog dialogs;  // answers nothing: each dialog is cancelled
    f.plotMenu().setDialogRunner(&dialogs);
    for (const char* entry : {"Open samples...", "Record to file..."}) {
        // `tr` returns the English source where it finds no translation, so this only locates the
        // entry; the filter check below is what tests the German.
        const QString shown = app::TForm1::tr(entry);
        QAction* found = nullptr;
        for (QAction* action : f.plotMenu().menu().actions())
            if (action->text() == shown) found = action;
        ASSERT_NE(found, nullptr) << entry;
        found->trigger();
    }
    // One request for each entry: a cancelled dialog must not be asked again.
    ASSERT_EQ(dialogs.requests.size(), 2U);
    // Only the description before the bar is translated; the pattern after it must stay the same
    // in every language.
    for (const ui::FileDialogRequest& request : dialogs.requests)
        EXPECT_EQ(request.filter, "CSV-Tabelle (*.csv)|*.csv");
}

TEST_F(GermanWindowTest, TheErrorReportSpeaksGermanButKeepsTheSystemsOwnMessages) {
    createForm();
    // The reason comes from `strerror` at run time, so the test holds whichever language the C
    // library words it in; only the sentence around it must be German.
    EXPECT_EQ(ShownErrorReport([] {
                  throw messages::Error(
                      files::FileErrorMessage(files::kCannotWrite, "/nix/demo.pbas", EACCES));
              }).toStdString(),
              std::string("„/nix/demo.pbas“ lässt sich nicht schreiben: ") + std::strerror(EACCES));
    // An int carries no message, so the report falls back to its own translated sentence.
    EXPECT_EQ(ShownErrorReport([] { throw 42; }), "Unbekannter Fehler");
    // Messages the system fixes stay as they are.
    EXPECT_EQ(ShownErrorReport([] { throw editor::ConversionError("0xZZ"); }),
              "\"0xZZ\" is an invalid integer");
    // The exception's text must reach the box word for word, although the rest of the report is
    // translated.
    EXPECT_EQ(ShownErrorReport([] { throw std::runtime_error("File not open"); }), "File not open");
}

}  // namespace
