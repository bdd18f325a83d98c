// SPDX-License-Identifier: GPL-3.0-or-later
// Recording against the built-in virtual board behind "SIM:", driven as a user drives it:
// "Record to file..." in the plot's right-click menu (or the "In/Out" box's), a plot mode
// button, then "Stop recording". The file holds one row per sample of every sweep, or per
// readout tick; a disk that fails ends the recording with its message over the plot while the
// plot goes on; a recording opens again one sweep at a time; and a recorded sine played by a
// virtual board on AD0 measures as it was recorded.
//
// The window runs at 120 dpi, so the canvas holds one real pixel per design pixel.

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

#include <QAction>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/core_services.h"
#include "app/form_fixture.h"
#include "app/scripted_file_dialog.h"
#include "app/ui/fitting_label.h"
#include "app/ui/plot_canvas.h"
#include "app/ui/plot_export_menu.h"
#include "app/ui/plot_scale.h"
#include "app/ui/plot_viewer.h"
#include "board/played_trace.h"
#include "board/virtual_board.h"
#include "e2e/recorded_rows.h"
#include "lab/answering_board.h"
#include "lab/measurements.h"
#include "lab/played_column.h"
#include "lab/recording_reader.h"

namespace testing_e2e {
namespace {

namespace fs = std::filesystem;

[[maybe_unused]] const bool kAt120Dpi = qputenv("QT_FONT_DPI", "120");

constexpr std::size_t kSweepSamples = 500;

// Lets the window run until `done` holds or `millis` have passed; whether it held.
bool RunUntil(const std::function<bool()>& done, int millis) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(millis);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        QTest::qWait(5);
    }
    return true;
}

// Every line of `text` ends in CR LF, and it reads back as a recording of whole rows.
void ExpectValidToItsLastRow(const std::string& text, const std::string& name) {
    ASSERT_FALSE(text.empty()) << name;
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n") << name;
    EXPECT_NO_THROW(lab::ParseRecordingCsv(text, name)) << name;
}

class RecordingOnVirtualBoard : public testing_app::FormTest {
  protected:
    void SetUp() override {
        FormTest::SetUp();
        openWindowOn("SIM:");
    }

    void openWindowOn(const std::string& port) {
        writeSettings(port + "\r\nNano\r\n");
        createForm();
        ASSERT_TRUE(form().state().link.portReady);
        form().plotMenu().setDialogRunner(&dialogs);
        form().MenuItem2->trigger();  // the lab panel
        form().Edit10->setText("0");  // samples as fast as the board answers
        form().Edit21->setText("0,1");
    }

    QAction& entry(QMenu& menu, const QString& text) {
        for (QAction* action : menu.actions())
            if (action->text() == text) return *action;
        throw std::runtime_error("no entry " + text.toStdString());
    }
    QAction& plotMenuEntry(const QString& text) { return entry(form().plotMenu().menu(), text); }
    void recordPlotInto(const std::string& path) {
        dialogs.answers.push_back({true, path, 1});
        plotMenuEntry("Record to file...").trigger();
    }
    QLabel& indicator() { return *form().findChild<QLabel*>("RecordingIndicator"); }

    // Clicks "AD0" and keeps each sweep's samples as the plot keeps them, the moment the sweep
    // is done; `goOn` runs after each sweep and ends the run by returning false.
    std::vector<std::vector<int>> runAd0(const std::function<bool(std::size_t sweeps)>& goOn) {
        std::vector<std::vector<int>> sweeps;
        double lastFirst = -1;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            const lab::LastCycle& kept = form().state().lastCycle;
            if (kept.record().rows.size() != kSweepSamples || kept.firstTimeMillis() == lastFirst)
                return;
            lastFirst = kept.firstTimeMillis();
            std::vector<int> values;
            for (const lab::SampleRow& row : kept.record().rows)
                values.push_back(row.traces[0]);
            sweeps.push_back(values);
            if (!goOn(sweeps.size())) form().EscapeKeyPress();
        });
        watch.start(5);
        QTest::mouseClick(form().Button70, Qt::LeftButton);
        return sweeps;
    }
    std::string path(const std::string& name) const { return directory() + "/" + name; }

    app::CoreServices services;
    testing_app::ScriptedDialog dialogs;
};

