// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The help view's pin diagrams in words, for a screen reader: what each picture shows, its
// pin list and its table of built-in subroutines (Gosub), in the order the picture shows
// them. Marked for translation in the window's context ("app::TForm1").

#include <QtGlobal>
#include <array>

namespace app::accessible {

// A compile-time table of spoken descriptions, one entry for each board picture, with pins and
// subroutines kept as separate texts. QT_TRANSLATE_NOOP only marks a literal for extraction and
// yields it unchanged, so the table holds the English source, and a user of it has to call
// translate() with the context "app::TForm1" to get the user's language. Entries carry no board
// key and are told apart by position: index 0 is Pico and index 3 is CH32, so a changed order
// would pair a picture with another board's words.
struct PictureText {
    // Points at a string literal, which lives as long as the program, so there is nothing to free.
    // Adjacent pieces of a literal join with nothing between them, so each break needs its own
    // space: "PWM2 on GP9; " runs straight into "AD0 on GP26".
    const char* pins;
    // Second in each entry's braces. Both members have the same type, so swapped texts would still
    // compile. The wording is also the key of its translation: after a figure is changed here, the
    // old translation no longer matches and the English text shows until the catalogue is updated.
    const char* subroutines;
};

// Image1 to Image4: Pico, Nano, Tiny, CH32.
inline constexpr std::array<PictureText, 4> kPictureTexts = {{
    {QT_TRANSLATE_NOOP(
         "app::TForm1",
         "Pico board, RP2040. Pins: P0 to P7 on GP0 to GP7; PWM1 on GP8, PWM2 on GP9; "
         "AD0 on GP26, AD1 on GP27, AD2 on GP28. Reset: a button from RUN to GND. "
         "USB: power and the serial line."),
     QT_TRANSLATE_NOOP(
         "app::TForm1",
         "Built-in subroutines: Gosub 240, PWM frequency, 250 kHz divided by a divisor "
         "of 1 to 250; Gosub 241, 3.3 V regulator; Gosub 242, scope AD0; Gosub 243, "
         "scope AD0/1; Gosub 244, sine; Gosub 245, DDS with scope; Gosub 246, sweep.")},
    {QT_TRANSLATE_NOOP(
         "app::TForm1",
         "Nano board, Mega328. Pins: P0 to P6 on D2 to D8, P7 on D11; PWM1 on D9, PWM2 "
         "on D10; AD0 to AD2 on A0 to A2. Port registers, bit n is pin Pn: Pout, output "
         "levels; Pdir, direction, input or output; Pin, pin states, read; Pullup, "
         "pull-up resistors on."),
     QT_TRANSLATE_NOOP("app::TForm1",
                       "Built-in subroutines: Gosub 240, PWM frequency, 0 = 30 Hz, 1 = 120 Hz, "
                       "2 = 490 Hz, 3 = 3.9 kHz, 4 = 31 kHz; Gosub 241, ADC reference, 0 = 1.1 V, "
                       "1 = Ext (AREF), 2 = VDD; Gosub 242, scope AD0; Gosub 243, scope AD0/1; "
                       "Gosub 244, sine; Gosub 245, DDS with scope; Gosub 246, sweep.")},
    {QT_TRANSLATE_NOOP(
         "app::TForm1",
         "Tiny board, Tiny3216. Pins: P0 to P3 on PC0 to PC3, P4 to P7 on PA4, PA5, "
         "PA7 and PB5; PWM; AD0 to AD2 on PA1 to PA3; DA, analogue output, on PA6; "
         "UPDI, programming pin and reset, on PA0; TxD and RxD, serial line to the USB "
         "adapter."),
     QT_TRANSLATE_NOOP(
         "app::TForm1",
         "Built-in subroutines: Gosub 240, PWM frequency, 0 = 78.1 kHz, 1 = 39.1 kHz, "
         "2 = 19.5 kHz, 3 = 9.8 kHz, 4 = 4.9 kHz, 5 = 1.2 kHz, 6 = 305 Hz, 7 = 76 Hz; "
         "Gosub 241, ADC reference, 0 = 0.55 V, 1 = 1.1 V, 2 = 1.5 V, 3 = 2.5 V, "
         "4 = 4.3 V, 5 = VDD; Gosub 242, scope AD0; Gosub 243, scope AD0/1; Gosub 244, "
         "sine; Gosub 245, DDS with scope; Gosub 246, sweep.")},
    {QT_TRANSLATE_NOOP("app::TForm1",
                       "CH32 board, CH32V003F4P6, with an operational amplifier. Pins: P0 to P7 on "
                       "PC0 to PC7; PWM1 on PD2, PWM2 on PD3; AD0 on PA2, AD1 on PA1, AD2 on PD4; "
                       "SWIO, TxD, RxD and Reset."),
     QT_TRANSLATE_NOOP(
         "app::TForm1",
         "Built-in subroutines, Gosub 240 to 255: Gosub 240, PWM frequency, 187.5 kHz "
         "divided by 1 to 187; Gosub 242, scope AD0; Gosub 243, scope AD0/1; Gosub 244, "
         "sine; Gosub 245, DDS with scope; Gosub 246, sweep; Gosub 241, 247 to 249 and "
         "251 to 255, further PWM frequencies, scope, sine, DDS and sweep routines; "
         "Gosub 250, functions selected by register B: flash access, data-table access, "
         "output modes, amplifier (op-amp), measure resistance, measure capacitance, "
         "measure frequency, reset, crystal (PA1, PA2). Set B, then Gosub 250.")},
}};

}  // namespace app::accessible
