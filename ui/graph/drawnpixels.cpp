// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/graph/drawnpixels.h"

namespace praxel {

// Builds a summed-area table of the pixels that differ from the background, then counts those in a
// rectangle from four of its corners; row and column 0 stay zero, so the picture's edges need no
// special case.
DrawnPixels::DrawnPixels(const QImage &picture, QRgb background)
    : m_width(picture.width())
    , m_height(picture.height())
    , m_counts(static_cast<std::size_t>(m_width + 1) * (m_height + 1), 0)
{
    const QImage pixels = picture.convertToFormat(QImage::Format_RGB32);
    // Format_RGB32 pixels read as 0xffRRGGBB, so a background with another alpha would match none
    // of them.
    const QRgb opaque = background | 0xff000000u;
    for (int y = 0; y < m_height; ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
        std::int32_t inRow = 0;
        for (int x = 0; x < m_width; ++x) {
            inRow += row[x] != opaque ? 1 : 0;
            above(x + 1, y + 1) = above(x + 1, y) + inRow;
        }
    }
}

bool DrawnPixels::noneIn(const QRect &area) const
{
    if (area.isEmpty())
        return true;
    if (area.left() < 0 || area.top() < 0 || area.right() >= m_width || area.bottom() >= m_height)
        return false;
    return countIn(area) == 0;
}

std::int64_t DrawnPixels::countIn(const QRect &area) const
{
    const QRect on = area.intersected(QRect(0, 0, m_width, m_height));
    if (on.isEmpty())
        return 0;
    const int left = on.left();
    const int top = on.top();
    // QRect's right() is the last column inside; the table needs the corner after it.
    const int right = on.right() + 1;
    const int bottom = on.bottom() + 1;
    // Both subtracted strips hold the top-left block, so it is added back: the centre of a fully
    // drawn 3 x 3 picture gives 4 - 2 - 2 + 1 = 1.
    return std::int64_t{countAbove(right, bottom)} - countAbove(left, bottom) - countAbove(right, top)
        + countAbove(left, top);
}

} // namespace praxel
