// SPDX-License-Identifier: GPL-3.0-or-later
#include "board_panel/pwm_bars.h"

#include <QGridLayout>
#include <QLabel>

namespace board_panel {

// Builds two labelled bars and copies the snapshot's two PWM values into them on each refresh. The
// grid's widgets are children of this one, so Qt deletes them and bars_ only points at them.
PwmBars::PwmBars(QWidget* parent) : QWidget(parent) {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 2; ++i) {
        const QString name = QStringLiteral("PWM%1").arg(i + 1);
        grid->addWidget(new QLabel(name, this), i, 0);
        bars_[i] = new QProgressBar(this);
        bars_[i]->setObjectName(name);
        bars_[i]->setRange(0, 255);
        bars_[i]->setValue(0);
        // "%v" shows the value itself, where Qt's default format shows a percentage.
        bars_[i]->setFormat(QStringLiteral("%v"));
        grid->addWidget(bars_[i], i, 1);
    }
}

void PwmBars::refresh(const board::BoardSnapshot& snapshot) {
    const std::array<int, 2> values{snapshot.pwm1, snapshot.pwm2};
    for (int i = 0; i < 2; ++i) {
        if (bars_[i]->value() != values[i]) bars_[i]->setValue(values[i]);
    }
}

}  // namespace board_panel
