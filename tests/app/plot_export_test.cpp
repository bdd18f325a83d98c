// SPDX-License-Identifier: GPL-3.0-or-later
// "Save picture..." and "Save samples...": the plot area's context menu, the files it
// writes, and a failed save reported like any handler's error.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QImage>
#include <QMenu>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/ui/file_dialog.h"
#include "app/ui/handler_guard.h"
#include "app/ui/plot_canvas.h"
#include "app/ui/plot_export_menu.h"
#include "app/ui/plot_exporters.h"
#include "lab/last_cycle.h"
#include "lab/plot_fakes.h"
#include "lab/raster.h"

namespace {

namespace fs = std::filesystem;

// Answers every save dialog with the next name of its list.
class ScriptedDialogs : public ui::FileDialogRunner {
  public:
    // Each call records the filter, even when no name is left. With an empty list the answer goes
    // back as constructed, which the tests use as a cancelled dialog.
    ui::FileDialogAnswer run(const ui::FileDialogRequest& request) override {
        filters.push_back(request.filter);
        ui::FileDialogAnswer answer;
        if (names.empty()) return answer;
        answer.accepted = true;
        answer.fileName = names.front();
        names.erase(names.begin());
        return answer;
    }
    // Used up from the front, one name for each accepted dialog.
    std::vector<std::string> names;
    std::vector<std::string> filters;
};

// Each test starts with four samples drawn and both exporters in the menu. Members are destroyed
// in reverse order, so the menu goes before the dialogs, bench and canvas it was set up with.
class PlotExportTest : public testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's files.
        directory = fs::temp_directory_path() /
                    ("kestrum-plot-export-" + std::to_string(::getpid()) + "-" +
                     testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(directory);
        // The reporter captures this fixture, so TearDown must unset it before the fixture is
        // gone.
        ui::SetErrorReporter([this](const std::string& message) { errors.push_back(message); });
        lab::Raster(canvas);
        bench.sampleTime = "1";
        // The two channels run in opposite directions, so swapped columns would show: sample 3
        // reads 3 and 252.
        bench.source.values = [](int n) { return lab_test::Values(n, 255 - n); };
        // The stop request arrives while sample 4 is being taken. That sample is not kept, so the
        // cycle ends with rows 0 to 3.
        bench.source.whileTaking = [this](int n) {
            if (n == 4) bench.stopRequested = true;  // samples 0 to 3 drawn
        };
        bench.run(lab::PlotMode::Ad01);
        std::vector<std::unique_ptr<ui::PlotExporter>> exporters;
        exporters.push_back(std::make_unique<ui::PictureExporter>(canvas));
        exporters.push_back(std::make_unique<ui::SamplesExporter>(bench.lastCycle));
        menu = std::make_unique<ui::PlotExportMenu>(canvas, std::move(exporters));
        menu->setDialogRunner(&dialogs);
    }
    void TearDown() override {
        ui::SetErrorReporter(nullptr);
        fs::remove_all(directory);
    }

    // Chooses the menu entry called `text`.
    void choose(const QString& text) {
        for (QAction* action : menu->menu().actions())
            if (action->text() == text) return action->trigger();
        ADD_FAILURE() << "no entry " << text.toStdString();
    }

