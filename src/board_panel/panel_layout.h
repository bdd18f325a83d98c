// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two ways the front panel lays out its parts. Wide: two columns, the program, its run
// controls, the registers and the printed lines on the left, the data memory, the pins, the
// PWM outputs and the analogue inputs on the right. Compact, for a screen that has no room
// for the wide panel beside the main window: the run controls above three tabs, "Program"
// (program, registers, printed lines), "Memory" (the data memory) and "Pins and signals"
// (pins, PWM outputs, analogue inputs), at little more than half the width.

#include <QWidget>

namespace board_panel {

struct PanelParts {
    QWidget* program;
    QWidget* controls;
    QWidget* registers;
    QWidget* printed;
    QWidget* memory;
    QWidget* pins;
    QWidget* pwm;
    QWidget* analogue;
};

// Lays the parts out on `window`, in place of the layout it had; the parts stay as they are.
void ArrangeWide(QWidget& window, const PanelParts& parts);
void ArrangeCompact(QWidget& window, const PanelParts& parts);

}  // namespace board_panel
