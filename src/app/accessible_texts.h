// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a screen reader says of each control of the main window: its name where its caption
// does not tell it (or it has none) and a description of what it does, by designer name.
// The texts are marked for translation in the context of the window ("app::TForm1") and
// translated where they are set.

#include <QtGlobal>
#include <array>
#include <string_view>

namespace app::accessible {

// A control by designer name; a null name keeps the caption as the name.
struct TextRow {
    std::string_view control;
    const char* name;
    const char* description;
};

#define KESTRUM_TEXT(text) QT_TRANSLATE_NOOP("app::TForm1", text)

inline constexpr std::array<TextRow, 19> kEditorTexts = {{
    {"ListBox1", KESTRUM_TEXT("Program"),
     KESTRUM_TEXT("The program's lines. A command button adds its line before the selected "
                  "line; Delete removes the selected line")},
    {"Edit1", KESTRUM_TEXT("Value for A = to D ="),
     KESTRUM_TEXT("The number that A =, B =, C = and D = put into their line: decimal, 0x "
                  "hexadecimal or 0b binary")},
    {"Edit2", KESTRUM_TEXT("Value for Pout = to Pulldown ="),
     KESTRUM_TEXT("The number that Pout =, Pdir=, Pullup = and Pulldown = put into their line")},
    {"Edit3", KESTRUM_TEXT("Value for PWM1 = to A = A Or"),
     KESTRUM_TEXT("The number that PWM1 =, PWM 2 =, A = A And and A = A Or put into their line")},
    {"Edit4", KESTRUM_TEXT("Value for the delays"),
     KESTRUM_TEXT("How long Delay µs =, Delay ms =, Delay s = and Delay min = wait")},
    {"Edit5", KESTRUM_TEXT("Label for Label L to If A=B Goto L"),
     KESTRUM_TEXT("The label that Goto L, Gosub L and If A=B Goto L jump to; Label L puts the "
                  "number of the label it made here")},
    {"Edit6", KESTRUM_TEXT("Label for If A>B Goto L to D*Goto L"),
     KESTRUM_TEXT("The label that If A>B Goto L, If A<B Goto L, C*Goto L and D*Goto L jump to")},
    {"Edit7", KESTRUM_TEXT("Text for Rem"), KESTRUM_TEXT("The text of the remark that Rem adds")},
    {"Button59", nullptr,
     KESTRUM_TEXT("Opens a program (.pbas) or a data table (.dat) chosen in a file dialog")},
    {"Button60", nullptr,
     KESTRUM_TEXT("Saves the program (.pbas) or the data table (.dat) into a file")},
    {"Button61", nullptr, KESTRUM_TEXT("Starts a new, empty program")},
    {"Button62", nullptr,
     KESTRUM_TEXT("Downloads the program into the board and runs it; the output line shows what "
                  "it prints")},
    {"Button63", nullptr,
     KESTRUM_TEXT("Downloads the program into the board's EEPROM, where it stays after a reset")},
    {"Button64", nullptr, KESTRUM_TEXT("Stops the board's program (sends I)")},
    {"Button65", nullptr, KESTRUM_TEXT("The board's program goes on (sends J)")},
    {"Edit8", KESTRUM_TEXT("Board output"),
     KESTRUM_TEXT("What the board's program prints, and the state of the port. The context "
                  "menu copies, saves or clears it")},
    {"Edit9", KESTRUM_TEXT("Number for Input A"),
     KESTRUM_TEXT("Enter sends this number to the board's program, which waits for it at "
                  "Input A")},
    {"ComboBox1", KESTRUM_TEXT("Board"),
     KESTRUM_TEXT("The kind of board: Pico, Nano, Tiny or CH32")},
    {"ComboBox2", KESTRUM_TEXT("Port"),
     KESTRUM_TEXT("The serial port of the board, COM1: to COM15:, a device, or SIM: for the "
                  "built-in virtual board")},
}};

// A command button's description: what its line does and where its value comes from, by the
// command's parameter kind (0: none, 1 to 7: Edit1 to Edit7). %1 is the caption, %2 the
// name of the field.
inline constexpr const char* kCommandWithoutValue =
    KESTRUM_TEXT("Adds the line %1 to the program, before the selected line");
inline constexpr const char* kCommandWithValue = KESTRUM_TEXT(
    "Adds the line %1 to the program, before the selected line, with the value "
    "from the field %2 at the end of its row");
inline constexpr const char* kCommandLabel = KESTRUM_TEXT(
    "Adds %1, a new label, to the program before the selected line; its number goes "
    "into the field %2");
inline constexpr const char* kCommandRemark = KESTRUM_TEXT(
    "Adds %1, a remark with the text from the field %2, to the program before the "
    "selected line");

inline constexpr std::array<TextRow, 24> kLabTexts = {{
    {"Panel1", KESTRUM_TEXT("Lab panel"),
     KESTRUM_TEXT("The board's registers, inputs and pins, the setters, the plot and the signal "
                  "generator")},
    {"Edit11", KESTRUM_TEXT("Value for A"), nullptr},
    {"Edit12", KESTRUM_TEXT("Value for B"), nullptr},
    {"Edit13", KESTRUM_TEXT("Value for C"), nullptr},
    {"Edit14", KESTRUM_TEXT("Value for D"), nullptr},
    {"Edit15", KESTRUM_TEXT("Value for Pout"), nullptr},
    {"Edit16", KESTRUM_TEXT("Value for Pdir"), nullptr},
    {"Edit17", KESTRUM_TEXT("Value for Pullup"), nullptr},
    {"Edit18", KESTRUM_TEXT("Value for Pulldown"), nullptr},
    {"Edit19", KESTRUM_TEXT("Value for PWM1"), nullptr},
    {"Edit20", KESTRUM_TEXT("Value for PWM2"), nullptr},
    {"ScrollBar1", KESTRUM_TEXT("PWM1 duty"), nullptr},
    {"ScrollBar2", KESTRUM_TEXT("PWM2 duty"), nullptr},
    {"ScrollBar3", KESTRUM_TEXT("ADC reference"), nullptr},
    {"ScrollBar4", KESTRUM_TEXT("PWM frequency"), nullptr},
    {"Edit21", KESTRUM_TEXT("Repeat (s)"), nullptr},
    {"Edit10", KESTRUM_TEXT("Time per division (s/div)"), nullptr},
    {"Button81", nullptr, KESTRUM_TEXT("Stops the board's program from the lab panel (sends I)")},
    {"Button82", nullptr,
     KESTRUM_TEXT("The board's program goes on, from the lab panel (sends J)")},
    {"Panel1Canvas", KESTRUM_TEXT("Plot"), nullptr},
    {"Image1", KESTRUM_TEXT("Pins of the Pico board"), nullptr},
    {"Image2", KESTRUM_TEXT("Pins of the Nano board"), nullptr},
    {"Image3", KESTRUM_TEXT("Pins of the Tiny board"), nullptr},
    {"Image4", KESTRUM_TEXT("Pins of the CH32 board"), nullptr},
}};

// The plot's description, after each sweep: the mode and what the sweep showed.
inline constexpr const char* kPlotEmpty = KESTRUM_TEXT("Empty grid; no sweep yet");
inline constexpr const char* kPlotSweep = KESTRUM_TEXT("%1, %2 samples");
inline constexpr const char* kPlotTraceRange = KESTRUM_TEXT("%1 min %2, max %3");
inline constexpr const char* kPlotBitHigh = KESTRUM_TEXT("%1 high in %2");

#undef KESTRUM_TEXT

}  // namespace app::accessible