    // Binary mode keeps the line ends, so "\r\n" is compared as written. A file that cannot be
    // opened gives an empty string.
    static std::string FileBytes(const fs::path& path) {
        std::ifstream file(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << file.rdbuf();
        return bytes.str();
    }

    fs::path directory;
    std::vector<std::string> errors;
    ui::PlotCanvas canvas{nullptr, 1.0};
    lab_test::PlotBench bench;
    ScriptedDialogs dialogs;
    std::unique_ptr<ui::PlotExportMenu> menu;
};

TEST_F(PlotExportTest, TheMenuOffersBothEntries) {
    QStringList texts;
    for (QAction* action : menu->menu().actions())
        texts << action->text();
    EXPECT_EQ(texts, (QStringList{"Save picture...", "Save samples..."}));
    EXPECT_EQ(canvas.contextMenuPolicy(), Qt::CustomContextMenu);
}

TEST_F(PlotExportTest, SavePictureWritesThePlotAsPng) {
    // The name has no extension, so the picture is expected at plot.png.
    dialogs.names = {(directory / "plot").string()};
    choose("Save picture...");
    const QImage saved(QString::fromStdString((directory / "plot.png").string()), "PNG");
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.size(), canvas.image().size());
    EXPECT_EQ(saved.pixelColor(100, 200), QColor(0, 128, 0));
    EXPECT_EQ(saved.pixelColor(10, 10), QColor(0, 0, 0));
    EXPECT_EQ(dialogs.filters, (std::vector<std::string>{"PNG picture (*.png)|*.png"}));
    EXPECT_TRUE(errors.empty());
}

TEST_F(PlotExportTest, SaveSamplesWritesTheLastCycleAsCsv) {
    dialogs.names = {(directory / "sweep.csv").string()};
    choose("Save samples...");
    // A sample time of "1" puts the samples 20 ms apart, so index 3 stands at 60.000.
    EXPECT_EQ(FileBytes(directory / "sweep.csv"),
              "Time (ms),Index,AD0,AD1\r\n0.000,0,0,255\r\n20.000,1,1,254\r\n"
              "40.000,2,2,253\r\n60.000,3,3,252\r\n");
    EXPECT_TRUE(errors.empty());
}

TEST_F(PlotExportTest, ACancelledDialogWritesNothing) {
    // No name was scripted, so the dialog comes back without being accepted.
    choose("Save samples...");
    EXPECT_TRUE(fs::is_empty(directory));
    EXPECT_TRUE(errors.empty());
}

TEST_F(PlotExportTest, AFailedSaveIsReportedAndKeepsTheOldFile) {
    std::ofstream(directory / "old.csv") << "old";
    // With both the file and its folder read-only, neither writing into the old file nor putting a
    // new one in its place can succeed.
    fs::permissions(directory / "old.csv", fs::perms::owner_read);
    fs::permissions(directory, fs::perms::owner_read | fs::perms::owner_exec);
    dialogs.names = {(directory / "old.csv").string()};
    choose("Save samples...");
    // Restored before the assertions, because a failing ASSERT leaves the test at once and
    // TearDown must still be able to empty the folder.
    fs::permissions(directory, fs::perms::owner_all);
    if (::geteuid() != 0) {  // root writes read-only files and folders all the same
        ASSERT_EQ(errors.size(), 1u);
        // rfind from position 0 matches only at the start, so the message may go on after the
        // quoted path.
        EXPECT_EQ(errors[0].rfind("Cannot write \"" + (directory / "old.csv").string() + "\"", 0),
                  0u)
            << errors[0];
        EXPECT_EQ(FileBytes(directory / "old.csv"), "old");
    }
    // The parent folder does not exist, so this save fails for root as well.
    dialogs.names = {(directory / "missing" / "new.csv").string()};
    choose("Save samples...");
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("Cannot write"), std::string::npos);
}

TEST(PlotExportNames, TheSuffixIsAddedOnlyToANameWithoutExtension) {
    struct Case {
        const char* name;
        const char* saved;
    };
    // Only a dot in the last path component counts: "my.dir" does not stop ".png" from being added
    // to "plot". An extension already there stays, whatever its case and even if it is not the
    // exporter's own, as with "sweep.v2".
    const std::vector<Case> cases = {
        {"plot", "plot.png"},
        {"/tmp/plot", "/tmp/plot.png"},
        {"/tmp/plot.png", "/tmp/plot.png"},
        {"/tmp/plot.PNG", "/tmp/plot.PNG"},
        {"/tmp/my.dir/plot", "/tmp/my.dir/plot.png"},
        {"sweep.v2", "sweep.v2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ui::WithSuffix(c.name, ".png"), c.saved) << c.name;
}

}  // namespace
