// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The front panel shown on a running virtual board, with the errors it reports kept for the
// test (none may come), and a wait that lets the panel refresh until what the test expects
// shows.

#include <gtest/gtest.h>

#include <QTest>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/virtual_board.h"
#include "board_panel/board_panel_window.h"

namespace board_panel_test {

class PanelFixture : public testing::Test {
  protected:
    void SetUp() override {
        path_ = board_.start();
        ASSERT_FALSE(path_.empty());
        panel_ = std::make_unique<board_panel::BoardPanelWindow>(
            board_.control(),
            [this](const messages::Message& message) { errors_.push_back(message.text()); });
        panel_->show();
    }
    void TearDown() override {
        panel_.reset();
        EXPECT_TRUE(errors_.empty()) << errors_.front();
    }

    // Lets the panel refresh until `shown` holds, within `limit`.
    bool pumpUntil(const std::function<bool()>& shown,
                   std::chrono::milliseconds limit = std::chrono::seconds(5)) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!shown()) {
            if (std::chrono::steady_clock::now() > end) return false;
            QTest::qWait(5);
        }
        return true;
    }

    board::VirtualBoard board_;
    std::string path_;
    std::vector<std::string> errors_;
    std::unique_ptr<board_panel::BoardPanelWindow> panel_;
};

}  // namespace board_panel_test
