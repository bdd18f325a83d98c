// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window as data: every control a row, with its designer number, where it sits in
// design pixels (120 per inch), what it shows at start, the member of TForm1 that holds it and
// the handler its click or change runs. The window is built, connected and put in the Tab
// order from these tables (form_controls.cpp, form_plot.cpp, form_generator.cpp,
// form_keyboard.cpp); what a control says to a screen reader and its tooltip stand by
// designer name in accessible_texts.h and lab_hints.h, where the translators read them.

#include <array>
#include <string_view>

#include "app/t_form1.h"
#include "app/ui/geometry.h"
#include "lab/plot_modes.h"

namespace app::layout {

// Main window TForm1: outer position and size, and the client area below the menu bar.
inline constexpr ui::DesignRect kForm1 = {709, 140, 901, 668};
inline constexpr int kForm1ClientWidth = 901;
inline constexpr int kForm1ClientHeight = 643;
inline constexpr std::string_view kForm1InitialCaption = "Quillet";

// TForm2, the empty second window: created, never shown.
inline constexpr ui::DesignRect kForm2 = {763, 427, 896, 599};
inline constexpr std::string_view kForm2Caption = "Form2";

// The main menu's items MenuItem1 to MenuItem3.
struct MenuItemRow {
    int number;
    std::string_view caption;
    QAction* TForm1::*member;
    void (TForm1::*click)();
};
inline constexpr std::array<MenuItemRow, 3> kMenuItems = {{
    {1, "Quillet", &TForm1::MenuItem1, &TForm1::MenuItem1Click},
    {2, "Kestrum", &TForm1::MenuItem2, &TForm1::MenuItem2Click},
    {3, "Help", &TForm1::MenuItem3, &TForm1::MenuItem3Click},
}};

// Panel1, the lab panel's frame: white, covering the editor while visible.
inline constexpr ui::DesignRect kPanel1 = {0, 0, 903, 636};

// The help view's pin diagrams Image1 to Image4 in Panel1, one per board name (compared
// exactly): the picture file and the image's place. A picture is shown at its own size from
// the image's top-left corner, cut off at the image's bounds.
struct ImageRow {
    int number;
    std::string_view boardName;
    std::string_view pictureFile;
    ui::DesignRect rect;
    ui::SvgPicture* TForm1::*member;
};
inline constexpr std::array<ImageRow, 4> kImages = {{
    {1, "Pico", ":/kestrum/board_pico.svg", {24, 16, 862, 344}, &TForm1::Image1},
    {2, "Nano", ":/kestrum/board_nano.svg", {10, 15, 865, 345}, &TForm1::Image2},
    {3, "Tiny", ":/kestrum/board_tiny.svg", {15, 16, 871, 352}, &TForm1::Image3},
    {4, "CH32", ":/kestrum/board_ch32.svg", {15, 15, 871, 352}, &TForm1::Image4},
}};

inline constexpr ui::DesignRect kListBox1 = {16, 14, 224, 514};

// The command buttons Button1 to Button58: caption, Tag (the command table row) and
// position; all 118 x 32.
struct CommandButtonPlace {
    std::string_view caption;
    int tag;
    int left;
    int top;
};
inline constexpr int kCommandButtonWidth = 118;
inline constexpr int kCommandButtonHeight = 32;
inline constexpr std::array<CommandButtonPlace, 58> kCommandButtons = {{
    {"A = ", 0, 256, 16},
    {"B = ", 1, 385, 16},
    {"C = ", 2, 513, 16},
    {"D = ", 3, 641, 16},
    {"Pout =", 4, 257, 56},
    {"Pdir=", 5, 385, 56},
    {"Pullup =", 6, 513, 56},
    {"Pulldown =", 7, 641, 56},
    {"PWM1 = ", 8, 257, 96},
    {"PWM 2 =", 9, 385, 96},
    {"A = A And ", 10, 513, 96},
    {"A = A Or ", 11, 641, 96},
    {"Delay \xC2\xB5s =  ", 12, 257, 136},
    {"Delay ms =  ", 13, 385, 136},
    {"Delay s =  ", 14, 513, 136},
    {"Delay min =  ", 15, 641, 136},
    {"Label L", 16, 256, 176},
    {"Goto L ", 17, 385, 176},
    {"Gosub L ", 18, 513, 176},
    {"If A=B Goto L", 19, 640, 176},
    {"If A>B Goto L", 20, 256, 216},
    {"If A<B Goto L", 21, 385, 216},
    {"C*Goto L", 22, 513, 216},
    {"D*Goto L", 23, 641, 216},
    {"A = A + 1", 24, 256, 256},
    {"A = A - 1", 25, 385, 256},
    {"A = A + B", 26, 512, 256},
    {"A = A - B", 27, 641, 256},
    {"A = A * B", 28, 768, 256},
    {"A = A / B", 29, 256, 296},
    {"A = A And  B", 30, 385, 296},
    {"A = A Or B", 31, 513, 296},
    {"A = A Xor B", 32, 641, 296},
    {"A = A Shl 1", 33, 768, 296},
    {"A = A Shr 1", 34, 256, 336},
    {"A = Not A", 35, 385, 336},
    {"B = A", 36, 513, 336},
    {"A = B", 37, 641, 336},
    {"C = A", 38, 768, 336},
    {"A = C", 39, 256, 376},
    {"D = A", 40, 385, 376},
    {"A = D", 41, 513, 376},
    {"A = [B+]", 42, 641, 376},
    {"[B+] = A", 43, 768, 376},
    {"A = AD0", 44, 257, 416},
    {"A = AD1", 45, 384, 416},
    {"A = AD2", 46, 512, 416},
    {"A = Pin", 47, 640, 416},
    {"A = Pin0", 48, 768, 416},
    {"Input A", 49, 257, 456},
    {"Print A", 50, 384, 456},
    {"PWM1=A", 51, 513, 456},
    {"PWM2 = A", 52, 640, 456},
    {"Pout = A", 53, 768, 456},
    {"Return", 54, 256, 496},
    {"End", 55, 384, 496},
    {"Nop", 56, 512, 496},
    {"Rem", 57, 640, 496},
}};

// An edit field: designer number (objectName "Edit<number>"), text at start and place.
struct FieldRow {
    int number;
    std::string_view startText;
    ui::DesignRect rect;
    QLineEdit* TForm1::*member;
};

// A button: designer number (objectName "Button<number>"), caption, place and its click.
struct ButtonRow {
    int number;
    std::string_view caption;
    ui::DesignRect rect;
    QPushButton* TForm1::*member;
    void (TForm1::*click)();
};

// The parameter fields Edit1 to Edit7, in the order of the command table's parameter kinds
// 1 to 7; all 117 x 28.
inline constexpr std::array<FieldRow, 7> kParameterFields = {{
    {1, "1", {769, 20, 117, 28}, &TForm1::Edit1},
    {2, "255", {769, 56, 117, 28}, &TForm1::Edit2},
    {3, "1", {768, 96, 117, 28}, &TForm1::Edit3},
    {4, "250", {769, 136, 117, 28}, &TForm1::Edit4},
    {5, "0", {769, 176, 117, 28}, &TForm1::Edit5},
    {6, "1", {769, 216, 117, 28}, &TForm1::Edit6},
    {7, "Name", {768, 496, 117, 28}, &TForm1::Edit7},
}};

// The action buttons Button59 to Button65, in one row; all 32 high.
inline constexpr std::array<ButtonRow, 7> kActionButtons = {{
    {59, "Open", {257, 552, 63, 32}, &TForm1::Button59, &TForm1::Button59Click},
    {60, "Save", {344, 552, 72, 32}, &TForm1::Button60, &TForm1::Button60Click},
    {61, "New", {440, 552, 71, 32}, &TForm1::Button61, &TForm1::Button61Click},
    {62, "Run", {536, 552, 71, 32}, &TForm1::Button62, &TForm1::Button62Click},
    {63, "EEPROM", {632, 552, 71, 32}, &TForm1::Button63, &TForm1::Button63Click},
    {64, "Stop", {720, 552, 71, 32}, &TForm1::Button64, &TForm1::Button64Click},
    {65, "Go", {813, 552, 71, 32}, &TForm1::Button65, &TForm1::Button65Click},
}};

// Output line, input field, board box and port box.
inline constexpr ui::DesignRect kEdit8 = {122, 596, 762, 28};
inline constexpr ui::DesignRect kEdit9 = {21, 596, 82, 28};
inline constexpr std::string_view kEdit9StartText = "0";
inline constexpr ui::DesignRect kComboBox1 = {18, 552, 86, 28};
inline constexpr ui::DesignRect kComboBox2 = {122, 552, 88, 28};

inline constexpr std::array<std::string_view, 4> kBoardNames = {"Pico", "Nano", "Tiny", "CH32"};
inline constexpr int kBoardNameAtStart = 0;
// "COM1:" to "COM15:", then the built-in virtual board.
inline constexpr int kComPortCount = 15;
inline constexpr std::string_view kVirtualBoardPortName = "SIM:";
inline constexpr int kPortNameAtStart = 3;

// Timers: interval in milliseconds, running at start, and whether it keeps its interval to
// the millisecond. A coarse timer may fire up to 5 % early or late, so that the system can
// wake for several at once: the readout's ticks would stray from 0.95 to 1.05 s apart.
struct TimerRow {
    int number;
    int intervalMillis;
    bool runningAtStart;
    bool precise;
    QTimer* TForm1::*member;
    void (TForm1::*tick)();
};
inline constexpr std::array<TimerRow, 3> kTimers = {{
    {1, 10, false, false, &TForm1::Timer1, &TForm1::Timer1Timer},
    {2, 1000, false, true, &TForm1::Timer2, &TForm1::Timer2Timer},
    {3, 2000, true, true, &TForm1::Timer3, &TForm1::Timer3Timer},
}};

// GroupBox1 "In/Out", the lab panel's lower part, in Panel1: white, its own background. Its
// controls sit relative to its client area, which begins kGroupBox1ClientOrigin from the
// box's outer corner (below the title).
inline constexpr ui::DesignRect kGroupBox1 = {3, 421, 883, 216};
inline constexpr std::string_view kGroupBox1Caption = "In/Out";
inline constexpr int kGroupBox1ClientLeft = 2;
inline constexpr int kGroupBox1ClientTop = 23;

// Labels Label1 to Label12 of GroupBox1: caption at start, place, and the room to their
// right up to the next control or the box's edge. They grow with their text from the
// top-left corner, into their room less kLabelGap, so that a long text never touches its
// neighbour; a text wider than that is drawn smaller, so none is cut off.
struct LabelRow {
    int number;
    std::string_view caption;
    ui::DesignRect rect;
    int room;
    ui::FittingLabel* TForm1::*member;
};
inline constexpr int kLabelGap = 4;
inline constexpr std::array<LabelRow, 12> kGroupBox1Labels = {{
    {1, "A=", {16, 8, 20, 20}, 88, &TForm1::Label1},
    {2, "B=", {104, 8, 19, 20}, 96, &TForm1::Label2},
    {3, "C=", {200, 8, 19, 20}, 96, &TForm1::Label3},
    {4, "D=", {296, 8, 21, 20}, 112, &TForm1::Label4},
    {5, "Pin= ", {408, 8, 34, 20}, 88, &TForm1::Label5},
    {6, "AD0=", {496, 8, 39, 20}, 88, &TForm1::Label6},
    {7, "AD1=", {584, 8, 39, 20}, 88, &TForm1::Label7},
    {8, "AD2=", {672, 8, 39, 20}, 88, &TForm1::Label8},
    {9, "PWM1=", {168, 144, 53, 20}, 88, &TForm1::Label9},
    {10, "PWM2=", {420, 144, 53, 20}, 92, &TForm1::Label10},
    {11, "3.3V", {632, 144, 28, 20}, 64, &TForm1::Label11},
    {12, "1 kHz", {819, 144, 37, 20}, 60, &TForm1::Label12},
}};

// Buttons of GroupBox1: On, Off, the setters, Stop and Go.
inline constexpr std::array<ButtonRow, 14> kGroupBox1Buttons = {{
    {75, "On", {760, 7, 50, 25}, &TForm1::Button75, &TForm1::Button75Click},
    {76, "Off", {824, 6, 48, 26}, &TForm1::Button76, &TForm1::Button76Click},
    {77, "A=", {8, 44, 33, 29}, &TForm1::Button77, &TForm1::Button77Click},
    {78, "B=", {104, 44, 33, 29}, &TForm1::Button78, &TForm1::Button78Click},
    {79, "C=", {200, 44, 33, 29}, &TForm1::Button79, &TForm1::Button79Click},
    {80, "D=", {296, 44, 33, 29}, &TForm1::Button80, &TForm1::Button80Click},
    {81, "Stop", {759, 44, 50, 29}, &TForm1::Button81, &TForm1::Button81Click},
    {82, "Go", {824, 44, 48, 26}, &TForm1::Button82, &TForm1::Button82Click},
    {86, "Pout=", {8, 96, 50, 28}, &TForm1::Button86, &TForm1::Button86Click},
    {87, "Pdir=", {152, 96, 50, 28}, &TForm1::Button87, &TForm1::Button87Click},
    {88, "Pullup=", {290, 96, 86, 28}, &TForm1::Button88, &TForm1::Button88Click},
    {89, "Pulldown=", {448, 96, 80, 28}, &TForm1::Button89, &TForm1::Button89Click},
    {90, "PWM1", {603, 96, 57, 28}, &TForm1::Button90, &TForm1::Button90Click},
    {91, "PWM2", {744, 96, 65, 28}, &TForm1::Button91, &TForm1::Button91Click},
}};

// The setters' edit fields Edit11 to Edit20: text at start and place.
inline constexpr std::array<FieldRow, 10> kGroupBox1Fields = {{
    {11, "0", {40, 44, 48, 28}, &TForm1::Edit11},
    {12, "0", {136, 44, 49, 28}, &TForm1::Edit12},
    {13, "0", {226, 44, 48, 28}, &TForm1::Edit13},
    {14, "0", {328, 44, 48, 28}, &TForm1::Edit14},
    {15, "0", {56, 96, 58, 28}, &TForm1::Edit15},
    {16, "255", {200, 96, 57, 28}, &TForm1::Edit16},
    {17, "0", {376, 96, 56, 28}, &TForm1::Edit17},
    {18, "0", {528, 96, 56, 28}, &TForm1::Edit18},
    {19, "0", {664, 96, 60, 28}, &TForm1::Edit19},
    {20, "0", {808, 96, 64, 28}, &TForm1::Edit20},
}};

// Horizontal scroll bars ScrollBar1 to ScrollBar4 (minimum 0, small step 1): the two PWM
// sliders, the ADC reference and the PWM frequency.
// Each runs its change handler at every move of the position, by the user or by a new maximum
// or position.
struct ScrollBarRow {
    int number;
    ui::DesignRect rect;
    int maximum;
    int position;
    int largeStep;
    QScrollBar* TForm1::*member;
    void (TForm1::*change)();
};
inline constexpr std::array<ScrollBarRow, 4> kGroupBox1ScrollBars = {{
    {1, {8, 144, 157, 24}, 255, 0, 16, &TForm1::ScrollBar1, &TForm1::ScrollBar1Change},
    {2, {256, 144, 161, 24}, 255, 0, 16, &TForm1::ScrollBar2, &TForm1::ScrollBar2Change},
    {3, {512, 144, 119, 24}, 5, 2, 1, &TForm1::ScrollBar3, &TForm1::ScrollBar3Change},
    {4, {696, 144, 118, 24}, 10, 0, 1, &TForm1::ScrollBar4, &TForm1::ScrollBar4Change},
}};

// The plot area in Panel1 (the canvas the plot draws on lies over it, at the panel's (0,0)):
// the frame Shape1, white with a black outline.
inline constexpr ui::DesignRect kShape1 = {10, 10, 882, 360};

// The plot mode buttons Button66 to Button74 below the plot area, in Panel1. Each shows its
// mode's caption (lab/plot_modes.h) and its click runs the mode.
struct PlotButtonRow {
    int number;
    lab::PlotMode mode;
    ui::DesignRect rect;
    QPushButton* TForm1::*member;
    void (TForm1::*click)();
    std::string_view caption() const { return lab::TraitsOf(mode).caption; }
};
inline constexpr std::array<PlotButtonRow, 9> kPlotButtons = {{
    {66, lab::PlotMode::Plotter, {15, 380, 72, 32}, &TForm1::Button66, &TForm1::Button66Click},
    {67, lab::PlotMode::Plotter2, {96, 380, 72, 32}, &TForm1::Button67, &TForm1::Button67Click},
    {68, lab::PlotMode::Xy, {176, 380, 72, 32}, &TForm1::Button68, &TForm1::Button68Click},
    {69, lab::PlotMode::Bits, {256, 380, 71, 32}, &TForm1::Button69, &TForm1::Button69Click},
    {70, lab::PlotMode::Ad0, {400, 380, 71, 32}, &TForm1::Button70, &TForm1::Button70Click},
    {71, lab::PlotMode::Ad1, {480, 380, 70, 32}, &TForm1::Button71, &TForm1::Button71Click},
    {72, lab::PlotMode::Ad01, {560, 380, 70, 32}, &TForm1::Button72, &TForm1::Button72Click},
    {73, lab::PlotMode::Ad012, {640, 380, 72, 32}, &TForm1::Button73, &TForm1::Button73Click},
    {74, lab::PlotMode::Port, {720, 380, 71, 32}, &TForm1::Button74, &TForm1::Button74Click},
}};

// The plot's time fields in Panel1: Edit21, the repeat time in seconds, and Edit10, the
// time per grid column in seconds; each with its unit label.
inline constexpr std::array<FieldRow, 2> kPlotFields = {{
    {21, "1", {336, 380, 32, 28}, &TForm1::Edit21},
    {10, "0,2", {800, 380, 40, 28}, &TForm1::Edit10},
}};
inline constexpr std::array<LabelRow, 2> kPlotLabels = {{
    {13, "s", {376, 384, 6, 20}, 24, &TForm1::Label13},
    {14, "s/div", {848, 384, 32, 20}, 55, &TForm1::Label14},
}};

// The signal generator's buttons in GroupBox1 (places in its client area).
inline constexpr std::array<ButtonRow, 4> kSignalGeneratorButtons = {{
    {92, "[Dat]", {432, 45, 68, 28}, &TForm1::Button92, &TForm1::Button92Click},
    {83, "[Sin]", {512, 44, 66, 28}, &TForm1::Button83, &TForm1::Button83Click},
    {84, "[Rect]", {592, 44, 66, 29}, &TForm1::Button84, &TForm1::Button84Click},
    {85, "[Tri]", {672, 44, 64, 28}, &TForm1::Button85, &TForm1::Button85Click},
}};

}  // namespace app::layout
