// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the texts over the plot go, so that none covers another: the boxes of a corner stack
// downwards from it in their order, a box in the middle stays there, and the label beside
// the pointer takes the first side of the pointer that is free; a box whose place is taken
// moves to the nearest free place just off what is in the way. Each box comes measured with its
// text and font, so a longer text (another language, a larger font) takes its room and
// pushes the next box on; the boxes are placed in the order given, the earlier keeping its
// place.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <vector>

namespace ui {

enum class OverlayPlace {
    TopLeft,        // from the top left corner downwards
    TopRight,       // from the top right corner downwards
    Centre,         // in the middle, or just above or below what lies there
    BesidePointer,  // beside the pointer, never over it
};

struct OverlayBox {
    OverlayPlace place = OverlayPlace::TopLeft;
    QSize size;
    QPoint at;        // Centre: the point its middle goes to; BesidePointer: the pointer
    QRect keepClear;  // BesidePointer: a spot it leaves free too (the mark on the sample)
};

struct OverlayRoom {
    QRect area;                // where the boxes lie
    std::vector<QRect> taken;  // what lies there already and stays where it is
    int gap = 0;               // at least this much between two boxes
    int pointerGap = 0;        // from the pointer to the label beside it
};

// The place of each box, in the order of `boxes`. A box finds room whenever the area holds
// it beside the others; where it does not, it keeps its first place and may cover another.
std::vector<QRect> LayOutOverlays(const OverlayRoom& room, const std::vector<OverlayBox>& boxes);

}  // namespace ui
