// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/sweep_browser.h"

#include <QAction>
#include <QKeySequence>
#include <QShortcut>
#include <utility>

#include "app/lab_panel_hints.h"
#include "app/t_form1.h"
#include "app/ui/handler_guard.h"
#include "app/ui/hint_label.h"
#include "app/ui/plot_viewer.h"
#include "lab/answered_samples.h"

namespace app {
namespace {

// A key that rests until the lab panel shows a file of several sweeps; it runs `step` guarded.
QShortcut* StepKey(QWidget& window, Qt::Key key, SweepBrowser& browser,
                   void (SweepBrowser::*step)()) {
    auto* shortcut = new QShortcut(QKeySequence(key), &window);
    shortcut->setContext(Qt::WindowShortcut);
    shortcut->setEnabled(false);
    QObject::connect(shortcut, &QShortcut::activated, &window, ui::Guarded(&browser, step));
    return shortcut;
}

}  // namespace

// The shortcuts are children of the window, which deletes them, so keys_ holds plain pointers.
// They start disabled, and showNumber or useKeys switches them on.
SweepBrowser::SweepBrowser(Parts parts) : parts_(parts) {
    auto* number =
        new ui::HintLabel(QString(), ui::HintLabel::Look::Boxed, parts_.scale, &parts_.panel);
    number->setObjectName(QStringLiteral("SweepNumberHint"));
    number->stackUnder(&parts_.pictures);
    parts_.viewer.overlay().addLabel(*number, ui::OverlayPlace::TopLeft);
    numberHint_ = number;
    keys_ = {StepKey(parts_.window, Qt::Key_PageDown, *this, &SweepBrowser::next),
             StepKey(parts_.window, Qt::Key_PageUp, *this, &SweepBrowser::previous)};
}

void SweepBrowser::open(const std::string& path) {
    if (parts_.viewer.running()) return;
    auto opened = std::make_unique<lab::SweepsFile>(path);
    // The file and its first sweep are read into locals first. If either raises an error, opened_,
    // the plot and the sweep number are still those from before.
    lab::SampleRecord first = opened->sweep(0).record;
    opened_ = std::move(opened);
    show(0, std::move(first));
    // Reported last, so the sweep is already on the plot when the note appears.
    if (const auto& note = opened_->note()) ui::ReportError(*note);
}

void SweepBrowser::next() {
    // With three sweeps and shown_ at 2, 2 + 1 >= 3 holds and the last sweep stays.
    if (parts_.viewer.running() || !opened_ || shown_ + 1 >= opened_->count()) return;
    show(shown_ + 1);
}

void SweepBrowser::previous() {
    if (parts_.viewer.running() || shown_ == 0 || !opened_) return;
    show(shown_ - 1);
}

// Resetting shown_ along with the file keeps it at 0 whenever no file is open; showMenuEntries
// relies on that to disable "Previous sweep". shownRecord_ keeps its content.
void SweepBrowser::forget() {
    opened_.reset();
    shown_ = 0;
    numberHint_->hide();
    setKeysEnabled(false);
}

void SweepBrowser::useKeys(bool labPanelShown) {
    setKeysEnabled(labPanelShown && opened_ && opened_->count() > 1);
}

void SweepBrowser::showMenuEntries() {
    // Without a file the count is 0, so both entries are hidden and the comparisons below disable
    // them.
    const std::size_t opened = opened_ ? opened_->count() : 0;
    const bool severalShown = opened > 1;
    parts_.nextItem.setVisible(severalShown);
    parts_.previousItem.setVisible(severalShown);
    parts_.nextItem.setEnabled(shown_ + 1 < opened);
    parts_.previousItem.setEnabled(shown_ > 0);
}

void SweepBrowser::show(std::size_t index) {
    // Needs an open file and an index below its count. The record is read before the other
    // overload changes anything, so a read error leaves the shown sweep and its number in step.
    show(index, opened_->sweep(index).record);
}

void SweepBrowser::show(std::size_t index, lab::SampleRecord record) {
    shown_ = index;
    // The record is moved into the member, so what the viewer is given outlives this call.
    shownRecord_ = std::move(record);
    const lab::SampleRecord& shown = shownRecord_;
    // The mode is looked up from the caption stored with the sweep; null means it matched none,
    // and then neither hint below is shown.
    const lab::PlotModeTraits* mode = lab::TraitsOfCaption(shown.mode);
    parts_.viewer.showOpened(shown);
    parts_.hints.showBitTraceNames(mode != nullptr && mode->style == lab::TraceStyle::BitSteps);
    // A sweep without rows does not bring up the silent hint; it takes rows of which none shows in
    // this mode.
    parts_.hints.setPlotSilentHintShown(mode != nullptr && !shown.rows.empty() &&
                                        !lab::AnySampleShows(shown, *mode));
    showNumber();
}

void SweepBrowser::showNumber() {
    const std::size_t count = opened_->count();
    const bool several = count > 1;
    if (several) {
        // shown_ counts from 0 and the text from 1. Both numbers are formatted with the panel's
        // locale.
        const QString text = TForm1::tr("Sweep %1 of %2 (PgUp, PgDn)")
                                 .arg(parts_.locale.toString(static_cast<qulonglong>(shown_ + 1)),
                                      parts_.locale.toString(static_cast<qulonglong>(count)));
        numberHint_->setText(text);
        numberHint_->setAccessibleName(text);
        // The text's width changes with its digits, for example from sweep 9 to 10, so the label
        // is fitted again each time.
        numberHint_->adjustSize();
    }
    numberHint_->setVisible(several);
    setKeysEnabled(several);
}

void SweepBrowser::setKeysEnabled(bool enabled) {
    for (QShortcut* key : keys_)
        key->setEnabled(enabled);
}

}  // namespace app
