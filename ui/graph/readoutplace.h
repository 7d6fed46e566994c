// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace praxel {

class DrawnPixels;

// What the cursor's readout box needs to find its place, in device pixels of the picture.
struct ReadoutRoom
{
    QPoint point; // the cursor's point, on its line
    QSize box;    // the box with all it paints around itself
    int gap = 0;  // the least distance of the box from the line or from the point, clear of the ring
    QRect inside; // where the box may lie
};

// The place for the readout box: beside the cursor's line, or failing that above or below its
// point, over no drawn pixel and as near the point as it can be; should every such place hide a
// part of the drawing, the place tried that hides the fewest pixels. It costs at most a few
// hundred look-ups of the drawn pixels, wherever the point is and whatever is drawn.
QRect placeReadout(const DrawnPixels &drawn, const ReadoutRoom &room);

} // namespace praxel
