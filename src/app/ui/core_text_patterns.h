// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The texts of the layers below the window that reach it, as patterns: %1, %2... stand for
// the parts that vary. Marked for translation in the context "ui::CoreTexts"; a pattern must
// read exactly as the layer below writes its text, or the text stays English
// (tests/app/core_texts_test.cpp makes each layer write its texts and reads them here).

#include <QtGlobal>
#include <array>

namespace ui::core_texts {

inline constexpr std::array kPatterns = {
    // The error report's own words for an error without a message.
    QT_TRANSLATE_NOOP("ui::CoreTexts", "Unknown error"),
    // Files: what could not be done to which file, and the system's reason.
    // The first pattern that matches wins: the particular before the general.
    QT_TRANSLATE_NOOP("ui::CoreTexts", "Cannot read \"%1\": the file is larger than %2 MB"),
    QT_TRANSLATE_NOOP("ui::CoreTexts", "Cannot read \"%1\": %2"),
    QT_TRANSLATE_NOOP("ui::CoreTexts", "Cannot write \"%1\": %2"),
    // Something that is no file under a file's name: never read, never written.
    QT_TRANSLATE_NOOP("ui::CoreTexts", "\"%1\" is a device, not a file"),
    QT_TRANSLATE_NOOP("ui::CoreTexts", "\"%1\" is a named pipe, not a file"),
    QT_TRANSLATE_NOOP("ui::CoreTexts", "\"%1\" is a socket, not a file"),
    // A program or data file that is no text (UTF-16, a picture), as kestrum-cli says it.
    QT_TRANSLATE_NOOP("ui::CoreTexts", "\"%1\" is no program file (it holds binary data)"),
    QT_TRANSLATE_NOOP("ui::CoreTexts", "\"%1\" is no data file (it holds binary data)"),
    // A samples file that Open samples... cannot read: where, and why.
    QT_TRANSLATE_NOOP("ui::CoreTexts", "%1 is no samples file: it is larger than %2 KiB"),
    QT_TRANSLATE_NOOP("ui::CoreTexts", "%1 has no column %2; its columns are %3"),
    QT_TRANSLATE_NOOP("ui::CoreTexts", "%1, line %2: %3"),
    QT_TRANSLATE_NOOP("ui::CoreTexts", "more rows than a sweep of %1 has (%2)"),
    QT_TRANSLATE_NOOP("ui::CoreTexts", "more rows than a sweep of %1 has"),
    QT_TRANSLATE_NOOP("ui::CoreTexts", "%1 columns where the header has %2"),
    QT_TRANSLATE_NOOP("ui::CoreTexts", "%1 in column \"Time (ms)\" is not a time in ms"),
    QT_TRANSLATE_NOOP("ui::CoreTexts", "%1 in column \"Elapsed (ms)\" is not a time in ms"),
    QT_TRANSLATE_NOOP("ui::CoreTexts", "%1 in column \"Mode\" is no plot mode of these traces"),
    QT_TRANSLATE_NOOP("ui::CoreTexts", "the time %1 lies before the row above"),
    QT_TRANSLATE_NOOP("ui::CoreTexts", "%1 in column \"Index\" where %2 belongs"),
    QT_TRANSLATE_NOOP("ui::CoreTexts", "%1 in column %2 is not a whole number from 0 to %3"),
    QT_TRANSLATE_NOOP("ui::CoreTexts", "%1 in column %2 is not a time in ms"),
    QT_TRANSLATE_NOOP("ui::CoreTexts", "the header %1 is not one that \"Save samples...\" writes"),
    QT_TRANSLATE_NOOP("ui::CoreTexts", "an empty line among the samples"),
    QT_TRANSLATE_NOOP("ui::CoreTexts", "the header %1 is not one a recording has"),
    QT_TRANSLATE_NOOP("ui::CoreTexts", "the recording holds no sweep"),
    QT_TRANSLATE_NOOP("ui::CoreTexts", "no rows to play"),
    QT_TRANSLATE_NOOP("ui::CoreTexts", "the last row is cut short and was left out"),
    QT_TRANSLATE_NOOP("ui::CoreTexts", "a line longer than %1 KiB"),
    QT_TRANSLATE_NOOP("ui::CoreTexts", "the file changed since it was opened"),
    // A recording that ended by itself, and a board that no longer takes the panel's commands.
    QT_TRANSLATE_NOOP("ui::CoreTexts",
                      "The recording ended: its file holds \"%1\" sweeps, not \"%2\""),
    QT_TRANSLATE_NOOP("ui::CoreTexts", "the board takes no commands now"),
    // Labels.
    QT_TRANSLATE_NOOP("ui::CoreTexts", "Label number %1 is out of range: labels go from 0 to 255"),
    // The serial line: why a port did not open or stopped working.
    QT_TRANSLATE_NOOP("ui::CoreTexts", "not a serial line"),
    QT_TRANSLATE_NOOP("ui::CoreTexts", "%1 (another program holds the port)"),
    QT_TRANSLATE_NOOP("ui::CoreTexts", "the board takes no data"),
    QT_TRANSLATE_NOOP("ui::CoreTexts", "could not be opened"),
    QT_TRANSLATE_NOOP("ui::CoreTexts", "stopped taking data"),
    QT_TRANSLATE_NOOP("ui::CoreTexts", "no answer from the board"),
    QT_TRANSLATE_NOOP("ui::CoreTexts",
                      "does not take the line settings (1,000,000 baud, 8N1, raw)"),
    QT_TRANSLATE_NOOP("ui::CoreTexts", "runs at %1 baud, not at 1,000,000"),
    QT_TRANSLATE_NOOP("ui::CoreTexts", "does not run at 1,000,000 baud"),
    QT_TRANSLATE_NOOP("ui::CoreTexts", "%1; waiting for it to come back"),
    QT_TRANSLATE_NOOP("ui::CoreTexts", "the device went away (%1)"),
    QT_TRANSLATE_NOOP("ui::CoreTexts", "the device went away"),
    QT_TRANSLATE_NOOP("ui::CoreTexts",
                      "No port given: choose one in the port box or type its name"),
    QT_TRANSLATE_NOOP("ui::CoreTexts",
                      "no such serial port on this machine (kestrum-ports lists them)"),
    QT_TRANSLATE_NOOP("ui::CoreTexts", "the virtual board is not running"),
    QT_TRANSLATE_NOOP("ui::CoreTexts",
                      "not a device: type a name under /dev (ttyUSB0) or a path (/dev/ttyUSB0)"),
    QT_TRANSLATE_NOOP("ui::CoreTexts",
                      "not a port: type a COM port's name (COM3) or its device "
                      "name (\\\\.\\COM3)"),
    // What to do about a port the user may not open.
    QT_TRANSLATE_NOOP("ui::CoreTexts",
                      "Kestrum's udev rule (60-kestrum.rules, see the README) lets the user at the "
                      "seat open the boards' ports."),
    QT_TRANSLATE_NOOP("ui::CoreTexts",
                      "Add your user to the group that owns the port (ls -lL shows it) with sudo "
                      "usermod -aG GROUP $USER, and log in again. %1"),
    QT_TRANSLATE_NOOP("ui::CoreTexts",
                      "The port belongs to the group %1, which is not one to join. %2"),
    QT_TRANSLATE_NOOP("ui::CoreTexts", "Its group, %1, may not read and write it either. %2"),
    QT_TRANSLATE_NOOP("ui::CoreTexts",
                      "The port belongs to the group %1: add your user to it (sudo usermod -aG %2 "
                      "$USER) and log in again."),
};

}  // namespace ui::core_texts
