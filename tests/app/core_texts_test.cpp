// SPDX-License-Identifier: GPL-3.0-or-later
// The messages of the layers below the window, each raised by the code that raises it: its
// English text, which the command line prints, and its text in the window, which is German
// here (CTest runs this program with LC_ALL=de_DE.UTF-8). Names, numbers and the system's
// reasons (strerror) come through as they are. Every pattern that src/ makes with
// KESTRUM_MESSAGE must be raised by a case here and have its German translation, so a new
// message cannot be left English, and a reworded one cannot go unseen.

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTranslator>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "app/ui/core_texts.h"
#include "app/ui/handler_guard.h"
#include "board/board_control.h"
#include "board_panel/board_panel_window.h"
#include "device/protocol.h"
#include "editor/label_range.h"
#include "files/binary_data.h"
#include "files/input_file.h"
#include "files/read_file.h"
#include "files/system_error_text.h"
#include "lab/csv_lines.h"
#include "lab/last_cycle.h"
#include "lab/played_column.h"
#include "lab/plot_modes.h"
#include "lab/recording_reader.h"
#include "lab/samples_file.h"
#include "recording/recording.h"
#include "serial/device_opening.h"
#include "serial/port.h"
#include "serial/port_failure.h"
#include "serial/port_name_mapping.h"
#include "serial/port_services.h"
#include "serial/recording_device.h"
#include "serial/serial_device.h"
#include "support/pseudo_terminal.h"

