// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QRect>

#include <cstdint>
#include <vector>

namespace praxel {

// Which pixels of a picture hold a drawing, as opposed to its background: made once from the
// picture, it then tells for any rectangle of it at the cost of four look-ups how many of its
// pixels are drawn, so that a mark can look for a place that hides nothing, or the least.
class DrawnPixels
{
public:
    DrawnPixels(const QImage &picture, QRgb background);

    // Whether every pixel in area is the background (so true for an empty area); false for an
    // area reaching past the picture.
    bool noneIn(const QRect &area) const;
    // How many pixels of area are drawn, counting only the part of it on the picture.
    std::int64_t countIn(const QRect &area) const;

private:
    // The drawn pixels above and left of (x, y), the corner between pixels, in one table of
    // (width + 1) x (height + 1) corners.
    std::int32_t &above(int x, int y) { return m_counts[static_cast<std::size_t>(y) * (m_width + 1) + x]; }
    std::int32_t countAbove(int x, int y) const
    {
        return m_counts[static_cast<std::size_t>(y) * (m_width + 1) + x];
    }

    int m_width;
    int m_height;
    std::vector<std::int32_t> m_counts;
};

} // namespace praxel
