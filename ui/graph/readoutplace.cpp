// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/graph/readoutplace.h"

#include "ui/graph/drawnpixels.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace praxel {

// The box slides along four rails: on the left and on the right of the line, its near edge the gap
// from the line, up and down; above and below the point, its near edge the gap from the point,
// across. On each rail the clear place nearest the rail's start is found exactly, with a number of
// look-ups bounded by the picture's size and the box's, not by what is drawn.
//
// Claim: going forward from the start, the first clear place on the rail is found, and no more
// than 2 * extent / length + 1 boxes are tried, where extent is the rail's length in lines (rows
// for a rail up and down, columns for one across) and length the box's. Going back, the same.
// - A box is clear when its count of drawn pixels is 0: one look-up of the summed table.
// - Let L be the last drawn line of a box at p that is not clear. Every place from p to L covers
//   line L, so none of them is clear, and the next one that can be is L + 1. So the search passes
//   no clear place.
// - The box at L + 1 holds none of the lines from L + 1 to p + length - 1, which the box at p
//   showed empty; if it is not clear, its last drawn line lies at p + length or beyond. So every
//   second jump moves the box on by more than its length.
// - The last (or going back, the first) drawn line of a box is found by halving over the counts of
//   its lines from its start (or to its end), which only rise as more lines are counted: at most
//   the logarithm of the box's length in look-ups, a dozen for the widest box.
// On the window's picture a box is some 20 pixels tall and 100 or more wide, so the rails up and
// down try at most about 40 boxes each way, the rails across about 10.
namespace {

struct Rail
{
    bool across; // the box slides across, its rows fixed, or else up and down, its columns fixed
    int fixed;   // the box's left column, or its top row when it slides across
    int start;   // where on the rail it goes best
    int low;     // the first and the last place on the rail; none when low > high
    int high;
};

// The places tried and the one of them that hides the least, the first of equals.
class Fewest
{
public:
    void offer(const QRect &box, std::int64_t covered)
    {
        if (!m_box || covered < m_covered) {
            m_box = box;
            m_covered = covered;
        }
    }
    QRect box() const { return m_box.value_or(QRect()); }

private:
    std::optional<QRect> m_box;
    std::int64_t m_covered = 0;
};

class RailSearch
{
public:
    RailSearch(const DrawnPixels &drawn, QSize size, Fewest &fewest)
        : m_drawn(drawn)
        , m_size(size)
        , m_fewest(fewest)
    {
    }

    // The clear place on the rail nearest its start, the earlier of two as near.
    std::optional<int> nearestClear(const Rail &rail) const
    {
        if (rail.low > rail.high)
            return std::nullopt;
        const QRect first = boxAt(rail, rail.start);
        if (covered(first) == 0)
            return rail.start;
        const int length = rail.across ? m_size.width() : m_size.height();
        std::optional<int> back;
        for (int at = firstDrawn(rail, first) - length; at >= rail.low;) {
            const QRect box = boxAt(rail, at);
            if (covered(box) == 0) {
                back = at;
                break;
            }
            at = firstDrawn(rail, box) - length;
        }
        // Forward, only as far as the place found going back.
        for (int at = lastDrawn(rail, first) + 1; at <= rail.high;) {
            if (back && at - rail.start >= rail.start - *back)
                break;
            const QRect box = boxAt(rail, at);
            if (covered(box) == 0)
                return at;
            at = lastDrawn(rail, box) + 1;
        }
        return back;
    }

    QRect boxAt(const Rail &rail, int at) const
    {
        return rail.across ? QRect(QPoint(at, rail.fixed), m_size) : QRect(QPoint(rail.fixed, at), m_size);
    }

private:
    std::int64_t covered(const QRect &box) const
    {
        const std::int64_t count = m_drawn.countIn(box);
        m_fewest.offer(box, count);
        return count;
    }