TEST_F(RecordingOnVirtualBoard, ThreeSweepsOfAd0MakeFifteenHundredRowsOfTheKeptSamples) {
    recordPlotInto(path("three"));  // ".csv" is added
    ASSERT_TRUE(errors.empty()) << errors[0];
    EXPECT_EQ(plotMenuEntry("Stop recording").text(), "Stop recording");
    bool indicatorShown = false;
    const std::vector<std::vector<int>> kept = runAd0([&](std::size_t sweeps) {
        indicatorShown = indicatorShown || (indicator().isVisible() &&
                                            indicator().text().contains("Recording the plot"));
        return sweeps < 3;
    });
    ASSERT_EQ(kept.size(), 3U);
    EXPECT_TRUE(indicatorShown);
    EXPECT_TRUE(indicator().text().contains("\u25CF")) << indicator().text().toStdString();
    plotMenuEntry("Stop recording").trigger();
    EXPECT_EQ(plotMenuEntry("Record to file...").text(), "Record to file...");
    EXPECT_FALSE(indicator().isVisible());
    form().finishRecordings();  // the last rows written

    const std::string text = FileText(path("three.csv"));
    EXPECT_EQ(text.substr(0, text.find('\n') + 1), "Clock time,Elapsed (ms),Mode,Index,AD0\r\n");
    std::size_t lines = 0;
    for (std::size_t at = text.find("\r\n"); at != std::string::npos;
         at = text.find("\r\n", at + 2))
        ++lines;
    EXPECT_EQ(lines, 1 + 3 * kSweepSamples);
    const std::vector<lab::RecordedSweep> sweeps = lab::ParseRecordingCsv(text, "three.csv");
    ASSERT_EQ(sweeps.size(), 3U);
    for (std::size_t s = 0; s < sweeps.size(); ++s) {
        ASSERT_EQ(sweeps[s].record.rows.size(), kSweepSamples);
        EXPECT_EQ(sweeps[s].record.mode, "AD0");
        for (std::size_t i = 0; i < kSweepSamples; ++i)
            ASSERT_EQ(sweeps[s].record.rows[i].traces[0], kept[s][i]) << s << ", " << i;
        if (s > 0) {
            EXPECT_GT(sweeps[s].startMillis, sweeps[s - 1].startMillis);
        }
    }
    // A row: local time with milliseconds and offset, then the elapsed time with a full stop.
    const std::string row =
        text.substr(text.find('\n') + 1, text.find("\r\n", 60) - text.find('\n') - 1);
    EXPECT_EQ(row[4], '-');
    EXPECT_EQ(row[10], 'T');
    EXPECT_EQ(row[19], '.');
    EXPECT_TRUE(row[23] == '+' || row[23] == '-') << row;
    EXPECT_EQ(row.find(",AD0,0,"), row.find(',', 30)) << row;
    EXPECT_TRUE(errors.empty());
}

