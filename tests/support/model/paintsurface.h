// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/drawingsurface.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <tuple>
#include <utility>
#include <vector>

namespace praxel::test {

// A picture box in miniature: it maps the scale onto columns x rows device pixels as the picture box
// does, offers that grid, and paints opaque: a dot as a square of its width, a line as the pixels
// between its ends, each pixel with that width. A primitive that repeats one of the last two, same
// pixels, width and colour, changes nothing and is left out, which keeps a dense reference fast.
class PaintSurface : public DrawingSurface
{
public:
    static constexpr Rgb kForeground{0, 0, 0};

    PaintSurface(int columns, int rows)
        : m_columns(columns)
        , m_rows(rows)
        , m_pixels(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), packed(kBackground))
    {
        m_painted.reserve(64);
    }

    void cls() override { std::fill(m_pixels.begin(), m_pixels.end(), packed(kBackground)); }
    void scale(float x1, float y1, float x2, float y2) override { m_grid = pixelGridFor(x1, y1, x2, y2); }
    void setDrawWidth(int width) override { m_width = width; }
    int drawWidth() const { return m_width; }
    void line(float x1, float y1, float x2, float y2, Rgb colour) override
    {
        paint(m_grid.pixelOf(x1, y1), m_grid.pixelOf(x2, y2), colour);
        m_x = x2;
        m_y = y2;
    }
    void line(float x, float y) override { line(m_x, m_y, x, y, kForeground); }
    void pset(float x, float y) override
    {
        if (m_width == 8)
            m_markers.emplace_back(x, y);
        line(x, y, x, y, kForeground);
    }
    float currentX() const override { return m_x; }
    float currentY() const override { return m_y; }
    void setCurrentX(float x) override { m_x = x; }
    void setCurrentY(float y) override { m_y = y; }
    PixelGrid pixelGridFor(float x1, float y1, float x2, float y2) const override
    {
        return PixelGrid::ofScale(x1, y1, x2, y2, m_columns, m_rows);
    }

    // Each pixel's colour as 0xRRGGBB, row by row.
    const std::vector<std::uint32_t> &pixels() const { return m_pixels; }
    // The distinct primitives painted, sorted: ends in device pixels, width and colour.
    auto primitives() const
    {
        std::vector<Key> distinct = m_painted;
        std::sort(distinct.begin(), distinct.end());
        distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
        return distinct;
    }
    // Where each marker (a dot of width 8) was set, in user coordinates.
    const std::vector<std::pair<float, float>> &markers() const { return m_markers; }

private:
    static constexpr Rgb kBackground{255, 255, 255};
    using Key = std::tuple<std::int32_t, std::int32_t, std::int32_t, std::int32_t, int, std::uint32_t>;

    static std::uint32_t packed(Rgb colour)
    {
        return std::uint32_t{colour.red} << 16 | std::uint32_t{colour.green} << 8 | colour.blue;
    }

    void paint(DevicePixel from, DevicePixel to, Rgb colour)
    {
        const Key key{from.x, from.y, to.x, to.y, m_width, packed(colour)};
        // The dense reference alternates a dot and a line on the same pixels: check those two first.
        const bool recent = key == m_recent[0] || key == m_recent[1];
        m_recent[1] = m_recent[0];
        m_recent[0] = key;
        if (recent)
            return;
        m_painted.push_back(key);
        const std::int64_t dx = std::int64_t{to.x} - from.x;
        const std::int64_t dy = std::int64_t{to.y} - from.y;
        const std::int64_t steps = std::max(std::abs(dx), std::abs(dy));
        if (steps > 4 * std::int64_t{m_columns + m_rows}) // far off the picture: its pixels are not kept
            return;
        for (std::int64_t i = 0; i <= steps; ++i) {
            const double f = steps == 0 ? 0.0 : static_cast<double>(i) / static_cast<double>(steps);
            const auto x = static_cast<std::int64_t>(
                std::lround(static_cast<double>(from.x) + f * static_cast<double>(dx)));
            const auto y = static_cast<std::int64_t>(
                std::lround(static_cast<double>(from.y) + f * static_cast<double>(dy)));
            // The square of the width about (x, y), cut to the grid.
            const std::int64_t left = std::max<std::int64_t>(0, x - m_width / 2);
            const std::int64_t right = std::min<std::int64_t>(m_columns, x - m_width / 2 + m_width);
            const std::int64_t top = std::max<std::int64_t>(0, y - m_width / 2);
            const std::int64_t bottom = std::min<std::int64_t>(m_rows, y - m_width / 2 + m_width);
            for (std::int64_t v = top; v < bottom; ++v)
                for (std::int64_t u = left; u < right; ++u)
                    m_pixels[static_cast<std::size_t>(v * m_columns + u)] = packed(colour);
        }
    }

    int m_columns;
    int m_rows;
    std::vector<std::uint32_t> m_pixels;
    PixelGrid m_grid;
    std::vector<Key> m_painted;
    std::array<Key, 2> m_recent{};
    std::vector<std::pair<float, float>> m_markers;
    int m_width = 1;
    float m_x = 0.0f;
    float m_y = 0.0f;
};

} // namespace praxel::test
