// SPDX-License-Identifier: GPL-3.0-or-later
// Plots against the built-in virtual board behind "SIM:", driven as a user drives them: a
// waveform button, then a plot mode button, the run ended by the editor's menu item once a
// sweep is drawn. AD0 plays the board's waveform (one value a millisecond, 256 values a
// period); AD1 follows PWM1 through a 50 ms low-pass.
//
// The window runs at 120 dpi, so the canvas holds one real pixel per design pixel and is
// read at the plot's own coordinates.

#include <QAction>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <string>
#include <vector>

#include "app/core_services.h"
#include "app/form_fixture.h"
#include "app/ui/plot_canvas.h"
#include "app/ui/plot_exporters.h"
#include "lab/measurements.h"
#include "lab/plot_geometry.h"

namespace testing_e2e {
namespace {

// Read by Qt when the application starts, after static initialisation.
[[maybe_unused]] const bool kAt120Dpi = qputenv("QT_FONT_DPI", "120");

constexpr int kSweepSamples = 500;

// Where sample `index` of value `value` of a single-trace timed sweep is drawn.
QPoint Drawn(int index, int value) {
    return {lab::SweepX(index, lab::kTimedStep, lab::kGridLeft), lab::ValueY(value)};
}

class PlotOnVirtualBoard : public testing_app::FormTest {
  protected:
    void SetUp() override {
        FormTest::SetUp();
        writeSettings("SIM:\r\nNano\r\n");
        createForm();
        ASSERT_TRUE(form().state().link.portReady);
        ASSERT_DOUBLE_EQ(form().Panel1Canvas->pixelsPerDesignPixel(), 1.0);
        form().MenuItem2->trigger();    // the lab panel
        form().Edit10->setText("0,1");  // 2 ms a sample: a sweep of about a second
    }

    // Clicks the plot mode button; once the sweep's last sample is drawn, the run sits in its
    // repeat wait and the editor's menu item stops it there. Returns the sweep's values.
    std::vector<int> sweep(QPushButton* button) {
        QTimer stopper;
        QObject::connect(&stopper, &QTimer::timeout, [this, &stopper] {
            if (rows().size() < kSweepSamples) return;
            stopper.stop();
            form().MenuItem1->trigger();
        });
        stopper.start(10);
        QTest::mouseClick(button, Qt::LeftButton);
        std::vector<int> values;
        for (const lab::SampleRow& row : rows())
            values.push_back(row.traces[0]);
        return values;
    }
    // A waveform button, then a moment before the next click, as a user takes one: the
    // sweep's queue discard would drop what the board has not read of the waveform yet.
    void loadWaveform(QPushButton* button) {
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::qWait(300);
    }
    const std::vector<lab::SampleRow>& rows() { return form().state().lastCycle.record().rows; }
    bool black(QPoint pixel) { return form().Panel1Canvas->image().pixelColor(pixel) == Qt::black; }

