// SPDX-License-Identifier: GPL-3.0-or-later
// An error that leaves a panel handler ends that handler only and reaches the owner's report.

#include "board_panel/panel_guard.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Runs handlers that throw through RunGuarded, with a report that works, with none and with one
// that throws itself. No exception may leave RunGuarded, or the test would fail before its later
// calls.
TEST(PanelGuard, AnErrorEndsTheHandlerAndReachesTheReport) {
    std::vector<std::string> reported;
    const board_panel::ErrorReport report = [&](const messages::Message& m) {
        reported.push_back(m.text());
    };
    bool after = false;
    board_panel::RunGuarded(report, [&] {
        throw std::runtime_error("\"x\" is an invalid integer");
        after = true;
    });
    // An int carries no message, so the report gets the fixed text "Unknown error"; the handler
    // after it returns normally and adds no entry.
    board_panel::RunGuarded(report, [] { throw 42; });
    board_panel::RunGuarded(report, [] {});
    EXPECT_FALSE(after);
    EXPECT_EQ(reported, (std::vector<std::string>{"\"x\" is an invalid integer", "Unknown error"}));
}

TEST(PanelGuard, WithoutAWorkingReportTheMessageGoesToTheTerminal) {
    testing::internal::CaptureStderr();
    board_panel::RunGuarded({}, [] { throw std::runtime_error("no report"); });
    // The handler's own message must be printed, although the report throws a different one.
    board_panel::RunGuarded([](const messages::Message&) { throw std::runtime_error("broken"); },
                            [] { throw std::runtime_error("report fails"); });
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_NE(printed.find("no report"), std::string::npos) << printed;
    EXPECT_NE(printed.find("report fails"), std::string::npos) << printed;
}

}  // namespace
