// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The words of the help view's pin diagrams (src/resources/board_*.svg), marked for
// translation in the context "ui::HelpPictures": a picture shows each text of it in the
// window's language where it is one of these, as it stands otherwise (pin and signal names,
// Gosub numbers). tests/app/picture_words_test.cpp holds the pictures to this list.

#include <QtGlobal>
#include <array>

namespace app::pictures {

// Lists, as constant data, the texts that appear in the pin diagrams and can be translated.
// QT_TRANSLATE_NOOP only marks a text for the translation tools and leaves the literal itself, so
// the array holds the English source strings and each still has to be looked up when it is shown.
// Lookup goes by the exact source text, so trailing commas and the two spaces before the arrow in
// "functions by B  →" are part of an entry. Some entries are not ASCII (÷, …, –, →). Element type
// and count are deduced from the list, and "op-amp" at the end breaks the sorted order, so a
// search cannot rely on it.
inline constexpr std::array kPictureWords = {
    QT_TRANSLATE_NOOP("ui::HelpPictures", "0 = 0.55 V, 1 = 1.1 V, 2 = 1.5 V,"),
    QT_TRANSLATE_NOOP("ui::HelpPictures", "0 = 1.1 V, 1 = Ext (AREF), 2 = VDD"),
    QT_TRANSLATE_NOOP("ui::HelpPictures", "0 = 78.1 kHz, 1 = 39.1 kHz, 2 = 19.5 kHz,"),
    QT_TRANSLATE_NOOP("ui::HelpPictures", "187.5 kHz ÷ 1 … 187"),
    QT_TRANSLATE_NOOP("ui::HelpPictures", "250 kHz ÷ divisor 1 … 250"),
    QT_TRANSLATE_NOOP("ui::HelpPictures", "3 = 2.5 V, 4 = 4.3 V, 5 = VDD"),
    QT_TRANSLATE_NOOP("ui::HelpPictures", "3 = 3.9 kHz, 4 = 31 kHz"),
    QT_TRANSLATE_NOOP("ui::HelpPictures", "3 = 9.8 kHz, 4 = 4.9 kHz, 5 = 1.2 kHz,"),
    QT_TRANSLATE_NOOP("ui::HelpPictures", "3.3 V regulator"),
    QT_TRANSLATE_NOOP("ui::HelpPictures", "ADC reference"),
    QT_TRANSLATE_NOOP("ui::HelpPictures", "CH32V003F4P6 board"),
    QT_TRANSLATE_NOOP("ui::HelpPictures", "DDS with scope"),
    QT_TRANSLATE_NOOP("ui::HelpPictures", "Mega328 board"),
    QT_TRANSLATE_NOOP("ui::HelpPictures", "PWM frequency"),
    QT_TRANSLATE_NOOP("ui::HelpPictures", "Port registers: bit n is pin Pn"),
    QT_TRANSLATE_NOOP("ui::HelpPictures", "RP2040 board"),
    QT_TRANSLATE_NOOP("ui::HelpPictures", "Reset: button from RUN to GND"),
    QT_TRANSLATE_NOOP("ui::HelpPictures", "Tiny3216 board"),
    QT_TRANSLATE_NOOP("ui::HelpPictures", "USB: power and the serial line"),
    QT_TRANSLATE_NOOP("ui::HelpPictures", "amplifier (op-amp)"),
    QT_TRANSLATE_NOOP("ui::HelpPictures", "analogue output (PA6)"),
    QT_TRANSLATE_NOOP("ui::HelpPictures", "built-in subroutines"),
    QT_TRANSLATE_NOOP("ui::HelpPictures", "built-in subroutines of the board"),
    QT_TRANSLATE_NOOP("ui::HelpPictures", "crystal (PA1, PA2)"),
    QT_TRANSLATE_NOOP("ui::HelpPictures", "data-table access"),
    QT_TRANSLATE_NOOP("ui::HelpPictures", "direction, input or output"),
    QT_TRANSLATE_NOOP("ui::HelpPictures", "flash access"),
    QT_TRANSLATE_NOOP("ui::HelpPictures", "functions by B  →"),
    QT_TRANSLATE_NOOP("ui::HelpPictures", "further PWM frequencies,"),
    QT_TRANSLATE_NOOP("ui::HelpPictures", "measure capacitance"),
    QT_TRANSLATE_NOOP("ui::HelpPictures", "measure frequency"),
    QT_TRANSLATE_NOOP("ui::HelpPictures", "measure resistance"),
    QT_TRANSLATE_NOOP("ui::HelpPictures", "on A0–A2"),
    QT_TRANSLATE_NOOP("ui::HelpPictures", "on D11"),
    QT_TRANSLATE_NOOP("ui::HelpPictures", "on D2–D8,"),
    QT_TRANSLATE_NOOP("ui::HelpPictures", "on D9, D10"),
    QT_TRANSLATE_NOOP("ui::HelpPictures", "on GP0–GP7"),
    QT_TRANSLATE_NOOP("ui::HelpPictures", "on GP26–GP28"),
    QT_TRANSLATE_NOOP("ui::HelpPictures", "on GP8, GP9"),
    QT_TRANSLATE_NOOP("ui::HelpPictures", "on PA1–PA3"),
    QT_TRANSLATE_NOOP("ui::HelpPictures", "on PA2, PA1, PD4"),
    QT_TRANSLATE_NOOP("ui::HelpPictures", "on PA4, PA5, PA7, PB5"),
    QT_TRANSLATE_NOOP("ui::HelpPictures", "on PC0–PC3,"),
    QT_TRANSLATE_NOOP("ui::HelpPictures", "on PC0–PC7"),
    QT_TRANSLATE_NOOP("ui::HelpPictures", "on PD2, PD3"),
    QT_TRANSLATE_NOOP("ui::HelpPictures", "output levels"),
    QT_TRANSLATE_NOOP("ui::HelpPictures", "output modes"),
    QT_TRANSLATE_NOOP("ui::HelpPictures", "pin states, read"),
    QT_TRANSLATE_NOOP("ui::HelpPictures", "programming pin and reset (PA0)"),
    QT_TRANSLATE_NOOP("ui::HelpPictures", "pull-up resistors on"),
    QT_TRANSLATE_NOOP("ui::HelpPictures", "register B selects:"),
    QT_TRANSLATE_NOOP("ui::HelpPictures", "reset"),
    QT_TRANSLATE_NOOP("ui::HelpPictures", "scope AD0"),
    QT_TRANSLATE_NOOP("ui::HelpPictures", "scope AD0/1"),
    QT_TRANSLATE_NOOP("ui::HelpPictures", "scope, sine, DDS and"),
    QT_TRANSLATE_NOOP("ui::HelpPictures", "serial line to the USB adapter"),
    QT_TRANSLATE_NOOP("ui::HelpPictures", "set B, then Gosub 250"),
    QT_TRANSLATE_NOOP("ui::HelpPictures", "sine"),
    QT_TRANSLATE_NOOP("ui::HelpPictures", "sweep"),
    QT_TRANSLATE_NOOP("ui::HelpPictures", "sweep routines"),
    QT_TRANSLATE_NOOP("ui::HelpPictures", "op-amp"),
};

}  // namespace app::pictures