// With volts on, the recording gives each sample's volts after its counts, as "Save
// samples..." does, and opens again by its counts.
TEST_F(RecordingOnVirtualBoard, InVoltsEachRowGivesTheVoltsAfterTheCounts) {
    form().ScrollBar3->setValue(0);  // the Nano's 1.1 V reference
    form().plotScale().setVoltsAsked(true);
    ASSERT_TRUE(form().plotScale().valueScale().inVolts());
    recordPlotInto(path("volts.csv"));
    ASSERT_TRUE(errors.empty()) << errors[0];
    const std::vector<std::vector<int>> kept =
        runAd0([](std::size_t sweeps) { return sweeps < 2; });
    ASSERT_EQ(kept.size(), 2U);
    plotMenuEntry("Stop recording").trigger();
    form().finishRecordings();

    const std::string text = FileText(path("volts.csv"));
    EXPECT_EQ(text.substr(0, text.find('\n') + 1),
              "Clock time,Elapsed (ms),Mode,Index,AD0,AD0 (V)\r\n");
    std::istringstream lines(text.substr(text.find('\n') + 1));
    std::string line;
    std::size_t rows = 0;
    while (std::getline(lines, line)) {
        ASSERT_TRUE(line.ends_with('\r')) << line;
        line.pop_back();
        const std::size_t volts = line.rfind(',');
        const std::size_t counts = line.rfind(',', volts - 1);
        const int value = std::stoi(line.substr(counts + 1, volts - counts - 1));
        char expected[16];
        std::snprintf(expected, sizeof expected, "%.3f", value * 1.1 / 255);
        ASSERT_EQ(line.substr(volts + 1), expected) << line;
        ++rows;
    }
    EXPECT_EQ(rows, 2 * kSweepSamples);
    const std::vector<lab::RecordedSweep> sweeps = lab::ParseRecordingCsv(text, "volts.csv");
    ASSERT_EQ(sweeps.size(), 2U);
    for (std::size_t s = 0; s < sweeps.size(); ++s)
        for (std::size_t i = 0; i < kSweepSamples; ++i)
            ASSERT_EQ(sweeps[s].record.rows[i].traces[0], kept[s][i]) << s << ", " << i;
    EXPECT_TRUE(errors.empty());
}

TEST_F(RecordingOnVirtualBoard, AReadoutRecordingHoldsOneRowPerTick) {
    form().Timer2->setInterval(250);  // a tick never outlasts its interval
    ASSERT_TRUE(form().Timer2->isActive());
    dialogs.answers.push_back({true, path("readout.csv"), 1});
    entry(form().readoutMenu(), "Record to file...").trigger();
    ASSERT_TRUE(errors.empty()) << errors[0];
    int ticks = 0;
    const QMetaObject::Connection counting =
        QObject::connect(form().Timer2, &QTimer::timeout, [&ticks] { ++ticks; });
    ASSERT_TRUE(RunUntil([&] { return ticks >= 8; }, 10000));
    QObject::disconnect(counting);
    entry(form().readoutMenu(), "Stop recording").trigger();
    form().finishRecordings();
    const std::string text = FileText(path("readout.csv"));
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(ticks) + 1);
    EXPECT_EQ(lines[0], "Clock time,Elapsed (ms),Mode,Index,A,B,C,D,AD0,AD1,AD2,Pin\r");
    for (int tick = 0; tick < ticks; ++tick)
        EXPECT_NE(lines[tick + 1].find(",Readout," + std::to_string(tick) + ","), std::string::npos)
            << lines[tick + 1];
    // The last row holds what the labels show.
    const std::string pin = form().Label5->property("text").toString().toStdString();
    EXPECT_EQ(lines.back().substr(lines.back().rfind(',') + 1), pin.substr(4) + "\r");
    EXPECT_TRUE(errors.empty());
}

