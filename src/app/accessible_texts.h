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
    // The key a row is found by, compared with a control's designer name. It views a string
    // literal, so it stays valid for the whole run; a row built from a temporary string would
    // leave it dangling.
    std::string_view control;
    // The English source text, not the translated one: QT_TRANSLATE_NOOP gives its literal back
    // unchanged. It has to go through Qt's translation with the same context, "app::TForm1", or
    // the lookup finds nothing and the English text is shown.
    const char* name;
    // English source text like the name, and null where the name alone says enough, as in most lab
    // rows. Test it for null before translating. Each row below fills at least one of the two
    // texts.
    const char* description;
};

// The declared size must follow the rows: one row too many does not compile, but one too few
// leaves a last row with an empty control and two null texts. The buttons have a null name because
// their caption is already spoken. Qt finds a translation by its source text, so rewording an
// entry here detaches its existing translations until they are updated.
inline constexpr std::array<TextRow, 19> kEditorTexts = {{
    {"ListBox1", QT_TRANSLATE_NOOP("app::TForm1", "Program"),
     QT_TRANSLATE_NOOP("app::TForm1",
                       "The program's lines. A command button adds its line before the selected "
                       "line; Delete removes the selected line")},
    {"Edit1", QT_TRANSLATE_NOOP("app::TForm1", "Value for A = to D ="),
     QT_TRANSLATE_NOOP("app::TForm1",
                       "The number that A =, B =, C = and D = put into their line: decimal, 0x "
                       "hexadecimal or 0b binary")},
    {"Edit2", QT_TRANSLATE_NOOP("app::TForm1", "Value for Pout = to Pulldown ="),
     QT_TRANSLATE_NOOP(
         "app::TForm1",
         "The number that Pout =, Pdir=, Pullup = and Pulldown = put into their line")},
    {"Edit3", QT_TRANSLATE_NOOP("app::TForm1", "Value for PWM1 = to A = A Or"),
     QT_TRANSLATE_NOOP(
         "app::TForm1",
         "The number that PWM1 =, PWM 2 =, A = A And and A = A Or put into their line")},
    {"Edit4", QT_TRANSLATE_NOOP("app::TForm1", "Value for the delays"),
     QT_TRANSLATE_NOOP("app::TForm1",
                       "How long Delay µs =, Delay ms =, Delay s = and Delay min = wait")},
    {"Edit5", QT_TRANSLATE_NOOP("app::TForm1", "Label for Label L to If A=B Goto L"),
     QT_TRANSLATE_NOOP("app::TForm1",
                       "The label that Goto L, Gosub L and If A=B Goto L jump to; Label L puts the "
                       "number of the label it made here")},
    {"Edit6", QT_TRANSLATE_NOOP("app::TForm1", "Label for If A>B Goto L to D*Goto L"),
     QT_TRANSLATE_NOOP(
         "app::TForm1",
         "The label that If A>B Goto L, If A<B Goto L, C*Goto L and D*Goto L jump to")},
    {"Edit7", QT_TRANSLATE_NOOP("app::TForm1", "Text for Rem"),
     QT_TRANSLATE_NOOP("app::TForm1", "The text of the remark that Rem adds")},
    {"Button59", nullptr,
     QT_TRANSLATE_NOOP("app::TForm1",
                       "Opens a program (.pbas) or a data table (.dat) chosen in a file dialog")},
    {"Button60", nullptr,
     QT_TRANSLATE_NOOP("app::TForm1",
                       "Saves the program (.pbas) or the data table (.dat) into a file")},
    {"Button61", nullptr, QT_TRANSLATE_NOOP("app::TForm1", "Starts a new, empty program")},
    {"Button62", nullptr,
     QT_TRANSLATE_NOOP(
         "app::TForm1",
         "Downloads the program into the board and runs it; the output line shows what "
         "it prints")},
    {"Button63", nullptr,
     QT_TRANSLATE_NOOP(
         "app::TForm1",
         "Downloads the program into the board's EEPROM, where it stays after a reset")},
    {"Button64", nullptr, QT_TRANSLATE_NOOP("app::TForm1", "Stops the board's program (sends I)")},
    {"Button65", nullptr,
     QT_TRANSLATE_NOOP("app::TForm1", "The board's program goes on (sends J)")},
    {"Edit8", QT_TRANSLATE_NOOP("app::TForm1", "Board output"),
     QT_TRANSLATE_NOOP("app::TForm1",
                       "What the board's program prints, and the state of the port. The context "
                       "menu copies, saves or clears it")},
    {"Edit9", QT_TRANSLATE_NOOP("app::TForm1", "Number for Input A"),
     QT_TRANSLATE_NOOP("app::TForm1",
                       "Enter sends this number to the board's program, which waits for it at "
                       "Input A")},
    {"ComboBox1", QT_TRANSLATE_NOOP("app::TForm1", "Board"),
     QT_TRANSLATE_NOOP("app::TForm1", "The kind of board: Pico, Nano, Tiny or CH32")},
    {"ComboBox2", QT_TRANSLATE_NOOP("app::TForm1", "Port"),
     QT_TRANSLATE_NOOP("app::TForm1",
                       "The serial port of the board, COM1: to COM15:, a device, or SIM: for the "
                       "built-in virtual board")},
}};

// A command button's description: what its line does and where its value comes from, by the
// command's parameter kind (0: none, 1 to 7: Edit1 to Edit7). %1 is the caption, %2 the
// name of the field.
inline constexpr const char* kCommandWithoutValue =
    QT_TRANSLATE_NOOP("app::TForm1", "Adds the line %1 to the program, before the selected line");
