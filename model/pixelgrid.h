// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace praxel {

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

    // The grid of a surface of columns x rows device pixels after Scale (x1, y1)-(x2, y2): the
    // corners of the scale fall on the centres of the corner pixels, so the whole range is seen.
    static PixelGrid ofScale(float x1, float y1, float x2, float y2, std::int32_t columns, std::int32_t rows)
    {
        const auto left = static_cast<double>(x1);
        const auto top = static_cast<double>(y1);
        return {left, (columns - 1) / (static_cast<double>(x2) - left), top,
                (rows - 1) / (static_cast<double>(y2) - top)};
    }

    double originX = 0.0;
    double pixelsPerUnitX = 1.0;
    double originY = 0.0;
    double pixelsPerUnitY = 1.0;

    // Where the user coordinate lies across or down the device, before it is rounded to a pixel.
    double deviceX(float x) const { return (static_cast<double>(x) - originX) * pixelsPerUnitX; }
    double deviceY(float y) const { return (static_cast<double>(y) - originY) * pixelsPerUnitY; }

    // The pixel on which the user point (x, y) is drawn.
    DevicePixel pixelOf(float x, float y) const { return {nearest(deviceX(x)), nearest(deviceY(y))}; }

    // Whether the user point (x, y) is drawn on the pixel at, exactly as pixelOf(x, y) == at
    // but cheaper: nearest() gives at.x when value + 0.5 lies in [at.x, at.x + 1), and a value
    // held at 2^29 pixels or not a number fails that test for any at within 2^29 - 1 pixels.
    bool onPixel(float x, float y, DevicePixel at) const
    {
        const double column = deviceX(x) + 0.5;
        const double row = deviceY(y) + 0.5;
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

} // namespace praxel