// A small tmpfs, unmounted again however the test ends.
class SmallDisk {
  public:
    explicit SmallDisk(const std::string& path) : path_(path) {
        fs::create_directories(path_);
        mounted_ = ::mount("tmpfs", path_.c_str(), "tmpfs", 0, "size=64k") == 0;
    }
    ~SmallDisk() {
        if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool mounted() const { return mounted_; }

  private:
    std::string path_;
    bool mounted_ = false;
};

TEST_F(RecordingOnVirtualBoard, AFailingDiskEndsTheRecordingWithItsMessageAndThePlotGoesOn) {
    struct Fault {
        const char* name;
        const char* reason;
        // What befalls the file at `file` in the folder `folder` after two sweeps.
        std::function<void(const std::string& folder, const std::string& file)> strike;
    };
    const std::vector<Fault> faults = {
        {"full", "No space left on device", [](const std::string&, const std::string&) {}},
        {"removed", "No such file or directory",
         [](const std::string& folder, const std::string&) { fs::remove_all(folder); }},
        {"read-only", "Permission denied",
         [](const std::string&, const std::string& file) { ::chmod(file.c_str(), 0444); }},
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.name);
        const std::string folder = path(fault.name);
        const std::string file = folder + "/rec.csv";
        std::unique_ptr<SmallDisk> disk;
        if (std::string(fault.name) == "full") {
            disk = std::make_unique<SmallDisk>(folder);
            if (!disk->mounted()) {
                std::printf(
                    "[  SKIPPED ] a full disk: no tmpfs can be mounted here (needs root)\n");
                continue;
            }
        } else {
            fs::create_directories(folder);
        }
        recordPlotInto(file);
        ASSERT_TRUE(errors.empty()) << errors[0];
        // Held open, the file can be read after its folder is gone. It is made with the
        // first sweep, whose mode names its traces.
        std::ifstream held;
        std::size_t sweepsAtFailure = 0;
        const auto failed = [&] { return indicator().text().contains("Cannot write"); };
        const std::vector<std::vector<int>> kept = runAd0([&](std::size_t sweeps) {
            if (sweeps == 1) held.open(file, std::ios::binary);
            if (sweeps == 2) fault.strike(folder, file);
            if (sweepsAtFailure == 0 && failed()) sweepsAtFailure = sweeps;
            return sweepsAtFailure == 0 ? sweeps < 200 : sweeps < sweepsAtFailure + 3;
        });
        ASSERT_GT(sweepsAtFailure, 0U) << indicator().text().toStdString();
        // The plot went on after the recording ended: sweeps drawn and kept.
        EXPECT_EQ(kept.size(), sweepsAtFailure + 3);
        EXPECT_TRUE(indicator().isVisible());
        const std::string shown = indicator().text().toStdString();
        EXPECT_NE(shown.find("Cannot write &quot;" + file + "&quot;: " + fault.reason),
                  std::string::npos)
            << shown;
        EXPECT_EQ(plotMenuEntry("Record to file...").text(), "Record to file...");
        std::ostringstream text;
        text << held.rdbuf();
        ExpectValidToItsLastRow(text.str(), fault.name);
        EXPECT_TRUE(errors.empty());
        form().MenuItem2->trigger();
    }
}

TEST_F(RecordingOnVirtualBoard, AWriterStalledOnPurposeShowsTheRowsDropped) {
    const std::string pipe = path("stalled.csv");  // a name the recording keeps as it is
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);  // and never reads
    ASSERT_GE(reader, 0);
    // The pipe is full before the recording starts, so the recorder's first write (its
    // header, from its own thread) blocks however the sweeps and that thread take turns.
    const int filler = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
    ASSERT_GE(filler, 0);
    const std::string block(4096, 'x');
    while (::write(filler, block.data(), block.size()) > 0) {
    }
    ASSERT_EQ(errno, EAGAIN);
    form().setRecordingLimits({.queuedRows = 100, .pipeAllowed = true});
    recordPlotInto(pipe);
    ASSERT_TRUE(errors.empty()) << errors[0];
    const auto dropped = [&] { return indicator().text().contains("rows dropped"); };
    runAd0([&](std::size_t sweeps) { return !dropped() && sweeps < 200; });
    ASSERT_TRUE(dropped()) << indicator().text().toStdString();
    QTest::qWait(400);  // the run has ended: the next refresh shows the final count
    const long long counted = form().plotRecording()->status().rowsDropped;
    EXPECT_GT(counted, 0);
    EXPECT_TRUE(indicator().text().contains(QLocale::system().toString(counted) + " rows dropped"))
        << indicator().text().toStdString();
    // Stopping never waits for the disk: the writer is still stuck in its write.
    plotMenuEntry("Stop recording").trigger();
    EXPECT_EQ(plotMenuEntry("Record to file...").text(), "Record to file...");
    EXPECT_TRUE(indicator().text().contains("rows dropped")) << "the user is still told";
    EXPECT_FALSE(form().plotRecording()->finished());
    ::close(reader);  // the blocked write now fails, and the writer's thread ends
    ::close(filler);
    EXPECT_TRUE(RunUntil([this] { return form().plotRecording()->finished(); }, 5000));
}