// For the commands that read a number out of a field. The placeholders are numbered, so a
// translation may put %2 before %1, but it must keep both, or the caption or the field goes
// unsaid.
inline constexpr const char* kCommandWithValue =
    QT_TRANSLATE_NOOP("app::TForm1",
                      "Adds the line %1 to the program, before the selected line, with the value "
                      "from the field %2 at the end of its row");
// Here the field is written, not read: the command makes the label and leaves its number in the
// field, ready for the jumps that take their target from there. This is the same behaviour that
// the description of Edit5 tells from the field's side.
inline constexpr const char* kCommandLabel = QT_TRANSLATE_NOOP(
    "app::TForm1",
    "Adds %1, a new label, to the program before the selected line; its number goes "
    "into the field %2");
// Set apart from the commands with a value because the field holds free text, not a number. With
// "Rem" for %1 and "Text for Rem" for %2 it begins "Adds Rem, a remark with the text from the
// field Text for Rem".
inline constexpr const char* kCommandRemark = QT_TRANSLATE_NOOP(
    "app::TForm1",
    "Adds %1, a remark with the text from the field %2, to the program before the "
    "selected line");

inline constexpr std::array<TextRow, 24> kLabTexts = {{
    {"Panel1", QT_TRANSLATE_NOOP("app::TForm1", "Lab panel"),
     QT_TRANSLATE_NOOP(
         "app::TForm1",
         "The board's registers, inputs and pins, the setters, the plot and the signal "
         "generator")},
    {"Edit11", QT_TRANSLATE_NOOP("app::TForm1", "Value for A"), nullptr},
    {"Edit12", QT_TRANSLATE_NOOP("app::TForm1", "Value for B"), nullptr},
    {"Edit13", QT_TRANSLATE_NOOP("app::TForm1", "Value for C"), nullptr},
    {"Edit14", QT_TRANSLATE_NOOP("app::TForm1", "Value for D"), nullptr},
    {"Edit15", QT_TRANSLATE_NOOP("app::TForm1", "Value for Pout"), nullptr},
    {"Edit16", QT_TRANSLATE_NOOP("app::TForm1", "Value for Pdir"), nullptr},
    {"Edit17", QT_TRANSLATE_NOOP("app::TForm1", "Value for Pullup"), nullptr},
    {"Edit18", QT_TRANSLATE_NOOP("app::TForm1", "Value for Pulldown"), nullptr},
    {"Edit19", QT_TRANSLATE_NOOP("app::TForm1", "Value for PWM1"), nullptr},
    {"Edit20", QT_TRANSLATE_NOOP("app::TForm1", "Value for PWM2"), nullptr},
    {"ScrollBar1", QT_TRANSLATE_NOOP("app::TForm1", "PWM1 duty"), nullptr},
    {"ScrollBar2", QT_TRANSLATE_NOOP("app::TForm1", "PWM2 duty"), nullptr},
    {"ScrollBar3", QT_TRANSLATE_NOOP("app::TForm1", "ADC reference"), nullptr},
    {"ScrollBar4", QT_TRANSLATE_NOOP("app::TForm1", "PWM frequency"), nullptr},
    {"Edit21", QT_TRANSLATE_NOOP("app::TForm1", "Repeat (s)"), nullptr},
    {"Edit10", QT_TRANSLATE_NOOP("app::TForm1", "Time per division (s/div)"), nullptr},
    {"Button81", nullptr,
     QT_TRANSLATE_NOOP("app::TForm1", "Stops the board's program from the lab panel (sends I)")},
    {"Button82", nullptr,
     QT_TRANSLATE_NOOP("app::TForm1", "The board's program goes on, from the lab panel (sends J)")},
    {"Panel1Canvas", QT_TRANSLATE_NOOP("app::TForm1", "Plot"), nullptr},
    {"Image1", QT_TRANSLATE_NOOP("app::TForm1", "Pins of the Pico board"), nullptr},
    {"Image2", QT_TRANSLATE_NOOP("app::TForm1", "Pins of the Nano board"), nullptr},
    {"Image3", QT_TRANSLATE_NOOP("app::TForm1", "Pins of the Tiny board"), nullptr},
    {"Image4", QT_TRANSLATE_NOOP("app::TForm1", "Pins of the CH32 board"), nullptr},
}};

// The plot's description, after each sweep: the mode and what the sweep showed.
inline constexpr const char* kPlotEmpty =
    QT_TRANSLATE_NOOP("app::TForm1", "Empty grid; no sweep yet");
// %1 is the mode and %2 the number of samples.
inline constexpr const char* kPlotSweep = QT_TRANSLATE_NOOP("app::TForm1", "%1, %2 samples");
// %1 is the trace, %2 its lowest and %3 its highest value: AD0 with 12 and 240 reads "AD0 min 12,
// max 240".
inline constexpr const char* kPlotTraceRange =
    QT_TRANSLATE_NOOP("app::TForm1", "%1 min %2, max %3");
// The counterpart of the range for a single bit, whose minimum and maximum could only be 0 or 1.
// The text adds no unit after %2, so a unit or percent sign has to come with the argument.
inline constexpr const char* kPlotBitHigh = QT_TRANSLATE_NOOP("app::TForm1", "%1 high in %2");
// Stands in place of the range for a trace without values, which has no minimum or maximum to
// give; it takes the trace's name alone.
inline constexpr const char* kPlotTraceUnanswered =
    QT_TRANSLATE_NOOP("app::TForm1", "%1 no answer");
// %1 is a count here, not a name as in the trace texts. "Them" means the samples, so this only
// makes sense after the text that counts them: "200 samples", then "3 of them without an answer".
inline constexpr const char* kPlotUnanswered =
    QT_TRANSLATE_NOOP("app::TForm1", "%1 of them without an answer");

}  // namespace app::accessible
