// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>

namespace praxel {

// A colour given as red, green and blue.
struct Rgb
{
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const Rgb &, const Rgb &) = default;
};

// One pixel of the device a surface paints on, counted from its top-left pixel.
struct DevicePixel
{
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const DevicePixel &, const DevicePixel &) = default;
};

// How a surface turns user coordinates into device pixels: on each axis the device coordinate is
// (value - origin) * pixelsPerUnit, and the pixel is the nearest whole one. The surface itself
// places every point with pixelOf(), so a caller that maps a point gets the pixel it will be drawn at.
struct PixelGrid
{
    static constexpr std::int32_t kFar = 1 << 29;

    double originX = 0.0;
    double pixelsPerUnitX = 1.0;
    double originY = 0.0;
    double pixelsPerUnitY = 1.0;

    // The pixel on which the user point (x, y) is drawn.
    DevicePixel pixelOf(float x, float y) const
    {
        return {nearest((static_cast<double>(x) - originX) * pixelsPerUnitX),
                nearest((static_cast<double>(y) - originY) * pixelsPerUnitY)};
    }

    // Whether the user point (x, y) is drawn on the pixel at, exactly as pixelOf(x, y) == at
    // but cheaper: nearest() gives at.x when value + 0.5 lies in [at.x, at.x + 1), and a value
    // held at 2^29 pixels or not a number fails that test for any at within 2^29 - 1 pixels.
    bool onPixel(float x, float y, DevicePixel at) const
    {
        const double column = (static_cast<double>(x) - originX) * pixelsPerUnitX + 0.5;
        const double row = (static_cast<double>(y) - originY) * pixelsPerUnitY + 0.5;
        return column >= at.x && column < at.x + 1.0 && row >= at.y && row < at.y + 1.0 && at.x > -kFar
            && at.x < kFar - 1 && at.y > -kFar && at.y < kFar - 1;
    }

    // The nearest whole number, halves up. Points beyond 2^29 pixels (or not numbers at all) are
    // held at 2^29 pixels away: far off any screen either way, and no undefined conversion.
    static std::int32_t nearest(double value)
    {
        const double r = value > -kFar ? (value < kFar ? value + 0.5 : kFar) : -kFar;
        const auto whole = static_cast<std::int32_t>(r); // truncates toward zero
        return whole - (r < static_cast<double>(whole) ? 1 : 0);
    }
};

// The picture box the growth graph is drawn on, in the runtime's own terms. Coordinates are user
// coordinates of the last scale(); widths are in device-independent pixels.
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
    virtual int drawWidth() const = 0;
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

    // The grid that scale(x1, y1, x2, y2) sets, asked before or after that call, for a surface
    // that keeps this promise while its size stays: what a point or a line paints depends only on
    // the pixels of its ends, its width and its colour, every pixel it paints is painted opaque in
    // that colour, and painting it again changes nothing. A caller may then leave out a primitive
    // that repeats one it has already drawn with nothing of another colour drawn since. A surface
    // that must see every call (a recorder, a printer) returns nothing.
    virtual std::optional<PixelGrid> pixelGridFor(float x1, float y1, float x2, float y2) const = 0;
};

} // namespace praxel
