// SPDX-License-Identifier: GPL-3.0-or-later
// The texts of the layers below the window, as the window shows them under a German locale
// (CTest runs this program with LC_ALL=de_DE.UTF-8): each layer writes its own text here, so
// a text that changes below without its pattern in the window shows up as English.
// Names, numbers and the system's reasons (strerror) come through as they are.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>

#include "app/ui/core_texts.h"
#include "editor/label_range.h"
#include "files/binary_data.h"
#include "files/input_file.h"
#include "files/system_error_text.h"
#include "lab/played_column.h"
#include "lab/recording_reader.h"
#include "lab/samples_file.h"
#include "serial/port_failure.h"
#include "serial/port_names.h"

namespace {

std::string Shown(const std::string& text) {
    return ui::TranslatedCoreText(text).toStdString();
}

std::string MessageOf(const std::function<void()>& failing) {
    try {
        failing();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "(no error)";
}

std::string Reason(int error) {
    return std::strerror(error);
}

// Each system's own reasons for a name that opens no device, as its port service writes
// them; on the other system, as that service would.
#ifdef _WIN32
const std::string kNotAPortOnWindows = serial::WhyNoDevicePath("..\\notes.txt");
const std::string kNoSuchComPortOnLinux =
    "no such serial port on this machine (kestrum-ports lists them)";
#else
const std::string kNotAPortOnWindows =
    "not a port: type a COM port's name (COM3) or its device name (\\\\.\\COM3)";
const std::string kNoSuchComPortOnLinux = serial::WhyNoDevicePath("COM12");
#endif

struct Case {
    const char* what;
    std::string written;  // by the layer below
    std::string shown;    // by the window
};

TEST(CoreTexts, EveryLayerSpeaksGermanInTheWindow) {
    QTemporaryDir folder;
    const std::string csv = folder.filePath("readings.csv").toStdString();
    std::ofstream(csv, std::ios::binary) << "Volts;Seconds\r\n1,5;0,1\r\n";
    const std::string missing = folder.filePath("missing.csv").toStdString();
    const std::string cut = folder.filePath("cut.csv").toStdString();
    serial::PortFailure busy{.port = "/dev/ttyUSB0", .error = EBUSY, .words = {}};
    serial::PortFailure refused{.port = "COM4 (/dev/ttyUSB0)",
                                .error = EACCES,
                                .words = {},
                                .group = serial::NodeGroup{20, "dialout", true}};
    serial::PortFailure rootOwned{.port = "/dev/ttyS0",
                                  .error = EACCES,
                                  .words = {},
                                  .group = serial::NodeGroup{0, "root", true}};
    const std::string udevRule =
        "Die udev-Regel von Kestrum (60-kestrum.rules, siehe README) erlaubt dem Benutzer am "
        "Arbeitsplatz, die Schnittstellen der Boards zu öffnen.";
    const Case cases[] = {
        {"a file that cannot be written",
         files::FileErrorMessage("Cannot write", "/nix/a.pbas", EROFS),
         "„/nix/a.pbas“ lässt sich nicht schreiben: " + Reason(EROFS)},
        {"a device in a file's place",
         files::NotAFileMessage("/nix/Kestrum.ini", files::NotAFile::Device),
         "„/nix/Kestrum.ini“ ist ein Gerät, keine Datei"},
        {"a named pipe in a file's place",
         files::NotAFileMessage("/nix/view.ini", files::NotAFile::NamedPipe),
         "„/nix/view.ini“ ist eine benannte Pipe, keine Datei"},
        {"a socket in a file's place",
         files::NotAFileMessage("/nix/a.csv", files::NotAFile::Socket),
         "„/nix/a.csv“ ist ein Socket, keine Datei"},
        {"a program file that is no text",
         MessageOf([] { files::RefuseBinaryData(std::string(2, '\0'), "/nix/a.pbas", "program"); }),
         "„/nix/a.pbas“ ist keine Programmdatei (sie enthält Binärdaten)"},
        {"a data file that is no text",
         MessageOf([] { files::RefuseBinaryData(std::string(2, '\0'), "/nix/a.dat", "data"); }),
         "„/nix/a.dat“ ist keine Datendatei (sie enthält Binärdaten)"},
        {"a recording whose last row was cut", MessageOf([&] {
             std::ofstream(cut, std::ios::binary)
                 << "Clock time,Elapsed (ms),Mode,Index,AD0\r\nt,0.000,AD0,0,5\r\nt,1.0";
             throw std::runtime_error(lab::SweepsFile(cut).note().value_or("no note"));
         }),
         "\"" + cut + "\", Zeile 3: die letzte Zeile ist abgeschnitten und wurde ausgelassen"},
        {"a samples file with a strange header", MessageOf([&] { lab::ReadSamplesFile(csv); }),
         "\"" + csv +
             "\", Zeile 1: die Kopfzeile \"Volts;Seconds\" ist keine, die „Messwerte "
             "speichern...“ schreibt"},
        {"a samples file that is not there", MessageOf([&] { lab::ReadSamplesFile(missing); }),
         "„" + missing + "“ lässt sich nicht lesen: " + Reason(ENOENT)},
        {"a file to play without the column asked for",
         MessageOf([&] { lab::ReadPlayedColumn(csv, "AD0"); }),
         "\"" + csv + "\" hat keine Spalte \"AD0\"; ihre Spalten sind \"Volts;Seconds\""},
        {"a label out of range", MessageOf([] { editor::LabelIndex(300); }),
         "Die Markennummer 300 liegt außerhalb des Bereichs: Marken gehen von 0 bis 255"},
        {"a port another program holds", serial::PortFailureText(busy),
         "/dev/ttyUSB0: " + Reason(EBUSY) + " (ein anderes Programm belegt die Schnittstelle)"},
        {"a port of a group to join", serial::PortFailureText(refused),
         "COM4 (/dev/ttyUSB0): " + Reason(EACCES) +
             ". Die Schnittstelle gehört der Gruppe dialout: Fügen Sie Ihren Benutzer hinzu "
             "(sudo usermod -aG dialout $USER) und melden Sie sich neu an."},
        {"a port of root's group", serial::PortFailureText(rootOwned),
         "/dev/ttyS0: " + Reason(EACCES) +
             ". Die Schnittstelle gehört der Gruppe root, der man nicht beitreten sollte. " +
             udevRule},
        {"no port named", serial::WhyNoDevicePath(""),
         "Keine Schnittstelle angegeben: Wählen Sie eine im Schnittstellenfeld oder tippen Sie "
         "ihren Namen ein"},
        {"a COM number beyond the machine's ports", kNoSuchComPortOnLinux,
         "diese serielle Schnittstelle gibt es auf diesem Rechner nicht (kestrum-ports listet "
         "sie auf)"},
        {"the virtual board not running", serial::WhyNoDevicePath("SIM"),
         "das virtuelle Board läuft nicht"},
        {"a name that is no port on Windows", kNotAPortOnWindows,
         "keine Schnittstelle: Tippen Sie den Namen einer COM-Schnittstelle (COM3) oder ihren "
         "Gerätenamen (\\\\.\\COM3) ein"},
        {"an error without a message", "Unknown error", "Unbekannter Fehler"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Shown(c.written), c.shown) << c.what << ": written as \"" << c.written << '"';
}

TEST(CoreTexts, TheSystemsOwnTextsStayAsTheyAre) {
    for (const std::string fixed : {"\"0xZZ\" is an invalid integer", "File not open", "COM error",
                                    "COM open", "/dev/ttyUSB7: No such file or directory", ""}) {
        EXPECT_EQ(Shown(fixed), fixed);
    }
}

}  // namespace
