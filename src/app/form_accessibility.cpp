// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader says of the window: a name for every control whose caption does not
// say what it is, a description where the caption is not enough (every command button says
// what its line does and where its value comes from), the units' labels tied to their time
// fields, the pin diagrams in words, and the plot's description: the mode and what the last
// sweep showed.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/accessible_texts.h"
#include "app/help_picture_texts.h"
#include "app/t_form1.h"
#include "app/ui/byte_combo_box.h"
#include "app/ui/fitting_label.h"
#include "app/ui/plot_canvas.h"
#include "app/ui/plot_viewer.h"
#include "app/ui/svg_picture.h"
#include "app/ui/widget_text.h"
#include "editor/command_table.h"
#include "lab/sweep_summary.h"

namespace app {

namespace {

void ApplyTexts(QWidget& control, const accessible::TextRow& row) {
    if (row.name != nullptr) control.setAccessibleName(TForm1::tr(row.name));
    if (row.description != nullptr) control.setAccessibleDescription(TForm1::tr(row.description));
}

const char* CommandDescription(const editor::CommandRow& command, int tag) {
    if (!editor::TakesField(command.parameterKind)) return accessible::kCommandWithoutValue;
    if (tag == editor::kLabelRow) return accessible::kCommandLabel;
    if (tag == editor::kRemarkRow) return accessible::kCommandRemark;
    return accessible::kCommandWithValue;
}

QString TraceText(const lab::TraceSummary& trace, bool bits) {
    const QString name = ui::Utf8Text(trace.name);
    if (!trace.answered) return TForm1::tr(accessible::kPlotTraceUnanswered).arg(name).trimmed();
    if (bits) return TForm1::tr(accessible::kPlotBitHigh).arg(name).arg(trace.highSamples);
    return TForm1::tr(accessible::kPlotTraceRange).arg(name).arg(trace.lowest).arg(trace.highest);
}

QString PlotDescription(const lab::SweepSummary& sweep) {
    if (sweep.mode.empty()) return TForm1::tr(accessible::kPlotEmpty);
    QStringList parts = {
        TForm1::tr(accessible::kPlotSweep).arg(ui::Utf8Text(sweep.mode)).arg(sweep.samples)};
    if (sweep.unanswered > 0)
        parts << TForm1::tr(accessible::kPlotUnanswered).arg(sweep.unanswered);
    if (sweep.traces.size() == 1 && !sweep.bitTraces && sweep.traces.front().answered) {
        // One trace needs no name: "AD0, 500 samples, min 2, max 253".
        parts << TForm1::tr(accessible::kPlotTraceRange)
                     .arg(QString())
                     .arg(sweep.traces.front().lowest)
                     .arg(sweep.traces.front().highest)
                     .trimmed();
    } else {
        for (const lab::TraceSummary& trace : sweep.traces)
            parts << TraceText(trace, sweep.bitTraces);
    }
    return parts.join(QStringLiteral(", "));
}

}  // namespace

void TForm1::createAccessibleTexts() {
    for (const accessible::TextRow& row : accessible::kEditorTexts) {
        if (auto* control = findChild<QWidget*>(ui::Utf8Text(row.control)))
            ApplyTexts(*control, row);
    }
    for (const accessible::TextRow& row : accessible::kLabTexts) {
        if (auto* control = findChild<QWidget*>(ui::Utf8Text(row.control)))
            ApplyTexts(*control, row);
    }
    labelBoxes();
    describeCommandButtons();
    describePictures();
    Label13->setBuddy(Edit21);
    Label14->setBuddy(Edit10);
    describePlot(false);
}

// On Linux a screen reader takes a box's name from its text and what it is from a label tied
// to it; the window has no room for one, so the labels are tied to the boxes unseen.
void TForm1::labelBoxes() {
    const std::array<QWidget*, 2> boxes = {ComboBox1, ComboBox2};
    for (QWidget* box : boxes) {
        auto* label = new QLabel(box->accessibleName(), client());
        label->setObjectName(box->objectName() + QStringLiteral("Label"));
        label->setBuddy(box);
        label->hide();
    }
}

void TForm1::describeCommandButtons() {
    const auto fields = parameterFields();
    for (QPushButton* button : CommandButtons) {
        const int tag = button->property("Tag").toInt();
        const editor::CommandRow& command = editor::CommandTable(tag);
        const editor::ParameterKind kind = command.parameterKind;
        const QString text = tr(CommandDescription(command, tag));
        const QString caption = button->text().trimmed();
        button->setAccessibleDescription(
            editor::TakesField(kind)
                ? text.arg(caption, fields[editor::FieldIndexOf(kind)]->accessibleName())
                : text.arg(caption));
    }
}

void TForm1::describePictures() {
    const auto pictures = images();
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const accessible::PictureText& text = accessible::kPictureTexts[i];
        pictures[i]->setAccessibleDescription(tr(text.pins) + u' ' + tr(text.subroutines));
    }
}

// After a sweep: its mode and values; on a fresh grid: that it is empty.
void TForm1::describePlot(bool afterSweep) {
    const lab::SweepSummary sweep =
        afterSweep ? lab::SummaryOf(state_.lastCycle.record()) : lab::SweepSummary{};
    plotViewer_->setSweepDescription(PlotDescription(sweep));
}

}  // namespace app
