// SPDX-License-Identifier: GPL-3.0-or-later
// The first steps the README suggests, as a new user follows them: on the built-in board
// that scripts/run selects, the program clicked together from the buttons the README names
// by their captions, then Run. Output printed in the first moments after a download is
// discarded by design, so the suggested program waits before its first print: every count
// it prints shows, from the first one on.

#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

#include "app/core_services.h"
#include "app/form_fixture.h"
#include "app/ui/output_line_edit.h"

namespace testing_e2e {
namespace {

class FirstSteps : public testing_app::FormTest {
  protected:
    // Clicks the one button whose caption, without its surrounding blanks, is `caption`.
    void clickCaption(const QString& caption) {
        std::vector<QPushButton*> found;
        for (QPushButton* button : form().findChildren<QPushButton*>()) {
            if (button->text().trimmed() == caption) found.push_back(button);
        }
        ASSERT_EQ(found.size(), 1u) << caption.toStdString();
        QTest::mouseClick(found.front(), Qt::LeftButton);
    }

    app::CoreServices services;  // "SIM:" reaches the built-in board
};

TEST_F(FirstSteps, TheSuggestedProgramShowsEveryCountFromTheFirst) {
    writeSettings("SIM:\r\nPico\r\n");  // what scripts/run writes on a first start
    createForm();
    for (const char* caption : {"Label L", "Delay ms =", "A = A + 1", "Print A", "Goto L"}) {
        clickCaption(QString::fromUtf8(caption));
    }
    EXPECT_EQ(lines(),
              (std::vector<std::string>{
                  testing_app::kStart, "              L1:", "0x19FA  Delay ms = 250",
                  "0x2800  A = A + 1", "0x4200  Print A", "0x2000  Goto L1:", testing_app::kEnd}));

    clickCaption(QStringLiteral("Run"));
    // Each count is its digits, a blank, the CR the blank stands in front of, and a LF.
    const std::string firstCounts = "1 \r\n2 \r\n3 \r\n";
    // The download's echo stands in the output line until the output terminal clears it.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return form().Edit8->text().find("3 \r\n") != std::string::npos; }, 15000));
    EXPECT_EQ(form().Edit8->text().substr(0, firstCounts.size()), firstCounts);
    EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace testing_e2e
