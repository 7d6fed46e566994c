// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/growthgraph.h"
#include "model/pixelgrid.h"
#include "model/samplingrounds.h"

#include <cstdint>
#include <optional>

namespace praxel {

// One drawn round of the curve: its index in the sampling loop, and its t and s exactly as the
// loop computed them.
struct DrawnRound
{
    std::int64_t index = 0;
    float t = 0.0f;
    float s = 0.0f;
    friend bool operator==(const DrawnRound &, const DrawnRound &) = default;
};

// Reads a drawn growth graph back: which round a pixel column shows, and the rounds a cursor steps
// through a column at a time. Rounds are found by their index, by halving, so an answer costs a few
// dozen steps however many rounds the loop ran.
class GraphReadout
{
public:
    // The graph drawGrowthGraph() drew, on the grid it was drawn on.
    GraphReadout(const DrawnGraph &graph, const PixelGrid &grid);

    // The drawn round nearest to the centre of the column (ties: the earlier round), or nothing
    // for a column left of the first round's or right of the last round's.
    std::optional<DrawnRound> atColumn(std::int32_t column) const;

    DrawnRound first() const;
    DrawnRound last() const;

    // The round of the next or the previous column that shows a round, or nothing at either end.
    std::optional<DrawnRound> after(const DrawnRound &round) const;
    std::optional<DrawnRound> before(const DrawnRound &round) const;

    // The grid of a picture whose size or pixel ratio has changed since.
    void setGrid(const PixelGrid &grid) { m_grid = grid; }

    // The top of the picture's vertical scale: the graph's largest value.
    float ymax() const { return m_ymax; }

    // The device pixel the round is drawn at.
    DevicePixel pixelOf(const DrawnRound &round) const { return m_grid.pixelOf(round.t, round.s); }

private:
    DrawnRound roundAt(std::int64_t k) const;
    double xOf(std::int64_t k) const;
    std::int32_t columnOf(std::int64_t k) const;
    template<typename Predicate> std::int64_t firstWhere(Predicate &&holds) const;

    SamplingRounds m_rounds;
    PixelGrid m_grid;
    float m_p;
    float m_del;
    float m_ymax;
};

} // namespace praxel
