// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/lab_controls.h"

#include <QScrollBar>
#include <QString>

#include "app/ui/fitting_label.h"
#include "app/ui/widget_text.h"

namespace ui {

// Forwards the lab logic's calls to Qt widgets and builds its number formatter.
// ReadoutLabelSet::show wraps the chosen label in a temporary LabelCaption, so readouts and
// captions set their text the same way.
void LabelCaption::setText(std::string_view text) {
    label_.setFittedText(Utf8Text(text));
}

void ScrollBarSlider::setMaximum(int maximum) {
    bar_.setMaximum(maximum);
}

void ScrollBarSlider::setPosition(int position) {
    bar_.setValue(position);
}

void ScrollBarSlider::setEnabled(bool enabled) {
    bar_.setEnabled(enabled);
}

void ReadoutLabelSet::show(int labelNumber, std::string_view text) {
    // Label numbers start at 1; one outside the set is ignored.
    if (labelNumber < 1 || labelNumber > static_cast<int>(labels_.size())) return;
    LabelCaption(*labels_[static_cast<std::size_t>(labelNumber - 1)]).setText(text);
}

lab::DecimalFormatter LocaleDecimals(const QLocale& locale) {
    QLocale withoutGroups = locale;
    // The OR keeps the locale's other options.
    withoutGroups.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    // The formatter holds its own copy of the locale, so it does not depend on the caller's.
    return [locale = withoutGroups](double value, int decimals) {
        return locale.toString(value, 'f', decimals).toStdString();
    };
}

}  // namespace ui