TEST_F(RecordingOnVirtualBoard, LeavingTheLabPanelOrClosingTheWindowStopsTheRecording) {
    dialogs.answers.push_back({true, path("readout.csv"), 1});
    entry(form().readoutMenu(), "Record to file...").trigger();
    recordPlotInto(path("plot.csv"));
    runAd0([](std::size_t sweeps) { return sweeps < 1; });
    form().MenuItem1->trigger();  // the editor
    EXPECT_EQ(form().plotRecording(), nullptr);
    EXPECT_EQ(form().readoutRecording(), nullptr);
    EXPECT_FALSE(indicator().isVisible());
    // The recorder's thread writes the last rows meanwhile; nothing else is asked for.
    EXPECT_TRUE(RunUntil(
        [this] {
            const std::string text = FileText(path("plot.csv"));
            return std::count(text.begin(), text.end(), '\n') == 1 + kSweepSamples;
        },
        5000));
    ExpectValidToItsLastRow(FileText(path("plot.csv")), "plot.csv");
    EXPECT_EQ(lab::ParseRecordingCsv(FileText(path("plot.csv")), "plot.csv").size(), 1U);

    form().MenuItem2->trigger();
    recordPlotInto(path("closing.csv"));
    runAd0([](std::size_t sweeps) { return sweeps < 2; });
    form().close();
    ExpectValidToItsLastRow(FileText(path("closing.csv")), "closing.csv");
    EXPECT_TRUE(errors.empty());
}

TEST_F(RecordingOnVirtualBoard, AnOpenedRecordingShowsOneSweepAtATime) {
    recordPlotInto(path("three.csv"));
    const std::vector<std::vector<int>> kept =
        runAd0([](std::size_t sweeps) { return sweeps < 3; });
    plotMenuEntry("Stop recording").trigger();
    form().finishRecordings();
    ASSERT_EQ(kept.size(), 3U);
    dialogs.answers.push_back({true, path("three.csv"), 1});
    plotMenuEntry("Open samples...").trigger();
    ASSERT_TRUE(errors.empty()) << errors[0];
    auto* number = form().findChild<QLabel*>("SweepNumberHint");
    const auto shown = [this] {
        std::vector<int> values;
        for (const lab::SampleRow& row : form().state().lastCycle.record().rows)
            values.push_back(row.traces[0]);
        return values;
    };
    EXPECT_TRUE(form().plotViewer().viewCanvas().isVisible());
    EXPECT_EQ(shown(), kept[0]);
    EXPECT_TRUE(number->isVisible());
    EXPECT_EQ(number->text(), "Sweep 1 of 3 (PgUp, PgDn)");
    EXPECT_EQ(number->accessibleName(), number->text());

    QTest::keyClick(form().windowHandle(), Qt::Key_PageDown);
    EXPECT_EQ(shown(), kept[1]);
    EXPECT_EQ(number->text(), "Sweep 2 of 3 (PgUp, PgDn)");
    plotMenuEntry("Next sweep").trigger();
    EXPECT_EQ(shown(), kept[2]);
    plotMenuEntry("Next sweep").trigger();  // the last stays
    EXPECT_EQ(shown(), kept[2]);
    plotMenuEntry("Previous sweep").trigger();
    QTest::keyClick(form().windowHandle(), Qt::Key_PageUp);
    EXPECT_EQ(shown(), kept[0]);
    QTest::keyClick(form().windowHandle(), Qt::Key_PageUp);  // the first stays
    EXPECT_EQ(number->text(), "Sweep 1 of 3 (PgUp, PgDn)");

    runAd0([](std::size_t) { return false; });  // a sweep takes the plot back
    EXPECT_FALSE(number->isVisible());
    EXPECT_FALSE(form().plotViewer().viewCanvas().isVisible());
    EXPECT_TRUE(errors.empty());
}

// Whether every sample came within `most` ms of the one before: a machine that stalled the
// run for longer moved a crossing by as much.
bool OnTime(const std::vector<lab::SampleRow>& rows, double most) {
    for (std::size_t i = 1; i < rows.size(); ++i)
        if (rows[i].timeMillis - rows[i - 1].timeMillis > most) return false;
    return !rows.empty();
}

