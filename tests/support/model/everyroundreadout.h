// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/accrual.h"
#include "model/formruntime.h"
#include "model/pixelgrid.h"
#include "tests/support/model/recordingruntime.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace praxel::test {

// A drawn graph read back the slow way: the sampling loop run round by round, each round's sum
// from s(), and every question answered by looking at every round. The reference that the readout,
// which finds rounds by their index, must match bit for bit on graphs of a few hundred rounds.
class EveryRoundReadout
{
public:
    struct Round
    {
        std::int64_t index = 0;
        float t = 0.0f;
        float s = 0.0f;
    };

    // The rounds of the loop for p, del, n and the step (a Single with which the loop ends), or
    // nothing when it runs more than most rounds or a sum overflows, so that no curve is drawn.
    // Read on a grid once setGrid() has been called.
    static std::optional<EveryRoundReadout> of(float p, float del, std::int16_t n, float step,
                                               std::int64_t most)
    {
        EveryRoundReadout readout;
        RecordingRuntime runtime;
        const float end = n;
        try {
            readout.m_ymax = s(p, del, end, runtime);
            for (float t = 0.0f; t <= end; t = t + step) {
                if (static_cast<std::int64_t>(readout.m_rounds.size()) == most)
                    return std::nullopt;
                const float y = s(p, del, t, runtime);
                readout.m_rounds.push_back({static_cast<std::int64_t>(readout.m_rounds.size()), t, y});
                readout.m_ymax = std::max(readout.m_ymax, y);
            }
        } catch (const ProgramEnded &) {
            return std::nullopt;
        }
        return readout;
    }

    std::int64_t count() const { return static_cast<std::int64_t>(m_rounds.size()); }
    const Round &round(std::int64_t k) const { return m_rounds[static_cast<std::size_t>(k)]; }
    // The largest sum of the loop and the term: the top of the drawing's scale.
    float ymax() const { return m_ymax; }

    // Reads the rounds on this grid from now on, as after a drawing or a change of the picture's size.
    void setGrid(const PixelGrid &grid)
    {
        m_x.clear();
        m_shown.clear();
        for (const Round &round : m_rounds) {
            m_x.push_back((static_cast<double>(round.t) - grid.originX) * grid.pixelsPerUnitX);
            m_shown.push_back(grid.pixelOf(round.t, round.s).x);
        }
        m_column = m_shown;
        std::sort(m_shown.begin(), m_shown.end());
        m_shown.erase(std::unique(m_shown.begin(), m_shown.end()), m_shown.end());
    }

    // The round nearest to the column's centre, the earliest of equally near ones, for a column
    // from the leftmost round's to the rightmost round's.
    std::optional<Round> atColumn(std::int32_t column) const
    {
        if (column < m_shown.front() || column > m_shown.back())
            return std::nullopt;
        std::size_t best = 0;
        for (std::size_t k = 1; k < m_rounds.size(); ++k) {
            if (std::abs(m_x[k] - column) < std::abs(m_x[best] - column))
                best = k;
        }
        return m_rounds[best];
    }

    // What atColumn() gives for the nearest column right or left of round k's that shows a round.
    std::optional<Round> after(std::int64_t k) const
    {
        const auto next = std::upper_bound(m_shown.begin(), m_shown.end(),
                                           m_column[static_cast<std::size_t>(k)]);
        return next == m_shown.end() ? std::nullopt : atColumn(*next);
    }
    std::optional<Round> before(std::int64_t k) const
    {
        const auto here = std::lower_bound(m_shown.begin(), m_shown.end(),
                                           m_column[static_cast<std::size_t>(k)]);
        return here == m_shown.begin() ? std::nullopt : atColumn(*(here - 1));
    }

private:
    std::vector<Round> m_rounds;
    float m_ymax = 0.0f;
    std::vector<double> m_x;            // each round's place across the device, unrounded
    std::vector<std::int32_t> m_column; // each round's column
    std::vector<std::int32_t> m_shown;  // every column that shows a round, in order
};

} // namespace praxel::test