namespace {

using messages::Message;

// The expected texts get the system's reasons from the same call as the messages do, so a case
// holds in whatever language the C library answers.
std::string Reason(int error) {
    return std::strerror(error);
}

// The message of the error that leaves `failing`, as the window's guard hands it on.
Message MessageOf(const std::function<void()>& failing) {
    // The stand-by text stays when `failing` throws nothing, so a case whose code no longer fails
    // shows up as "(no error)" in the comparison instead of stopping the run.
    Message caught = Message::Verbatim("(no error)");
    ui::RunGuarded(failing, [&](const Message& message) { caught = message; });
    return caught;
}

// Why the held port failed, as the output line's tooltip is told.
Message PortFailureNow() {
    // This asks for the failure of the port held at this moment, so each case calls it before its
    // PortClose(). Without a failure it gives a text that matches no case.
    const std::optional<serial::PortFailure> failure = serial::LastPortFailure();
    return failure ? serial::PortFailureMessage(*failure) : Message::Verbatim("(no failure)");
}

// For names that stand in straight quotes in both languages, as in the samples and recording
// messages. The file messages put „ and “ around a name in German, so those cases spell their
// quotes out.
std::string Quoted(const std::string& name) {
    return "\"" + name + "\"";
}

// A line that opens and takes the line settings, and refuses every write without a reason of
// the system's.
class RefusingLine : public serial::SerialDevice {
  public:
    bool configure() override { return true; }
    // The rate agrees with the one in the settings string "COM4:1000000,N,8,1". Another rate would
    // be a failure of its own ("runs at ... baud") and would mix with the refused write this line
    // is made for.
    std::optional<long> reportedRate() override { return 1'000'000; }
    bool setTimeouts(const serial::Timeouts&) override { return true; }
    bool setQueueSizes(int) override { return true; }
    // The refusal carries no system error, so the expected text is the bare "stopped taking data",
    // with no reason in brackets.
    bool write(std::string_view) override { return false; }
    int readByte() override { return -1; }
    void purge() override {}
    unsigned bytesWaiting() override { return 0; }
    bool setDtr(bool) override { return true; }
    bool setRts(bool) override { return true; }
};

// The message is made while the list of cases is built and compared only later, when its port is
// closed and its file may have been emptied. Whatever a message needs must therefore be captured
// in it at that time.
struct Case {
    const char* what;
    Message message;
    std::string english;  // as the command line prints it, word for word as it always was
    std::string german;   // as the window shows it
};

// A pattern as the sources mark it.
struct Marked {
    std::string context;
    std::string text;
    std::string file;
    // The file is left out of the comparison on purpose. A pattern marked in two files counts once
    // in a set, and a pattern taken from a raised message, whose file is empty, still finds its
    // mark in the sources.
    auto operator<=>(const Marked& other) const {
        return std::tie(context, text) <=> std::tie(other.context, other.text);
    }
};

// The bytes of a C++ string literal's inside, from `at` (just after its opening quote) to its
// closing quote, which `at` is left on.
std::string LiteralAt(const std::string& source, std::size_t& at) {
    // Reads up to the first quote without a backslash before it: from the bytes a\"b" it returns
    // a"b and leaves `at` on the last quote. A literal that never closes ends at the end of the
    // source.
    std::string text;
    while (at < source.size() && source[at] != '"') {
        char c = source[at++];
        // The second condition keeps a backslash that is the last byte of the source from reading
        // past the end; it is then taken as it is.
        if (c == '\\' && at < source.size()) {
            const char escaped = source[at++];
            // Just \n and \t turn into control characters; after any other backslash the next
            // character stands for itself, which serves \" and \\. A pattern with another kind of
            // escape, such as \x41, needs a branch here first, or it will not equal the text the
            // compiler made.
            c = escaped == 'n' ? '\n' : escaped == 't' ? '\t' : escaped;
        }
        text += c;
    }
    return text;
}

void SkipBlanks(const std::string& source, std::size_t& at) {
    // The cast matters because std::isspace is undefined for negative values, and the bytes of
    // UTF-8 text in the sources can be negative as plain char.
    while (at < source.size() && std::isspace(static_cast<unsigned char>(source[at])))
        ++at;
}

// Adjacent string literals from `at`, joined as the compiler joins them; nothing when no
// literal stands there.
std::optional<std::string> LiteralsAt(const std::string& source, std::size_t& at) {
    // `at` moves past the blanks even when nothing is returned. After a success it stands on the
    // first character that is neither blank nor part of a literal, which the caller then checks
    // for the comma or the closing bracket.
    SkipBlanks(source, at);
    if (at >= source.size() || source[at] != '"') return std::nullopt;
    std::string text;
    // For the source "a" "b", the first round adds a, the second adds b, and `at` ends on the
    // comma. Only blanks may stand between the pieces; a comment there would end the joining.
    while (at < source.size() && source[at] == '"') {
        ++at;
        text += LiteralAt(source, at);
        // Steps over the closing quote that LiteralAt() stopped on. Without it the loop would take
        // that quote for the opening of another literal.
        ++at;
        SkipBlanks(source, at);
    }
    return text;
}

// Every KESTRUM_MESSAGE("context", "text") in the sources under `folder`.
std::vector<Marked> MarkedPatterns(const QString& folder) {
    // The opening bracket is part of the marker, so a mere mention of the macro's name is not
    // taken for a use.
    static const std::string kMarker = "KESTRUM_MESSAGE(";
    std::vector<Marked> found;
    QDirIterator files(folder, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        // An EXPECT and not an ASSERT, since the fatal kind returns without a value and this
        // function has to return its list.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const std::string source = file.readAll().toStdString();
        for (std::size_t at = source.find(kMarker); at != std::string::npos;
             at = source.find(kMarker, at)) {
            // Moving past the marker before anything else makes the next search start further on,
            // also after the `continue` below. Otherwise the macro's definition would be found
            // again and again.
            at += kMarker.size();
            const std::optional<std::string> context = LiteralsAt(source, at);
            if (!context) continue;  // the macro's own definition
            EXPECT_EQ(source[at], ',') << path.toStdString();
            ++at;
            const std::optional<std::string> text = LiteralsAt(source, at);
            EXPECT_TRUE(text && source[at] == ')') << path.toStdString() << " at " << at;
            // A mark that could not be read is kept with an empty text, so it stays in the list
            // under its file's name in addition to the failure reported above.
            found.push_back({*context, text.value_or(""), path.toStdString()});
        }
    }
    return found;
}

// The patterns of `message` and of the messages among its arguments.
void CollectPatterns(const Message& message, std::set<Marked>& into) {
    // Plain text and patterns not meant for translation end the walk here; their arguments are not
    // looked at.
    if (message.pattern() == nullptr || !message.pattern()->translated()) return;
    // The file stays empty because a message does not know where it was marked; the comparison of
    // Marked ignores it.
    into.insert({message.pattern()->context(), message.pattern()->text(), {}});
    // A message can be an argument of another, and each of them has a pattern of its own to
    // translate. Collecting the outer one alone would make the inner pattern look as if no case
    // raised it.
    for (const Message::Argument& argument : message.arguments())
        if (argument.message() != nullptr) CollectPatterns(*argument.message(), into);
}

// Each test gets a fresh fixture and so a folder of its own. Both tests below build all the cases
// anew, and the fixed file names cannot meet between them.
class CoreTexts : public testing::Test {
  protected:
    std::string file(const std::string& name, const std::string& bytes) {
        const std::string path = folder_.filePath(QString::fromStdString(name)).toStdString();
        // The stream is a temporary, so the file is written and closed before the path is
        // returned. Opening it truncates an existing file, which recordingCases() uses to empty
        // one that is already open elsewhere.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // Names a file in the folder without making it: for one that has to be missing, or that the
    // code under test creates itself.
    std::string path(const std::string& name) const {
        return folder_.filePath(QString::fromStdString(name)).toStdString();
    }

    std::vector<Case> fileCases();
    std::vector<Case> samplesCases();
    std::vector<Case> recordingCases();
    std::vector<Case> portCases();
    std::vector<Case> windowCases();
    // The parts run in the order of the list, one after the other, so the port cases can each open
    // and close the one held port. A new group of cases must be added here, or neither test sees
    // it.
    std::vector<Case> allCases() {
        std::vector<Case> all;
        for (std::vector<Case> part :
             {fileCases(), samplesCases(), recordingCases(), portCases(), windowCases()})
            all.insert(all.end(), part.begin(), part.end());
        return all;
    }

  private:
    // Removes itself and its files when the fixture goes. The messages keep the paths as text, so
    // they can be compared as long as the case exists.
    QTemporaryDir folder_;
};

std::vector<Case> CoreTexts::fileCases() {
    const std::string missing = path("missing.csv");
    const std::string large = path("large.pbas");
    // One byte above the limit, the smallest size that must be refused. Resizing an empty file
    // sets its length without the test having to write megabytes.
    std::filesystem::resize_file(file("large.pbas", ""), files::kLargestReadableFile + 1);
    return {
        {"a file that cannot be read", MessageOf([&] { lab::ReadSamplesFile(missing); }),
         "Cannot read \"" + missing + "\": " + Reason(ENOENT),
         "„" + missing + "“ lässt sich nicht lesen: " + Reason(ENOENT)},
        {"a file that cannot be written",
         files::FileErrorMessage(files::kCannotWrite, "/nix/a.pbas", EROFS),
         "Cannot write \"/nix/a.pbas\": " + Reason(EROFS),
         "„/nix/a.pbas“ lässt sich nicht schreiben: " + Reason(EROFS)},
        {"a file too large to read", MessageOf([&] { files::ReadFileBytes(large); }),
         "Cannot read \"" + large + "\": the file is larger than 16 MB",
         "„" + large + "“ lässt sich nicht lesen: Die Datei ist größer als 16 MB"},
        {"a device in a file's place",
         files::NotAFileMessage("/nix/Kestrum.ini", files::NotAFile::Device),
         "\"/nix/Kestrum.ini\" is a device, not a file",
         "„/nix/Kestrum.ini“ ist ein Gerät, keine Datei"},
        // A name's own %1 is no place for a translated word.
        {"a device under a name that holds a percent sign",
         files::NotAFileMessage("/nix/100%1.ini", files::NotAFile::Device),
         "\"/nix/100%1.ini\" is a device, not a file",
         "„/nix/100%1.ini“ ist ein Gerät, keine Datei"},
        {"a named pipe in a file's place",
         files::NotAFileMessage("/nix/view.ini", files::NotAFile::NamedPipe),
         "\"/nix/view.ini\" is a named pipe, not a file",
         "„/nix/view.ini“ ist eine benannte Pipe, keine Datei"},
        {"a socket in a file's place",
         files::NotAFileMessage("/nix/a.csv", files::NotAFile::Socket),
         "\"/nix/a.csv\" is a socket, not a file", "„/nix/a.csv“ ist ein Socket, keine Datei"},
        {"a program file that is no text", MessageOf([] {
             // The two zero bytes are what makes the data binary. They are given by count because
             // a string made from the literal "\0\0" would end at its first zero and be empty.
             files::RefuseBinaryData(std::string(2, '\0'), "/nix/a.pbas", files::TextFile::Program);
         }),
         "\"/nix/a.pbas\" is no program file (it holds binary data)",
         "„/nix/a.pbas“ ist keine Programmdatei (sie enthält Binärdaten)"},
        {"a data file that is no text", MessageOf([] {
             // The same bytes as for the program file; only the kind of file differs, and it
             // selects a pattern of its own.
             files::RefuseBinaryData(std::string(2, '\0'), "/nix/a.dat", files::TextFile::Data);
         }),
         "\"/nix/a.dat\" is no data file (it holds binary data)",
         "„/nix/a.dat“ ist keine Datendatei (sie enthält Binärdaten)"},
        {"a label out of range", MessageOf([] { editor::LabelIndex(300); }),
         "Label number 300 is out of range: labels go from 0 to 255",
         "Die Markennummer 300 liegt außerhalb des Bereichs: Marken gehen von 0 bis 255"},
    };
}

// What Open samples... and Play file on AD0... say of a file that does not read.
std::vector<Case> CoreTexts::samplesCases() {
    // "AD0" is a timed mode: its samples file has the time first.
    const std::string header =
        lab::SamplesCsvHeader(lab::EmptyRecordOf(lab::TraitsOf(lab::PlotMode::Ad0)));
    const std::string start = header + "\r\n";
    // Serves two cases: as a samples file its header is refused, and as a file to play it lacks
    // the column "AD0". The messages quote the header whole, semicolon included.
    const std::string csv = file("readings.csv", "Volts;Seconds\r\n1,5;0,1\r\n");
    const std::string large = path("large.csv");
    // One byte above the limit, so the refusal is for the size, before the content could matter.
    std::filesystem::resize_file(file("large.csv", ""), lab::kMaxSamplesFileBytes + 1);
    const std::string longLine =
        file("long.csv", start + std::string(lab::kLongestCsvLine + 1, '1') + "\r\n");
    std::string tooMany = start;
    for (int i = 0; i <= 500; ++i)
        tooMany += std::to_string(i) + ".0," + std::to_string(i) + ",5\r\n";
    // "run.csv" is only the name the messages are to quote; the text is handed over directly and
    // no such file is made.
    const auto parsed = [](const std::string& text) {
        return MessageOf([&] { lab::ParseSamplesCsv(text, "run.csv"); });
    };
    const std::string line2 = "\"run.csv\", line 2: ";
    const std::string zeile2 = "\"run.csv\", Zeile 2: ";
    return {
        {"a samples file with a strange header", MessageOf([&] { lab::ReadSamplesFile(csv); }),
         Quoted(csv) +
             ", line 1: the header \"Volts;Seconds\" is not one that \"Save samples...\" writes",
         Quoted(csv) + ", Zeile 1: die Kopfzeile \"Volts;Seconds\" ist keine, die „Messwerte "
                       "speichern...“ schreibt"},
        {"a samples file too large", MessageOf([&] { lab::ReadSamplesFile(large); }),
         Quoted(large) + " is no samples file: it is larger than 1024 KiB",
         Quoted(large) + " ist keine Messwertdatei: Sie ist größer als 1024 KiB"},
        {"a line too long", MessageOf([&] { lab::ReadSamplesFile(longLine); }),
         Quoted(longLine) + ", line 2: a line longer than 64 KiB",
         Quoted(longLine) + ", Zeile 2: eine Zeile, länger als 64 KiB"},
        {"a row with a column too few", parsed(start + "0.0,0\r\n"),
         line2 + "2 columns where the header has 3", zeile2 + "2 Spalten, wo die Kopfzeile 3 hat"},
        {"a value that is no number", parsed(start + "0.0,0,12a\r\n"),
         line2 + "\"12a\" in column \"AD0\" is not a whole number from 0 to 255",
         zeile2 + "\"12a\" in der Spalte \"AD0\" ist keine ganze Zahl von 0 bis 255"},
        {"a time that is no time", parsed(start + "soon,0,5\r\n"),
         line2 + "\"soon\" in column \"Time (ms)\" is not a time in ms",
         zeile2 + "\"soon\" in der Spalte „Time (ms)“ ist keine Zeit in ms"},
        {"a time before the row above", parsed(start + "5.0,0,5\r\n4.0,1,5\r\n"),
         "\"run.csv\", line 3: the time 4.0 lies before the row above",
         "\"run.csv\", Zeile 3: die Zeit 4.0 liegt vor der Zeile darüber"},
        {"an index out of turn", parsed(start + "0.0,1,5\r\n"),
         line2 + "\"1\" in column \"Index\" where 0 belongs",
         zeile2 + "\"1\" in der Spalte „Index“, wo 0 hingehört"},
        {"an empty line", parsed(start + "\r\n0.0,0,5\r\n"),
         line2 + "an empty line among the samples",
         zeile2 + "eine leere Zeile zwischen den Messwerten"},
        {"more rows than the mode's sweep", parsed(tooMany),
         "\"run.csv\", line 502: more rows than a sweep of \"AD0\" has (500)",
         "\"run.csv\", Zeile 502: mehr Zeilen, als ein Durchlauf von \"AD0\" hat (500)"},
        {"a file to play without the column asked for",
         MessageOf([&] { lab::ReadPlayedColumn(csv, "AD0"); }),
         Quoted(csv) + " has no column \"AD0\"; its columns are \"Volts;Seconds\"",
         Quoted(csv) + " hat keine Spalte \"AD0\"; ihre Spalten sind \"Volts;Seconds\""},
        {"a file to play without rows",
         MessageOf([&] { lab::ParsePlayedColumn(start, "run.csv", "AD0"); }),
         "\"run.csv\", line 1: no rows to play",
         "\"run.csv\", Zeile 1: keine Zeilen zum Abspielen"},
    };
}

// What opening a recording says, and what a recording that ended by itself says.
std::vector<Case> CoreTexts::recordingCases() {
    const std::string header = "Clock time,Elapsed (ms),Mode,Index,AD0\r\n";
    // The last row stops inside its second column and has no line end. The whole row before it is
    // needed, since a recording without any sweep is an error instead of a note.
    const std::string cut = file("cut.csv", header + "t,0.000,AD0,0,5\r\nt,1.0");
    const std::string changed = file("changed.csv", header + "t,0.000,AD0,0,5\r\n");
    // The file has to be whole at this point, because the constructor runs outside MessageOf() and
    // must succeed. It is emptied only afterwards, so the failure comes from sweep(0) in the case
    // below, which finds the file different.
    lab::SweepsFile opened(changed);
    file("changed.csv", "");  // emptied after it was opened
    const auto parsed = [](const std::string& text) {
        return MessageOf([&] { lab::ParseRecordingCsv(text, "rec.csv"); });
    };
    // A plot recording of "AD0" sweeps that is handed an "AD1" sample.
    const std::string recorded = path("recorded.csv");
    recording::Recording recording(recorded, 0);
    // The order decides the message: the "AD0" sample comes first and settles what the file holds,
    // and the "AD1" sample is then the one that ends the recording.
    for (const lab::PlotMode mode : {lab::PlotMode::Ad0, lab::PlotMode::Ad1}) {
        lab::SampleRecord record = lab::EmptyRecordOf(lab::TraitsOf(mode));
        // One default row, so that the record handed over is a sweep with something in it.
        record.rows.push_back(lab::SampleRow{});
        recording.addSample(record, 1);
    }
    recording.stop();
    return {
        {"a recording whose last row was cut",
         lab::SweepsFile(cut).note().value_or(Message::Verbatim("(no note)")),
         Quoted(cut) + ", line 3: the last row is cut short and was left out",
         Quoted(cut) + ", Zeile 3: die letzte Zeile ist abgeschnitten und wurde ausgelassen"},
        {"a recording that changed since it was opened", MessageOf([&] { opened.sweep(0); }),
         Quoted(changed) + ", line 1: the file changed since it was opened",
         Quoted(changed) + ", Zeile 1: die Datei hat sich geändert, seit sie geöffnet wurde"},
        {"a recording's header that is none", parsed("Clock time,Elapsed (ms),Mode\r\n"),
         "\"rec.csv\", line 1: the header \"Clock time,Elapsed (ms),Mode\" is not one a "
         "recording has",
         "\"rec.csv\", Zeile 1: die Kopfzeile \"Clock time,Elapsed (ms),Mode\" ist keine einer "
         "Aufzeichnung"},
        {"a recording without sweeps", parsed(header),
         "\"rec.csv\", line 1: the recording holds no sweep",
         "\"rec.csv\", Zeile 1: die Aufzeichnung enthält keinen Durchlauf"},
        {"a recording's mode that is none", parsed(header + "t,0.000,AD9,0,5\r\n"),
         "\"rec.csv\", line 2: \"AD9\" in column \"Mode\" is no plot mode of these traces",
         "\"rec.csv\", Zeile 2: \"AD9\" in der Spalte „Mode“ ist keine Plotart dieser Kurven"},
        {"a recording's elapsed time that is no time", parsed(header + "t,soon,AD0,0,5\r\n"),
         "\"rec.csv\", line 2: \"soon\" in column \"Elapsed (ms)\" is not a time in ms",
         "\"rec.csv\", Zeile 2: \"soon\" in der Spalte „Elapsed (ms)“ ist keine Zeit in ms"},
        {"a recording's sweep with too many rows",
         [&] {
             std::string rows = header;
             for (int i = 0; i <= 500; ++i)
                 rows += "t," + std::to_string(i) + ".000,AD0," + std::to_string(i) + ",5\r\n";
             return parsed(rows);
         }(),
         "\"rec.csv\", line 502: more rows than a sweep of \"AD0\" has",
         "\"rec.csv\", Zeile 502: mehr Zeilen, als ein Durchlauf von \"AD0\" hat"},
        {"a recording handed a sweep of another mode",
         recording.status().failure.value_or(Message::Verbatim("(no failure)")),
         "The recording ended: its file holds \"AD0\" sweeps, not \"AD1\"",
         "Die Aufzeichnung wurde beendet: Ihre Datei enthält Durchläufe von „AD0“, nicht von "
         "„AD1“"},
    };
}

// Why a port did not open or stopped working, each on a line of its own kind.
std::vector<Case> CoreTexts::portCases() {
    using serial::NodeGroup;
    using serial::PortFailure;
    // Expected after the refusals where joining a group is not the whole answer: root's group, a
    // group without access and an unknown group. The "dialout" case has to do without it.
    const std::string udevRule =
        "Kestrum's udev rule (60-kestrum.rules, see the README) lets the user at the seat open "
        "the boards' ports.";
    const std::string udevRegel =
        "Die udev-Regel von Kestrum (60-kestrum.rules, siehe README) erlaubt dem Benutzer am "
        "Arbeitsplatz, die Schnittstellen der Boards zu öffnen.";
    // The error is EACCES each time and only the group varies, which shows what the advice depends
    // on. A group that may use the port is one to join (20, "dialout"), unless it is root's (0);
    // one with `false` may not use the port either; without a group the advice is general.
    const auto refused = [](std::optional<NodeGroup> group) {
        return serial::PortFailureMessage(
            PortFailure{.port = "COM4 (/dev/ttyUSB0)", .error = EACCES, .group = group});
    };
    const std::string denied = "COM4 (/dev/ttyUSB0): " + Reason(EACCES) + ". ";
    // These come straight from failure values and port names, with no line opened. The texts for
    // "COM99" and "SIM" depend on the machine: it must have no such port, and the virtual board
    // must not be running.
    std::vector<Case> cases = {
        {"a port another program holds",
         serial::PortFailureMessage({.port = "/dev/ttyUSB0", .error = EBUSY}),
         "/dev/ttyUSB0: " + Reason(EBUSY) + " (another program holds the port)",
         "/dev/ttyUSB0: " + Reason(EBUSY) + " (ein anderes Programm belegt die Schnittstelle)"},
        {"a port that is no serial line",
         serial::PortFailureMessage({.port = "/dev/null", .error = ENOTTY}),
         "/dev/null: not a serial line", "/dev/null: keine serielle Schnittstelle"},
        {"a port whose board takes no data",
         serial::PortFailureMessage({.port = "/dev/ttyUSB0", .error = ETIMEDOUT}),
         "/dev/ttyUSB0: the board takes no data", "/dev/ttyUSB0: das Board nimmt keine Daten an"},
        {"a port of a group to join", refused(NodeGroup{20, "dialout", true}),
         denied + "The port belongs to the group dialout: add your user to it (sudo usermod -aG "
                  "dialout $USER) and log in again.",
         denied + "Die Schnittstelle gehört der Gruppe dialout: Fügen Sie Ihren Benutzer hinzu "
                  "(sudo usermod -aG dialout $USER) und melden Sie sich neu an."},
        {"a port of root's group", refused(NodeGroup{0, "root", true}),
         denied + "The port belongs to the group root, which is not one to join. " + udevRule,
         denied + "Die Schnittstelle gehört der Gruppe root, der man nicht beitreten sollte. " +
             udevRegel},
        {"a port whose group may not use it either", refused(NodeGroup{5, "tty", false}),
         denied + "Its group, tty, may not read and write it either. " + udevRule,
         denied + "Auch ihre Gruppe tty darf sie nicht lesen und schreiben. " + udevRegel},
        {"a port of an unknown group", refused(std::nullopt),
         denied +
             "Add your user to the group that owns the port (ls -lL shows it) with sudo "
             "usermod -aG GROUP $USER, and log in again. " +
             udevRule,
         denied +
             "Fügen Sie Ihren Benutzer mit sudo usermod -aG GRUPPE $USER der Gruppe hinzu, der "
             "die Schnittstelle gehört (ls -lL zeigt sie), und melden Sie sich neu an. " +
             udevRegel},
        {"no port named", serial::WhyNoDevicePath(""),
         "No port given: choose one in the port box or type its name",
         "Keine Schnittstelle angegeben: Wählen Sie eine im Schnittstellenfeld oder tippen Sie "
         "ihren Namen ein"},
        {"a COM number beyond the machine's ports", serial::WhyNoDevicePath("COM99"),
         "no such serial port on this machine (kestrum-ports lists them)",
         "diese serielle Schnittstelle gibt es auf diesem Rechner nicht (kestrum-ports listet "
         "sie auf)"},
        {"the virtual board not running", serial::WhyNoDevicePath("SIM"),
         "the virtual board is not running", "das virtuelle Board läuft nicht"},
        {"a name that is no device", serial::WhyNoDevicePath("../etc/passwd"),
         "not a device: type a name under /dev (ttyUSB0) or a path (/dev/ttyUSB0)",
         "kein Gerät: Tippen Sie einen Namen unter /dev (ttyUSB0) oder einen Pfad (/dev/ttyUSB0) "
         "ein"},
    };
    // The port as a line that misbehaves in each way it can.
    struct Trouble {
        const char* what;
        // `before` runs ahead of PortOpen(), for a line that is to fail while opening; `after`
        // runs on the open port, for one that fails in use. A nullptr makes the function empty,
        // and the loop below skips it.
        std::function<void(serial::RecordingDevice&)> before, after;
        const char* english;
        const char* german;
    };
    const Trouble troubles[] = {
        {"a port that does not open", [](auto& line) { line.failOpens(true); }, nullptr,
         "could not be opened", "ließ sich nicht öffnen"},
        {"a port that refuses the line settings", [](auto& line) { line.failConfigure(true); },
         nullptr, "does not take the line settings (1,000,000 baud, 8N1, raw)",
         "nimmt die Leitungseinstellungen nicht an (1.000.000 Baud, 8N1, roh)"},
        {"a port at a rate of its own", [](auto& line) { line.reportRate(115200); }, nullptr,
         "runs at 115200 baud, not at 1,000,000", "läuft mit 115200 Baud, nicht mit 1.000.000"},
        {"a board that does not answer", nullptr,
         [](auto&) { static_cast<void>(device::Ask(device::kRequestRegisterA)); },
         "no answer from the board", "keine Antwort vom Board"},
        {"a board that went away", nullptr,
         [](auto& line) {
             // Vanishing alone is not enough for the case: the write that follows is what makes
             // the port meet the missing device and record why.
             line.vanish();
             serial::PortWriteText("x");
         },
         "the device went away; waiting for it to come back",
         "das Gerät wurde getrennt; warte, bis es wieder da ist"},
    };
    for (const Trouble& trouble : troubles) {
        // A new line for each trouble, so that no switch set for one case reaches the next. It
        // must exist before PortOpen(), which otherwise would not end up at the recording line.
        serial::RecordingDevice line;
        if (trouble.before) trouble.before(line);
        serial::PortOpen("COM4:1000000,N,8,1");
        // A short timeout, so that the question to the board that never answers does not hold up
        // the test.
        serial::PortSetTimeouts(1);
        if (trouble.after) trouble.after(line);
        // The failure is read while the port is still held. Both languages begin with the port's
        // name as it was given, without the line settings that followed the colon.
        cases.push_back({trouble.what, PortFailureNow(), std::string("COM4: ") + trouble.english,
                         std::string("COM4: ") + trouble.german});
        serial::PortClose();
    }
    {
        // Starts from a copy of the services in place and replaces only the opening of a device,
        // so the rest of the port works as before.
        serial::PortServices services = serial::InstalledPortServices();
        services.openDevice = [](const std::string&) { return std::make_unique<RefusingLine>(); };
        // Puts the former services back at the end of this block. PortClose() comes earlier in the
        // block, so the refusing line is let go while its services are still installed.
        const serial::ScopedPortServices installed(std::move(services));
        serial::PortOpen("COM4:1000000,N,8,1");
        serial::PortWriteText("x");
        cases.push_back({"a line that refuses a write", PortFailureNow(),
                         "COM4: stopped taking data", "COM4: nimmt keine Daten mehr an"});
        serial::PortClose();
    }
    {
        // A line whose far end closed.
        kestrum_testing::PseudoTerminal board;
        // A pseudo-terminal is a real terminal device of the system, so the failure brings a
        // genuine error number. The recording line has none, and its message for the same event
        // goes without the reason in brackets.
        serial::PortOpen(board.settings());
        // The port must be open before the far end closes; the next write then fails with EIO,
        // whose text the message puts in brackets.
        board.close();
        serial::PortWriteText("x");
        cases.push_back({"a board that went away with the system's reason", PortFailureNow(),
                         board.path() + ": the device went away (" + Reason(EIO) +
                             "); waiting for it to come back",
                         board.path() + ": das Gerät wurde getrennt (" + Reason(EIO) +
                             "); warte, bis es wieder da ist"});
        serial::PortClose();
    }
    return cases;
}

// What the windows say themselves through the error report.
std::vector<Case> CoreTexts::windowCases() {
    // A well-formed file with the column "AD0", so that playing it gets through the reading and
    // fails only at the board.
    const std::string played = file("played.csv", "Index,AD0\r\n0,5\r\n");
    board::BoardControl control;  // no board takes its commands
    board_panel::BoardPanelWindow panel(control, {});
    // Answers with the file at once; a real file dialog would wait for a user.
    panel.setFileChooser([&] { return QString::fromStdString(played); });
    // Sends commands until one is refused. As nothing takes them, they pile up until there is room
    // for no more, and the panel's own command is then refused too.
    while (control.send(board::BoardCommand::play(nullptr))) {
    }
    // The thrown 42 is no std::exception and so has no text to show, which leaves the guard its
    // general message. Both messages are made here, while the panel and its control still exist.
    return {
        {"an error without a message", MessageOf([] { throw 42; }), "Unknown error",
         "Unbekannter Fehler"},
        {"a panel whose board takes no commands", MessageOf([&] { panel.playFileClicked(); }),
         "the board takes no commands now", "das Board nimmt jetzt keine Befehle an"},
    };
}

TEST_F(CoreTexts, EveryMessageReadsAsItDidInEnglishAndSpeaksGermanInTheWindow) {
    for (const Case& c : allCases()) {
        // Expectations that do not stop the loop, with the case's description in the output, so
        // that one run lists every text that differs.
        EXPECT_EQ(c.message.text(), c.english) << c.what;
        EXPECT_EQ(ui::TranslatedMessage(c.message).toStdString(), c.german) << c.what;
    }
}

TEST_F(CoreTexts, EveryPatternInTheSourcesHasACaseAndAGermanTranslation) {
    QTranslator german;
    // The translation is loaded here and asked directly. Looking at a translated message would not
    // do, as a pattern without a translation can come out in English and go unnoticed.
    ASSERT_TRUE(german.load(QStringLiteral(":/i18n/kestrum_de.qm")));
    std::set<Marked> raised;
    for (const Case& c : allCases())
        CollectPatterns(c.message, raised);
    // The sources themselves are read, so the source folder compiled into the test must still be
    // there when it runs.
    const std::vector<Marked> marked = MarkedPatterns(QStringLiteral(KESTRUM_SOURCE_DIR "/src"));
    std::set<Marked> found;
    for (const Marked& pattern : marked) {
        found.insert(pattern);
        // Asked before the skip below, so the patterns of the other system need a German text too,
        // even though no case here raises them. QTranslator gives an empty string for a pattern it
        // does not know.
        EXPECT_FALSE(german.translate(pattern.context.c_str(), pattern.text.c_str()).isEmpty())
            << pattern.file << ": \"" << pattern.text << "\" has no German translation";
        // The other system's own messages are raised by its own build.
        if (pattern.file.ends_with("_windows.cpp")) continue;
        // Matches by context and text alone, so the same words under another context count as a
        // different pattern and need a case of their own.
        EXPECT_TRUE(raised.contains(pattern))
            << pattern.file << ": no case raises \"" << pattern.text << '"';
    }
    // The search finds what the cases raise, so that it cannot miss a new pattern unseen.
    for (const Marked& pattern : raised)
        EXPECT_TRUE(found.contains(pattern)) << '"' << pattern.text << "\" not found in src/";
}

TEST(CoreTextsOfTheSystem, TextsThatAreNoMessageOfOursStayAsTheyAre) {
    // Some of these look like messages that do have a translation, such as the missing file with
    // its reason. Given as verbatim text they have no pattern to look up and must come back
    // unchanged.
    for (const std::string fixed : {"\"0xZZ\" is an invalid integer", "File not open", "COM error",
                                    "/dev/ttyUSB7: No such file or directory", ""}) {
        EXPECT_EQ(ui::TranslatedMessage(Message::Verbatim(fixed)).toStdString(), fixed);
    }
    // A default-made message has to pass through as well and give an empty text.
    EXPECT_EQ(ui::TranslatedMessage(Message()).toStdString(), "");
}

}  // namespace
