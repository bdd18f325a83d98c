// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The board's signal generator: [Sin], [Rect], [Tri] and [Dat] (Button83Click,
// Button84Click, Button85Click, Button92Click) load a waveform of 257 values into it.
//
// A download switches the live readout (Timer2) off first, then sends "Q" alone and the 257
// values, each as its decimal text in one write and CR in a one-byte write, followed by a
// busy wait of 1 ms. Nothing is read back and nothing lets events run between the values, so
// the window waits for the quarter second it takes; it runs whether the port is open or not.
// A write that finds the line full lets events run while it waits (serial_device.h). A write
// that the open port refuses (the board takes no data: the first write waits out its
// time-out, the ones after it fail at once; or the board went away) ends it at once.

#include <functional>

#include "editor/byte_tables.h"

namespace lab {

enum class Waveform { Sine, Rectangle, Triangle, DataTable };

inline constexpr int kWaveformValues = 257;

// v(i) for i = 0 to 256:
//   Sine:      sin(2i * 3.1415 / 256) * 127 + 127, rounded to the nearest (0 to 254);
//   Rectangle: 0 for i up to 127, 255 from 128 on;
//   Triangle:  2i up to 127, then 511 - 2i (so the last value is -1, sent as "-1");
//   DataTable: dataTable[i], and dataTable[0] again as the 257th value, so the table
//              closes its period like the built-in waves.
int WaveformValue(Waveform waveform, int index, const editor::DataTable& dataTable);

// The download; `stopReadoutTimer` switches Timer2 off. False when the open port refused a
// write: nothing more was sent, and LastPortFailure says why.
bool SendWaveform(Waveform waveform, const editor::DataTable& dataTable,
                  const std::function<void()>& stopReadoutTimer);

}  // namespace lab
