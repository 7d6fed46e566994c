// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/pixelgrid.h"

#include <cstdint>

namespace praxel {

// A colour given as red, green and blue.
struct Rgb
{
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const Rgb &, const Rgb &) = default;
};

// The picture box the growth graph is drawn on: Cls, Scale, DrawWidth, Line, PSet and the current
// position, each named after the picture box operation it is. Coordinates are user coordinates
// of the last scale(); widths are in device-independent pixels.
class DrawingSurface
{
public:
    virtual ~DrawingSurface() = default;

    // Cls: clears the surface to its background colour; the current position goes to (0, 0).
    virtual void cls() = 0;
    // Scale (x1, y1)-(x2, y2): (x1, y1) becomes the top-left corner and (x2, y2) the bottom-right one.
    virtual void scale(float x1, float y1, float x2, float y2) = 0;
    // DrawWidth: the width of the lines and points that follow.
    virtual void setDrawWidth(int width) = 0;
    // Line (x1, y1)-(x2, y2) in the given colour; the current position ends at (x2, y2).
    virtual void line(float x1, float y1, float x2, float y2, Rgb colour) = 0;
    // Line -(x, y): from the current position in the foreground colour; it ends at (x, y).
    virtual void line(float x, float y) = 0;
    // PSet (x, y): a point of diameter DrawWidth in the foreground colour; it becomes the current position.
    virtual void pset(float x, float y) = 0;
    // CurrentX, CurrentY: read and set; setting draws nothing.
    virtual float currentX() const = 0;
    virtual float currentY() const = 0;
    virtual void setCurrentX(float x) = 0;
    virtual void setCurrentY(float y) = 0;

    // The grid that scale(x1, y1, x2, y2) sets, asked before or after that call. Every surface
    // keeps this promise while its size stays: what a point or a line paints depends only on the
    // pixels of its ends, its width and its colour, every pixel it paints is painted opaque in
    // that colour, and painting it again changes nothing. A caller may therefore leave out a
    // primitive that repeats one it has already drawn with nothing of another colour drawn since.
    virtual PixelGrid pixelGridFor(float x1, float y1, float x2, float y2) const = 0;
};

} // namespace praxel