// The lines of a recording's one sweep from its first rising crossing of the middle level to
// just before its last: whole periods, so that a loop of them plays on without a jump.
std::string WholePeriods(const std::string& text, const lab::SampleRecord& sweep) {
    std::vector<std::size_t> rising;
    for (std::size_t i = 1; i < sweep.rows.size(); ++i)
        if (sweep.rows[i - 1].traces[0] < 128 && sweep.rows[i].traces[0] >= 128)
            rising.push_back(i);
    std::istringstream lines(text);
    std::string line;
    std::getline(lines, line);
    std::string kept = line + "\n";
    for (std::size_t row = 0; std::getline(lines, line); ++row)
        if (rising.size() >= 2 && row >= rising.front() && row < rising.back()) kept += line + "\n";
    return kept;
}

TEST_F(RecordingOnVirtualBoard, ARecordedSinePlayedByTheBoardMeasuresTheSameFrequency) {
    constexpr double kSampleMillis = 4;  // 0.2 s a grid column: two seconds, about 8 periods
    form().Edit10->setText("0,2");
    form().Edit21->setText("0");                         // one sweep a click
    QTest::mouseClick(form().Button83, Qt::LeftButton);  // [Sin]
    QTest::qWait(300);
    std::vector<lab::RecordedSweep> recorded;
    for (int attempt = 0; attempt < 5 && recorded.empty(); ++attempt) {
        form().MenuItem2->trigger();
        recordPlotInto(path("sine.csv"));
        QTest::mouseClick(form().Button70, Qt::LeftButton);
        plotMenuEntry("Stop recording").trigger();
        form().finishRecordings();
        recorded = lab::ReadSweepsFile(path("sine.csv"));
        if (!OnTime(recorded.front().record.rows, 3 * kSampleMillis)) recorded.clear();
    }
    ASSERT_EQ(recorded.size(), 1U);
    const std::vector<lab::TraceMeasurement> original = lab::MeasureSweep(recorded[0].record);
    ASSERT_TRUE(original.at(0).period.has_value());
    std::ofstream(path("periods.csv"), std::ios::binary)
        << WholePeriods(FileText(path("sine.csv")), recorded[0].record);

    const lab::PlayedColumn column = lab::ReadPlayedColumn(path("periods.csv"), "AD0");
    board::BoardOptions options;
    options.ad0Trace = std::make_shared<const board::PlayedTrace>(column.millis, column.values);
    board::VirtualBoard player(options);
    const std::string terminal = player.start();
    ASSERT_FALSE(terminal.empty());
    form().close();
    openWindowOn(terminal + ":");
    form().Edit10->setText("0,2");
    form().Edit21->setText("0");
    std::optional<double> played;
    for (int attempt = 0; attempt < 5 && !played; ++attempt) {
        form().MenuItem2->trigger();
        QTest::mouseClick(form().Button70, Qt::LeftButton);
        const lab::SampleRecord& sweep = form().state().lastCycle.record();
        if (sweep.rows.size() == kSweepSamples && OnTime(sweep.rows, 3 * kSampleMillis))
            played = lab::MeasureSweep(sweep).at(0).period;
    }
    ASSERT_TRUE(played.has_value());
    const double recordedHz = lab::FrequencyOf(*original[0].period);
    const double playedHz = lab::FrequencyOf(*played);
    EXPECT_NEAR(playedHz / recordedHz, 1.0, 0.01)
        << recordedHz << " Hz recorded, " << playedHz << " Hz played";
    EXPECT_TRUE(errors.empty());
}

// The sweeps of a recording: the rows' counts, each sweep beginning at index 0.
std::vector<std::size_t> SweepLengths(const std::vector<FileRow>& rows) {
    std::vector<std::size_t> lengths;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].index == 0) {
            lengths.push_back(0);
        } else {
            EXPECT_EQ(rows[i].index, rows[i - 1].index + 1) << "row " << i;
        }
        if (!lengths.empty()) ++lengths.back();
    }
    return lengths;
}

