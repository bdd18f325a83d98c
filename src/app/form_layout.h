#pragma once
// Where every control of the editor side of the main window sits, in design pixels (120 per
// inch), and what it shows at start. The window is built from these tables.

#include <array>
#include <string_view>

#include "app/ui/geometry.h"

namespace app::layout {

// Main window TForm1: outer position and size, and the client area below the menu bar.
inline constexpr ui::DesignRect kForm1 = {709, 140, 901, 668};
inline constexpr int kForm1ClientWidth = 901;
inline constexpr int kForm1ClientHeight = 643;
inline constexpr std::string_view kForm1InitialCaption = "Quillet";

// TForm2, the empty second window: created, never shown.
inline constexpr ui::DesignRect kForm2 = {763, 427, 896, 599};
inline constexpr std::string_view kForm2Caption = "Form2";

inline constexpr std::array<std::string_view, 3> kMenuCaptions = {"Quillet", "Kestrum", "Help"};

// Panel1, the lab panel's frame: white, covering the editor while visible.
inline constexpr ui::DesignRect kPanel1 = {0, 0, 903, 636};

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

// The parameter fields Edit1 to Edit7: position and text at start; all 117 x 28.
struct FieldPlace {
    int left;
    int top;
    std::string_view startText;
};
inline constexpr int kFieldWidth = 117;
inline constexpr int kFieldHeight = 28;
inline constexpr std::array<FieldPlace, 7> kParameterFields = {{
    {769, 20, "1"},
    {769, 56, "255"},
    {768, 96, "1"},
    {769, 136, "250"},
    {769, 176, "0"},
    {769, 216, "1"},
    {768, 496, "Name"},
}};

// The action buttons Button59 to Button65, in one row; all 32 high.
struct ActionButtonPlace {
    std::string_view caption;
    int left;
    int width;
};
inline constexpr int kActionButtonTop = 552;
inline constexpr int kActionButtonHeight = 32;
inline constexpr std::array<ActionButtonPlace, 7> kActionButtons = {{
    {"Open", 257, 63},
    {"Save", 344, 72},
    {"New", 440, 71},
    {"Run", 536, 71},
    {"EEPROM", 632, 71},
    {"Stop", 720, 71},
    {"Go", 813, 71},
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

// Timers: interval in milliseconds, running at start.
struct TimerSetting {
    int intervalMillis;
    bool runningAtStart;
};
inline constexpr TimerSetting kTimer1 = {10, false};
inline constexpr TimerSetting kTimer2 = {1000, false};
inline constexpr TimerSetting kTimer3 = {2000, true};

}  // namespace app::layout
