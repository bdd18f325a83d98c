// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the window keeps about the link to the board and the last download.

#include <string>

namespace device {

struct LinkState {
    std::string portSettings;     // port name followed by "1000000,N,8,1"
    std::string boardName;        // "Pico", "Nano", "Tiny", "CH32" or what was typed; exact case
    bool portReady = false;       // the last port open succeeded
    bool freshRun = false;        // the next output tick purges, waits a second, clears the line
    bool downloadFailed = false;  // the line shows why the last download failed: kept
    int codeLineCount = 0;        // the count sent in the last download header
    std::string currentLine;      // working line of the download
    int currentValue = 0;         // last word sent or byte received
};

}  // namespace device