    app::CoreServices services;  // "SIM:" and pending events while the plot waits
};

// The number of times the values climb from `low` or below to `high` or above.
int Climbs(const std::vector<int>& values, int low, int high) {
    int climbs = 0;
    bool fromBelow = false;
    for (int v : values) {
        if (v <= low) fromBelow = true;
        if (v >= high && fromBelow) {
            ++climbs;
            fromBelow = false;
        }
    }
    return climbs;
}

TEST_F(PlotOnVirtualBoard, SineLoadedThenAd0DrawsTheSine) {
    // A rectangle first: AD0 then shows only its two levels, so the sine after it is [Sin]'s.
    loadWaveform(form().Button84);
    const std::vector<int> rectangle = sweep(form().Button70);
    ASSERT_EQ(rectangle.size(), kSweepSamples);
    EXPECT_TRUE(
        std::all_of(rectangle.begin(), rectangle.end(), [](int v) { return v == 0 || v == 255; }));
    // A period is 256 ms and the sweep lasts a second: about four periods, of which a busy
    // machine's stalls may hide one.
    EXPECT_GE(Climbs(rectangle, 0, 255), 2);

    form().MenuItem2->trigger();
    loadWaveform(form().Button83);
    const std::vector<int> sine = sweep(form().Button70);
    ASSERT_EQ(sine.size(), kSweepSamples);
    // Never the rectangle's 255; the sine's top is 254 and its bottom 0.
    const auto [lowest, highest] = std::minmax_element(sine.begin(), sine.end());
    EXPECT_LE(*highest, 254);
    EXPECT_GE(*highest, 240);
    EXPECT_LE(*lowest, 14);
    EXPECT_GE(Climbs(sine, 40, 214), 2);
    // It passes through the middle, which neither a rectangle nor a flat line does.
    const auto middle =
        std::count_if(sine.begin(), sine.end(), [](int v) { return v >= 64 && v <= 190; });
    EXPECT_GE(middle, kSweepSamples / 5);

    // Each sample near a peak (y about 12) or a trough (y about 368) is drawn where it lies.
    int peaks = 0;
    int troughs = 0;
    for (int i = 0; i < kSweepSamples; ++i) {
        const int v = sine[static_cast<std::size_t>(i)];
        if (v < 240 && v > 14) continue;
        EXPECT_TRUE(black(Drawn(i, v))) << "sample " << i << " = " << v;
        (v >= 240 ? peaks : troughs) += 1;
    }
    EXPECT_GT(peaks, 10);
    EXPECT_GT(troughs, 10);
}

TEST_F(PlotOnVirtualBoard, Ad1RisesToThePwm1LevelAndTheSavedSamplesAreThoseDrawn) {
    // The user moves the PWM1 slider a fifth of a second into the sweep.
    QTimer::singleShot(200, form().ScrollBar1, [this] { form().ScrollBar1->setValue(200); });
    const std::vector<int> ad1 = sweep(form().Button71);
    ASSERT_EQ(ad1.size(), kSweepSamples);
    EXPECT_EQ(ad1.front(), 0);
    for (std::size_t i = 1; i < ad1.size(); ++i)
        EXPECT_GE(ad1[i], ad1[i - 1]) << i;  // rising, never falling back
    for (std::size_t i = 400; i < ad1.size(); ++i)
        EXPECT_EQ(ad1[i], 200) << i;
    EXPECT_TRUE(black(Drawn(0, 0)));      // y = 368 at the sweep's start
    EXPECT_TRUE(black(Drawn(499, 200)));  // y = 88 at its end

    QTemporaryDir folder;
    const QString path = folder.filePath("ad1.csv");
    ui::SamplesExporter(form().state().lastCycle).save(path.toStdString());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    ASSERT_EQ(lines.size(), kSweepSamples + 2);  // header, rows, and nothing after the last CR LF
    EXPECT_EQ(lines.front(), "Time (ms),Index,AD1\r");
    EXPECT_EQ(lines.back(), "");
    double lastTime = -1;
    for (int i = 0; i < kSweepSamples; ++i) {
        const QByteArray& line = lines[i + 1];
        ASSERT_TRUE(line.endsWith('\r')) << line.toStdString();
        const QList<QByteArray> fields = line.trimmed().split(',');
        ASSERT_EQ(fields.size(), 3) << line.toStdString();
        const double time = fields[0].toDouble();
        EXPECT_GE(time, lastTime);
        lastTime = time;
        EXPECT_EQ(fields[1].toInt(), i);
        const int value = fields[2].toInt();
        EXPECT_EQ(value, ad1[static_cast<std::size_t>(i)]) << i;
        EXPECT_TRUE(black(Drawn(i, value))) << "sample " << i << " = " << value;
    }
    // 2 ms a sample on the schedule: the last sample about a second after the first.
    EXPECT_GE(lastTime, 990);
}

// The measurements of AD0's sweeps. The sine at 0.2 s a grid column (4 ms a sample, two
// seconds, about eight periods of the board's 256 ms); the rectangle at 0.1 s (2 ms a
// sample), as its edges, each somewhere in the time between two samples, pin its duty cycle
// to within a percentage point only with more than a hundred samples a period. A loaded
// machine that stalls the run leaves its crossings less sure, and the measurement may then
// rightly show nothing: of at most ten sweeps one must give the figure, and every figure any
// of them gives must be right.
TEST_F(PlotOnVirtualBoard, TheBoardsSineAndRectangleMeasureAsTheBoardPlaysThem) {
    constexpr double kBoardPeriodMillis = 256;  // 256 table entries, one a millisecond
    constexpr int kAttempts = 10;
    const auto measureAd0 = [this] {
        form().MenuItem2->trigger();
        const std::vector<int> values = sweep(form().Button70);
        EXPECT_EQ(values.size(), kSweepSamples);
        const std::vector<lab::TraceMeasurement> measured =
            lab::MeasureSweep(form().state().lastCycle.record());
        EXPECT_EQ(measured.size(), 1U);
        // Min and max are those of the kept samples, exactly.
        const auto [lowest, highest] = std::minmax_element(values.begin(), values.end());
        EXPECT_EQ(measured.at(0).minimum, *lowest);
        EXPECT_EQ(measured.at(0).maximum, *highest);
        return measured.at(0);
    };

    loadWaveform(form().Button83);
    form().Edit10->setText("0,2");
    bool sineMeasured = false;
    for (int attempt = 0; attempt < kAttempts && !sineMeasured; ++attempt) {
        const lab::TraceMeasurement sine = measureAd0();
        EXPECT_EQ(sine.maximum, 254);
        if (sine.period) {
            const double frequency = lab::FrequencyOf(*sine.period);
            EXPECT_NEAR(frequency, 1000 / kBoardPeriodMillis, 0.01 * 1000 / kBoardPeriodMillis);
        }
        sineMeasured = sine.period.has_value();
    }
    EXPECT_TRUE(sineMeasured);

    loadWaveform(form().Button84);
    form().Edit10->setText("0,1");
    bool rectangleMeasured = false;
    for (int attempt = 0; attempt < kAttempts && !rectangleMeasured; ++attempt) {
        const lab::TraceMeasurement rectangle = measureAd0();
        EXPECT_EQ(rectangle.minimum, 0);
        EXPECT_EQ(rectangle.maximum, 255);
        if (rectangle.duty) {
            EXPECT_NEAR(*rectangle.duty, 0.5, 0.01);
        }
        rectangleMeasured = rectangle.duty.has_value();
    }
    EXPECT_TRUE(rectangleMeasured);
}

}  // namespace
}  // namespace testing_e2e
