// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/graphreadout.h"

#include "model/accrual.h"

#include <limits>

namespace praxel {

GraphReadout::GraphReadout(const DrawnGraph &graph, const PixelGrid &grid)
    : m_rounds(graph.n, graph.step)
    , m_grid(grid)
    , m_p(graph.p)
    , m_del(graph.del)
    , m_ymax(graph.ymax)
{
}

DrawnRound GraphReadout::roundAt(std::int64_t k) const
{
    const float t = m_rounds.t(k);
    // The drawing evaluated or bounded every sum below the largest one, so none is missing here.
    return {k, t, accrue(m_p, m_del, t).value_or(std::numeric_limits<float>::infinity())};
}

// The round's place across the device, before it is rounded to a column.
double GraphReadout::xOf(std::int64_t k) const
{
    return m_grid.deviceX(m_rounds.t(k));
}

std::int32_t GraphReadout::columnOf(std::int64_t k) const
{
    return PixelGrid::nearest(xOf(k));
}

// The first round for which holds(k) is true, for a predicate that, once true, stays true as k
// rises (t rises with k, and so does its place across the grid); count() when there is none.
template<typename Predicate> std::int64_t GraphReadout::firstWhere(Predicate &&holds) const
{
    std::int64_t low = 0;
    std::int64_t high = m_rounds.count();
    while (low < high) {
        const std::int64_t middle = low + (high - low) / 2;
        if (holds(middle))
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

std::optional<DrawnRound> GraphReadout::atColumn(std::int32_t column) const
{
    const std::int64_t last = m_rounds.count() - 1;
    if (column < columnOf(0) || column > columnOf(last))
        return std::nullopt;
    const double centre = column;
    const std::int64_t right = firstWhere([&](std::int64_t k) { return xOf(k) >= centre; });
    if (right == 0)
        return roundAt(0);
    if (right > last)
        return roundAt(last);
    const bool leftIsNearer = centre - xOf(right - 1) <= xOf(right) - centre;
    return roundAt(leftIsNearer ? right - 1 : right);
}

DrawnRound GraphReadout::first() const
{
    return roundAt(0);
}

DrawnRound GraphReadout::last() const
{
    return roundAt(m_rounds.count() - 1);
}

std::optional<DrawnRound> GraphReadout::after(const DrawnRound &round) const
{
    const std::int32_t column = columnOf(round.index);
    const std::int64_t next = firstWhere([&](std::int64_t k) { return columnOf(k) > column; });
    if (next >= m_rounds.count())
        return std::nullopt;
    return atColumn(columnOf(next));
}

std::optional<DrawnRound> GraphReadout::before(const DrawnRound &round) const
{
    const std::int32_t column = columnOf(round.index);
    const std::int64_t here = firstWhere([&](std::int64_t k) { return columnOf(k) >= column; });
    if (here == 0)
        return std::nullopt;
    return atColumn(columnOf(here - 1));
}

} // namespace praxel