// A board on a pseudo-terminal whose n-th answer to "E" is n (modulo 256), so that each row of
// a recording tells which answer it holds: a row recorded twice or left out shows.
class RecordingWithACountingBoard : public testing_app::FormTest {
  protected:
    void SetUp() override {
        FormTest::SetUp();
        board.answerEach('E', CountingAnswer);
        board.answer('F', "7\r");
        writeSettings(board.settings().substr(0, board.settings().rfind(':') + 1) + "\r\nNano\r\n");
        createForm();
        ASSERT_TRUE(form().state().link.portReady);
        form().plotMenu().setDialogRunner(&dialogs);
        form().MenuItem2->trigger();    // the lab panel
        form().Timer2->stop();          // no readout asks for "E" between the plot's requests
        form().Edit10->setText("0,2");  // a sample every 4 ms, a sweep in 2 s
        form().Edit21->setText("0,1");
    }

    void recordPlotInto(const std::string& file) {
        dialogs.answers.push_back({true, file, 1});
        plotMenuEntry("Record to file...").trigger();
    }
    std::size_t rowsOfThisSweep() { return form().state().lastCycle.record().rows.size(); }
    double thisSweep() { return form().state().lastCycle.firstTimeMillis(); }

    // Clicks "AD0"; `step` runs every 5 ms while the run goes on, with the number of sweeps
    // begun so far. Returns when the run (and what followed it) has ended.
    void runAd0(const std::function<void(int sweeps)>& step) {
        int sweeps = 0;
        double last = -1;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (rowsOfThisSweep() > 0 && thisSweep() != last) {
                last = thisSweep();
                ++sweeps;
            }
            step(sweeps);
        });
        watch.start(5);
        QTimer rescue;  // a run that nothing ends fails the test instead of hanging it
        rescue.setSingleShot(true);
        QObject::connect(&rescue, &QTimer::timeout, [this] { form().EscapeKeyPress(); });
        rescue.start(30000);
        QTest::mouseClick(form().Button70, Qt::LeftButton);
    }
    std::string path(const std::string& name) const { return directory() + "/" + name; }

    lab_test::AnsweringBoard board;
    app::CoreServices services;
    testing_app::ScriptedDialog dialogs;
};

// Row k of the recording holds the board's answer k, over every sweep.
void ExpectEveryAnswerOnceInOrder(const std::vector<FileRow>& rows, std::size_t firstAnswer = 0) {
    for (std::size_t k = 0; k < rows.size(); ++k)
        ASSERT_EQ(rows[k].value, static_cast<int>((firstAnswer + k) % 256)) << "row " << k;
}

TEST_F(RecordingWithACountingBoard, StopRecordingKeepsEverySampleTakenIncludingTheSweepInProgress) {
    recordPlotInto(path("stopped.csv"));
    ASSERT_TRUE(errors.empty()) << errors[0];
    std::size_t takenAtStop = 0;
    int sweepsAtStop = 0;
    QElapsedTimer sinceStop;
    runAd0([&](int sweeps) {
        if (takenAtStop == 0 && sweeps == 2 && rowsOfThisSweep() >= 150) {
            takenAtStop = kSweepSamples + rowsOfThisSweep();
            sweepsAtStop = sweeps;
            plotMenuEntry("Stop recording").trigger();
            sinceStop.start();
        }
        // The plot goes on after the stop; what it takes then is not recorded.
        if (takenAtStop > 0 && sinceStop.elapsed() > 300) form().EscapeKeyPress();
    });
    ASSERT_EQ(sweepsAtStop, 2);
    EXPECT_GT(board.count('E'), takenAtStop + 20) << "the plot went on after the stop";
    // The count the red mark shows is the rows in the file, every sample taken.
    ASSERT_TRUE(RunUntil([this] { return form().plotRecording()->finished(); }, 5000));
    EXPECT_EQ(form().plotRecording()->status().rowsWritten, static_cast<long long>(takenAtStop));
    form().finishRecordings();
    const std::vector<FileRow> rows = FileRows(FileText(path("stopped.csv")));
    EXPECT_EQ(rows.size(), takenAtStop);
    EXPECT_EQ(SweepLengths(rows),
              (std::vector<std::size_t>{kSweepSamples, takenAtStop - kSweepSamples}));
    ExpectEveryAnswerOnceInOrder(rows);
    EXPECT_TRUE(errors.empty());
}

