// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A window fixture whose start-up settings name a board on a pseudo-terminal of the test's
// own: the window opens it at start (the board hears "V2\r"), and download() clicks Run and
// gives every byte the board received until the line went quiet.

#include <chrono>
#include <string>

#include "app/t_form1.h"
#include "serial/port.h"
#include "support/pseudo_terminal.h"

namespace kestrum_testing {

template <class WindowTest>
class BoardOnTerminal : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_GE(board.masterFd(), 0);
        this->writeSettings(board.path() + ":\r\nNano\r\n");
        this->start();
        ASSERT_EQ(board.receive(3, std::chrono::milliseconds(2000)), "V2\r");
    }
    void TearDown() override {
        WindowTest::TearDown();
        serial::PortClose();
    }
    std::string download() {
        this->click(62);
        std::string bytes = board.receiveUntilQuiet(std::chrono::milliseconds(500));
        this->form().Timer1->stop();
        return bytes;
    }
    PseudoTerminal board;
};

}  // namespace kestrum_testing