    // The lines from..to of box, counted along the rail.
    static QRect lines(const Rail &rail, const QRect &box, int from, int to)
    {
        return rail.across ? QRect(QPoint(from, box.top()), QPoint(to, box.bottom()))
                           : QRect(QPoint(box.left(), from), QPoint(box.right(), to));
    }
    static int firstLine(const Rail &rail, const QRect &box) { return rail.across ? box.left() : box.top(); }
    static int lastLine(const Rail &rail, const QRect &box)
    {
        return rail.across ? box.right() : box.bottom();
    }

    // The first and the last line of a box that covers a drawn pixel: the counts from the box's
    // first line to a line rise with it, and those from a line to its last fall.
    int firstDrawn(const Rail &rail, const QRect &box) const
    {
        int low = firstLine(rail, box);
        int high = lastLine(rail, box);
        while (low < high) {
            const int middle = low + (high - low) / 2;
            if (m_drawn.countIn(lines(rail, box, firstLine(rail, box), middle)) > 0)
                high = middle;
            else
                low = middle + 1;
        }
        return low;
    }
    int lastDrawn(const Rail &rail, const QRect &box) const
    {
        int low = firstLine(rail, box);
        int high = lastLine(rail, box);
        while (low < high) {
            const int middle = low + (high - low + 1) / 2;
            if (m_drawn.countIn(lines(rail, box, middle, lastLine(rail, box))) > 0)
                low = middle;
            else
                high = middle - 1;
        }
        return low;
    }

    const DrawnPixels &m_drawn;
    QSize m_size;
    Fewest &m_fewest;
};

} // namespace

QRect placeReadout(const DrawnPixels &drawn, const ReadoutRoom &room)
{
    const QPoint point = room.point;
    const QSize size = room.box;
    // The places of the box's top-left corner inside; a box too big for the picture keeps to its
    // top-left corner.
    const int lowX = room.inside.left();
    const int highX = std::max(lowX, room.inside.right() + 1 - size.width());
    const int lowY = room.inside.top();
    const int highY = std::max(lowY, room.inside.bottom() + 1 - size.height());

    const int leftX = point.x() - room.gap - size.width() + 1;
    const int rightX = point.x() + room.gap;
    const int aboveY = point.y() - room.gap - size.height() + 1;
    const int belowY = point.y() + room.gap;
    const int centredX = point.x() - size.width() / 2;

    // A rail on which the box would reach out of the picture has no places.
    auto upAndDown = [&](int x, int start) {
        const bool fits = x >= lowX && x <= highX;
        return Rail{false, x, std::clamp(start, lowY, highY), lowY, fits ? highY : lowY - 1};
    };
    auto across = [&](int y, int start) {
        const bool fits = y >= lowY && y <= highY;
        return Rail{true, y, std::clamp(start, lowX, highX), lowX, fits ? highX : lowX - 1};
    };
    // A rising curve leaves the room above the point on its left and below it on its right.
    const std::array beside{upAndDown(leftX, aboveY), upAndDown(rightX, belowY)};
    const std::array aboveAndBelow{across(aboveY, centredX), across(belowY, centredX)};

    Fewest fewest;
    // Should no rail have room, the corners beside the point, moved inside the picture.
    for (const int y : {aboveY, belowY}) {
        for (const int x : {rightX, leftX}) {
            const QRect corner(QPoint(std::clamp(x, lowX, highX), std::clamp(y, lowY, highY)), size);
            fewest.offer(corner, drawn.countIn(corner));
        }
    }

    const RailSearch search(drawn, size, fewest);
    // The nearest clear place of a pair of rails, the first rail's of two as near.
    auto nearestOf = [&](const std::array<Rail, 2> &rails) -> std::optional<QRect> {
        std::optional<QRect> best;
        int bestDistance = 0;
        for (const Rail &rail : rails) {
            if (const std::optional<int> at = search.nearestClear(rail)) {
                const int distance = std::abs(*at - rail.start);
                if (!best || distance < bestDistance) {
                    best = search.boxAt(rail, *at);
                    bestDistance = distance;
                }
            }
        }
        return best;
    };
    if (const std::optional<QRect> box = nearestOf(beside))
        return *box;
    if (const std::optional<QRect> box = nearestOf(aboveAndBelow))
        return *box;
    return fewest.box();
}

} // namespace praxel
