// SPDX-License-Identifier: GPL-3.0-or-later
// The window built from its rows: each row's member holds the control of the row's designer
// number, no two rows share a control, and every tooltip and screen-reader text, kept by
// designer name, reaches a control of that name.

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <set>
#include <string>

#include "app/accessible_texts.h"
#include "app/form_fixture.h"
#include "app/form_layout.h"
#include "app/lab_hints.h"
#include "app/ui/fitting_label.h"
#include "app/ui/svg_picture.h"
#include "app/ui/widget_text.h"

namespace testing_app {
namespace {

class ControlRowsTest : public FormTest {
  protected:
    // Each row's member: the control named prefix and the row's number, not seen before.
    template <typename Rows>
    void expectRows(const Rows& rows, const char* prefix) {
        for (const auto& row : rows) {
            const QObject* control = form().*row.member;
            const QString name = ui::NumberedName(prefix, row.number);
            ASSERT_NE(control, nullptr) << name.toStdString();
            EXPECT_EQ(control->objectName(), name);
            EXPECT_TRUE(seen_.insert(control).second) << name.toStdString() << " twice";
        }
    }

  private:
    std::set<const QObject*> seen_;
};

TEST_F(ControlRowsTest, EachRowsMemberHoldsTheControlOfItsNumber) {
    createForm();
    expectRows(app::layout::kMenuItems, "MenuItem");
    expectRows(app::layout::kImages, "Image");
    expectRows(app::layout::kParameterFields, "Edit");
    expectRows(app::layout::kActionButtons, "Button");
    expectRows(app::layout::kTimers, "Timer");
    expectRows(app::layout::kGroupBox1Labels, "Label");
    expectRows(app::layout::kGroupBox1Buttons, "Button");
    expectRows(app::layout::kGroupBox1Fields, "Edit");
    expectRows(app::layout::kGroupBox1ScrollBars, "ScrollBar");
    expectRows(app::layout::kPlotButtons, "Button");
    expectRows(app::layout::kPlotFields, "Edit");
    expectRows(app::layout::kPlotLabels, "Label");
    expectRows(app::layout::kSignalGeneratorButtons, "Button");
}

// A text whose designer name no control has would be lost without a word.
TEST_F(ControlRowsTest, EveryTextKeptByNameReachesItsControl) {
    app::TForm1& f = createForm();
    for (const app::hints::ToolTipRow& row : app::hints::kLabToolTips) {
        const auto* control = f.findChild<QWidget*>(ui::Utf8Text(row.control));
        ASSERT_NE(control, nullptr) << row.control;
        EXPECT_EQ(control->toolTip(), app::TForm1::tr(row.text)) << row.control;
    }
    const auto expectTexts = [&f](const auto& rows) {
        for (const app::accessible::TextRow& row : rows) {
            const auto* control = f.findChild<QWidget*>(ui::Utf8Text(row.control));
            ASSERT_NE(control, nullptr) << row.control;
            if (row.name != nullptr) {
                EXPECT_EQ(control->accessibleName(), app::TForm1::tr(row.name)) << row.control;
            }
            if (row.description != nullptr) {
                EXPECT_EQ(control->accessibleDescription(), app::TForm1::tr(row.description))
                    << row.control;
            }
        }
    };
    expectTexts(app::accessible::kEditorTexts);
    expectTexts(app::accessible::kLabTexts);
}

}  // namespace
}  // namespace testing_app
