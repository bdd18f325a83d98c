// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the lab panel tells a newcomer: the tooltip of each of its controls (what it does and
// what it sends the board), and the quiet hints it shows by itself: over the plot while a
// streaming mode waits for the board's first numbers, on the "In/Out" box while the readout
// rests or the board does not take or answer what the panel sends, and the names of the bit
// traces. Places are design pixels (120 per inch).

#include <QtGlobal>
#include <array>
#include <string_view>

namespace app::hints {

// A control of the lab panel, by designer name, and its tooltip; a line break starts a new
// line of the tooltip. The texts are marked for translation in the window's context
// ("app::TForm1") and translated where they are set.
struct ToolTipRow {
    std::string_view control;
    const char* text;
};

// The tooltips that a time field and its caption share.
inline constexpr const char* kRepeatTimeTip =
    QT_TRANSLATE_NOOP("app::TForm1",
                      "Repeat time in seconds: the wait after each sweep before the next;\n"
                      "0 draws one sweep");
inline constexpr const char* kTimePerColumnTip =
    QT_TRANSLATE_NOOP("app::TForm1",
                      "Seconds per grid column for AD0 to Port 0...7: 50 samples a column\n"
                      "(0,2 s: one sample every 4 ms, a sweep of 2 s)");

inline constexpr std::array<ToolTipRow, 58> kLabToolTips = {{
    // The readout.
    {"Button75",
     QT_TRANSLATE_NOOP("app::TForm1",
                       "Starts the readout: asks A, B, C, D, E, F, G and H once a second")},
    {"Button76",
     QT_TRANSLATE_NOOP("app::TForm1", "Stops the readout; the values shown stay as last read")},
    {"Label1", QT_TRANSLATE_NOOP("app::TForm1", "Register A as last read (asks A)")},
    {"Label2", QT_TRANSLATE_NOOP("app::TForm1", "Register B as last read (asks B)")},
    {"Label3", QT_TRANSLATE_NOOP("app::TForm1", "Register C as last read (asks C)")},
    {"Label4", QT_TRANSLATE_NOOP("app::TForm1", "Register D as last read (asks D)")},
    {"Label5",
     QT_TRANSLATE_NOOP("app::TForm1", "The pins P0 to P7 as last read, one bit each (asks H)")},
    {"Label6",
     QT_TRANSLATE_NOOP("app::TForm1", "Analogue input AD0 as last read, 0 to 255 (asks E)")},
    {"Label7",
     QT_TRANSLATE_NOOP("app::TForm1", "Analogue input AD1 as last read, 0 to 255 (asks F)")},
    {"Label8",
     QT_TRANSLATE_NOOP("app::TForm1", "Analogue input AD2 as last read, 0 to 255 (asks G)")},
    // The setters, each with its field, and Stop and Go.
    {"Button77", QT_TRANSLATE_NOOP("app::TForm1", "Sends R and the number: sets register A")},
    {"Button78", QT_TRANSLATE_NOOP("app::TForm1", "Sends S and the number: sets register B")},
    {"Button79", QT_TRANSLATE_NOOP("app::TForm1", "Sends T and the number: sets register C")},
    {"Button80", QT_TRANSLATE_NOOP("app::TForm1", "Sends U and the number: sets register D")},
    {"Button86",
     QT_TRANSLATE_NOOP("app::TForm1", "Sends L and the number: sets the port's outputs P0 to P7")},
    {"Button87",
     QT_TRANSLATE_NOOP(
         "app::TForm1",
         "Sends K and the number: sets the port's direction\n(a 1 bit makes its pin an output)")},
    {"Button88",
     QT_TRANSLATE_NOOP("app::TForm1",
                       "Sends M and the number: pull-ups on the pins whose bits are 1")},
    {"Button89",
     QT_TRANSLATE_NOOP("app::TForm1",
                       "Sends N and the number: pull-downs on the pins whose bits are 1")},
    {"Button90",
     QT_TRANSLATE_NOOP("app::TForm1", "Sends O and the number: sets PWM output 1 (0 to 255)")},
    {"Button91",
     QT_TRANSLATE_NOOP("app::TForm1", "Sends P and the number: sets PWM output 2 (0 to 255)")},
    {"Edit11",
     QT_TRANSLATE_NOOP("app::TForm1", "The number A= sends: decimal, 0x hexadecimal or 0b binary")},
    {"Edit12",
     QT_TRANSLATE_NOOP("app::TForm1", "The number B= sends: decimal, 0x hexadecimal or 0b binary")},
    {"Edit13",
     QT_TRANSLATE_NOOP("app::TForm1", "The number C= sends: decimal, 0x hexadecimal or 0b binary")},
    {"Edit14",
     QT_TRANSLATE_NOOP("app::TForm1", "The number D= sends: decimal, 0x hexadecimal or 0b binary")},
    {"Edit15", QT_TRANSLATE_NOOP("app::TForm1",
                                 "The number Pout= sends: decimal, 0x hexadecimal or 0b binary")},
    {"Edit16", QT_TRANSLATE_NOOP("app::TForm1",
                                 "The number Pdir= sends: decimal, 0x hexadecimal or 0b binary")},
    {"Edit17", QT_TRANSLATE_NOOP("app::TForm1",
                                 "The number Pullup= sends: decimal, 0x hexadecimal or 0b binary")},
    {"Edit18",
     QT_TRANSLATE_NOOP("app::TForm1",
                       "The number Pulldown= sends: decimal, 0x hexadecimal or 0b binary")},
    {"Edit19", QT_TRANSLATE_NOOP("app::TForm1",
                                 "The number PWM1 sends: decimal, 0x hexadecimal or 0b binary")},
    {"Edit20", QT_TRANSLATE_NOOP("app::TForm1",
                                 "The number PWM2 sends: decimal, 0x hexadecimal or 0b binary")},
    {"Button81", QT_TRANSLATE_NOOP("app::TForm1", "Sends I: stops the program on the board")},
    {"Button82", QT_TRANSLATE_NOOP("app::TForm1", "Sends J: the program on the board goes on")},
    // The sliders and their captions.
    {"ScrollBar1",
     QT_TRANSLATE_NOOP("app::TForm1",
                       "Sends O and the position at every move: PWM output 1 (0 to 255)")},
    {"ScrollBar2",
     QT_TRANSLATE_NOOP("app::TForm1",
                       "Sends P and the position at every move: PWM output 2 (0 to 255)")},
    {"ScrollBar3",
     QT_TRANSLATE_NOOP("app::TForm1",
                       "Sends W and the position: the ADC reference (Nano and Tiny only)")},
    {"ScrollBar4",
     QT_TRANSLATE_NOOP("app::TForm1",
                       "Sends V and the board's setting for the position: the PWM frequency")},
    {"Label9", QT_TRANSLATE_NOOP("app::TForm1", "PWM output 1 as its slider set it")},
    {"Label10", QT_TRANSLATE_NOOP("app::TForm1", "PWM output 2 as its slider set it")},
    {"Label11", QT_TRANSLATE_NOOP("app::TForm1", "The ADC reference its slider set")},
    {"Label12", QT_TRANSLATE_NOOP("app::TForm1", "The PWM frequency its slider set")},
    // The signal generator.
    {"Button83",
     QT_TRANSLATE_NOOP("app::TForm1",
                       "Sends Q and 257 values of a sine to the board's signal generator;\n"
                       "the readout pauses")},
    {"Button84",
     QT_TRANSLATE_NOOP("app::TForm1",
                       "Sends Q and 257 values of a rectangle (0, then 255) to the board's signal "
                       "generator;\nthe readout pauses")},
    {"Button85",
     QT_TRANSLATE_NOOP("app::TForm1",
                       "Sends Q and 257 values of a triangle to the board's signal generator;\n"
                       "the readout pauses")},
    {"Button92", QT_TRANSLATE_NOOP(
                     "app::TForm1",
                     "Sends Q and the data table (the last Plotter sweep or an opened .dat file)\n"
                     "to the board's signal generator; the readout pauses")},
    // The plot modes, the time fields and the plot itself.
    {"Button66", QT_TRANSLATE_NOOP(
                     "app::TForm1",
                     "Plots the numbers the board prints, one a line, and keeps 256 of them as the "
                     "data table.\nEsc or a menu item stops the plot")},
    {"Button67", QT_TRANSLATE_NOOP("app::TForm1",
                                   "Plots the pairs of numbers the board prints as two traces.\n"
                                   "Esc or a menu item stops the plot")},
    {"Button68",
     QT_TRANSLATE_NOOP(
         "app::TForm1",
         "Plots the pairs of numbers the board prints: the first up, the second across.\n"
         "Esc or a menu item stops the plot")},
    {"Button69",
     QT_TRANSLATE_NOOP("app::TForm1",
                       "Plots the bits of the numbers the board prints as the traces P0 to P7.\n"
                       "Esc or a menu item stops the plot")},
    {"Button70",
     QT_TRANSLATE_NOOP(
         "app::TForm1",
         "Asks E for AD0 at every sample and plots it.\nEsc or a menu item stops the plot")},
    {"Button71",
     QT_TRANSLATE_NOOP(
         "app::TForm1",
         "Asks F for AD1 at every sample and plots it.\nEsc or a menu item stops the plot")},
    {"Button72",
     QT_TRANSLATE_NOOP("app::TForm1",
                       "Asks E and F at every sample: AD0 black, AD1 red; the readout runs on.\n"
                       "Esc or a menu item stops the plot")},
    {"Button73", QT_TRANSLATE_NOOP(
                     "app::TForm1",
                     "Asks E, F and G at every sample: AD0 black, AD1 red, AD2 green; the readout "
                     "runs on.\nEsc or a menu item stops the plot")},
    {"Button74", QT_TRANSLATE_NOOP(
                     "app::TForm1",
                     "Asks H for the pins at every sample and plots them as the traces P0 to P7.\n"
                     "Esc or a menu item stops the plot")},
    {"Edit21", kRepeatTimeTip},
    {"Label13", kRepeatTimeTip},
    {"Edit10", kTimePerColumnTip},
    {"Label14", kTimePerColumnTip},
    {"Panel1Canvas",
     QT_TRANSLATE_NOOP("app::TForm1", "Right-click: Save picture... or Save samples...")},
}};

// Over the plot while a streaming mode waits for the board's first numbers, in the middle of
// the frame (or just off what lies there).
inline constexpr const char* kWaitingForNumbers =
    QT_TRANSLATE_NOOP("app::TForm1", "Waiting for the board to print numbers");

// Over the plot, in the same place, while a sweep has drawn nothing because the board
// answered none of its samples (and over a kept sweep that has none).
inline constexpr const char* kNoAnswerToDraw =
    QT_TRANSLATE_NOOP("app::TForm1", "No answer from the board: nothing to draw");

// After "COM error: " and why in the title row of "In/Out", while readout labels show values
// that the last readout did not read (set in italics and grey).
inline constexpr const char* kStaleValuesNote =
    QT_TRANSLATE_NOOP("app::TForm1", "; values in italics: not fresh");
// The accessible description of such a label.
inline constexpr const char* kStaleValueDescription = QT_TRANSLATE_NOOP(
    "app::TForm1", "Not fresh: the board did not answer, the value is as last read");

// In the title row of "In/Out", above On and Off, while the readout rests: its top right
// corner at this x of the box, at the box's top.
inline constexpr const char* kReadoutPaused =
    QT_TRANSLATE_NOOP("app::TForm1", "Paused: On resumes");
inline constexpr int kPausedHintRight = 874;

// In the title row of "In/Out", after its title, while the last exchange of the lab panel
// with the board did not work or the board is lost (the output line under the panel shows
// "COM error" too): "COM error: " and why, from this x of the box up to a gap before the
// paused hint.
inline constexpr std::string_view kLineTroublePrefix = "COM error: ";
inline constexpr int kLineTroubleHintLeft = 72;
inline constexpr int kLineTroubleHintGap = 16;

// The bit traces' names, bit 0 first, each at the left end of its trace just above its base
// line, in the band that only the trace's edges cross.
inline constexpr std::array<std::string_view, 8> kBitTraceNames = {"P0", "P1", "P2", "P3",
                                                                   "P4", "P5", "P6", "P7"};
inline constexpr int kBitTraceNameLeft = 15;
inline constexpr int kBitTraceNameHeight = 13;  // the text's pixel size

}  // namespace app::hints