TEST_F(RecordingWithACountingBoard, StackedClicksEndEachRunFirstAndRecordEachSampleOnce) {
    recordPlotInto(path("stacked.csv"));
    ASSERT_TRUE(errors.empty()) << errors[0];
    // The rows each run had kept when the next click came, and whether each click returned
    // with no other run begun inside it.
    std::vector<std::size_t> keptAtClick;
    std::vector<bool> returnedAtOnce;
    runAd0([&](int sweeps) {
        const std::size_t clicks = keptAtClick.size();
        if (sweeps != static_cast<int>(clicks) + 1 || rowsOfThisSweep() < 100) return;
        keptAtClick.push_back(rowsOfThisSweep());
        if (clicks == 2) return form().EscapeKeyPress();  // the third run ends
        const double before = thisSweep();
        QTest::mouseClick(form().Button70, Qt::LeftButton);
        returnedAtOnce.push_back(thisSweep() == before && rowsOfThisSweep() == keptAtClick.back());
    });
    ASSERT_EQ(keptAtClick.size(), 3U);
    EXPECT_EQ(returnedAtOnce, (std::vector<bool>{true, true}));
    form().finishRecordings();
    const std::vector<FileRow> rows = FileRows(FileText(path("stacked.csv")));
    EXPECT_EQ(SweepLengths(rows), keptAtClick);
    // A click that came while an answer was on its way cuts that sample: its answer is not
    // kept, so the next run's first row may hold the answer after it.
    std::size_t first = 0;
    std::size_t answer = 0;
    for (const std::size_t length : keptAtClick) {
        const std::vector<FileRow> sweep(
            rows.begin() + static_cast<std::ptrdiff_t>(first),
            rows.begin() + static_cast<std::ptrdiff_t>(first + length));
        ASSERT_FALSE(sweep.empty());
        if (static_cast<std::size_t>(sweep[0].value) != answer % 256) ++answer;
        ExpectEveryAnswerOnceInOrder(sweep, answer);
        answer += length;
        first += length;
    }
    EXPECT_LE(board.count('E') - rows.size(), 3U) << "requests whose answers no row holds";
    EXPECT_TRUE(errors.empty());
}

TEST_F(RecordingWithACountingBoard, AModeSwitchInTheMiddleOfASweepKeepsItsRows) {
    recordPlotInto(path("switched.csv"));
    ASSERT_TRUE(errors.empty()) << errors[0];
    std::size_t keptAtSwitch = 0;
    QElapsedTimer sinceSwitch;
    runAd0([&](int sweeps) {
        if (keptAtSwitch == 0 && sweeps == 1 && rowsOfThisSweep() >= 200) {
            keptAtSwitch = rowsOfThisSweep();
            QTest::mouseClick(form().Button71, Qt::LeftButton);  // "AD1"
            sinceSwitch.start();
        }
        if (keptAtSwitch > 0 && sinceSwitch.elapsed() > 300) form().EscapeKeyPress();
    });
    ASSERT_GT(keptAtSwitch, 0U);
    EXPECT_EQ(form().state().lastCycle.record().mode, "AD1");
    const std::string shown = form().findChild<QLabel*>("RecordingIndicator")->text().toStdString();
    EXPECT_NE(shown.find("The recording ended: its file holds &quot;AD0&quot; sweeps, not "
                         "&quot;AD1&quot;"),
              std::string::npos)
        << shown;
    form().finishRecordings();
    const std::string text = FileText(path("switched.csv"));
    EXPECT_EQ(text.substr(0, text.find("\r\n")), "Clock time,Elapsed (ms),Mode,Index,AD0");
    const std::vector<FileRow> rows = FileRows(text);
    EXPECT_EQ(SweepLengths(rows), std::vector<std::size_t>{keptAtSwitch});
    ExpectEveryAnswerOnceInOrder(rows);
    for (const FileRow& row : rows)
        ASSERT_EQ(row.mode, "AD0");
    EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace testing_e2e
