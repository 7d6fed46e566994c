// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/growthgraph.h"

#include "model/accrual.h"
#include "model/drawingsurface.h"
#include "model/samplingrounds.h"
#include "model/single.h"

#include <limits>
#include <optional>
#include <stdexcept>

namespace praxel {

namespace {

constexpr Rgb kAxisColour{0, 255, 0};

GraphInputProblem problemWith(float p, std::int16_t n, float step)
{
    // A field text has no sign, so the term is never negative; a negative one is refused with 0.
    if (n <= 0)
        return GraphInputProblem::TermTooSmall;
    if (p == 0.0f)
        return GraphInputProblem::AmountTooSmall;
    if (!SamplingRounds::loopEnds(n, step))
        return GraphInputProblem::StepTooSmall;
    return GraphInputProblem::None;
}

// The curve's rounds drawn as the dots and lines that paint something new on the grid, so that a
// tiny step, which visits the same pixel for thousands of rounds, costs in pixels, not rounds.
// The grid's promise makes a repeated primitive invisible, and all curve primitives share the
// foreground colour. For the increasing s of every admitted input the path moves monotonically
// over the pixels, so a repeat follows its first drawing at once and remembering the last dot and
// the last line finds every one. Should the path ever step back, the repeat is drawn again: more
// work, the same picture.
class CurveOnGrid
{
public:
    CurveOnGrid(DrawingSurface &surface, const PixelGrid &grid)
        : m_surface(surface)
        , m_grid(grid)
        , m_x(surface.currentX())
        , m_y(surface.currentY())
        , m_here(grid.pixelOf(m_x, m_y))
    {
    }

    // The round that draws a dot at the current position and a line on to (t, yt).
    void round(float t, float yt)
    {
        if (m_settled && m_grid.onPixel(t, yt, m_here)) {
            m_x = t;
            m_y = yt;
            return;
        }
        const DevicePixel next = m_grid.pixelOf(t, yt);
        if (m_here != m_lastDot) {
            m_surface.setDrawWidth(5);
            m_surface.pset(m_x, m_y);
            m_lastDot = m_here;
        }
        if (m_here != m_lastLineFrom || next != m_lastLineTo) {
            m_surface.setDrawWidth(1);
            m_surface.setCurrentX(m_x);
            m_surface.setCurrentY(m_y);
            m_surface.line(t, yt);
            m_lastLineFrom = m_here;
            m_lastLineTo = next;
        }
        m_settled = next == m_here;
        m_x = t;
        m_y = yt;
        m_here = next;
    }

    // Leaves the surface as the round-by-round drawing would.
    void finish()
    {
        m_surface.setDrawWidth(1);
        m_surface.setCurrentX(m_x);
        m_surface.setCurrentY(m_y);
    }

private:
    static constexpr std::int32_t kNone = std::numeric_limits<std::int32_t>::min(); // not from pixelOf()

    DrawingSurface &m_surface;
    PixelGrid m_grid;
    float m_x;
    float m_y;
    DevicePixel m_here;
    DevicePixel m_lastDot{kNone, kNone};
    DevicePixel m_lastLineFrom{kNone, kNone};
    DevicePixel m_lastLineTo{kNone, kNone};
    bool m_settled = false; // the dot at m_here and the line from m_here to m_here are drawn
};

} // namespace

GraphInputProblem checkGraphInputs(const GraphInputs &inputs)
{
    return problemWith(inputs.p, inputs.n, toSingle(inputs.step));
}

DrawnGraph drawGrowthGraph(const GraphInputs &inputs, DrawingSurface &surface, FormRuntime &runtime)
{
    const float p = inputs.p;
    const float del = inputs.del;
    const std::int16_t n = inputs.n;
    // Both loops take the step as a Single.
    const float increment = toSingle(inputs.step);
    if (problemWith(p, n, increment) != GraphInputProblem::None)
        throw std::invalid_argument("drawGrowthGraph: inputs refused by checkGraphInputs()");
    const SamplingRounds rounds(n, increment);
    const RoundSums sums(rounds, p, del);

    // The value at the full term first: the largest one, so an overflow shows before any drawing.
    const float term = static_cast<float>(n);
    const float full = s(p, del, term, runtime);
    float ymin = full;
    float ymax = full;
    float xmin = 0.0f;

    // The scan, leaving out the rounds that cannot change an extreme. A sum that overflows ends
    // the program here, with nothing drawn.
    const WalkEnd scanned = sums.walk(
        [&](const Stretch &stretch) { return stretch.highest <= ymax && stretch.lowest >= ymin; },
        [&](float t, float y) {
            if (ymin > y) {
                ymin = y;
                xmin = t;
            }
            if (ymax < y)
                ymax = y;
        });
    if (scanned == WalkEnd::Overflow)
        endOnOverflow(runtime);

    surface.scale(0.0f, ymax, term, 0.0f);

    // The axes, set in by a hundredth of each range; 0.01 is a double, the products Singles.
    surface.setDrawWidth(2);
    const float ya = static_cast<float>(static_cast<double>(ymax) * 0.01);
    const float xa = static_cast<float>(static_cast<double>(term) * 0.01);
    surface.line(0.0f, ya, term, ya, kAxisColour);
    surface.line(xa, 0.0f, xa, ymax, kAxisColour);

    // The marker of the smallest value.
    surface.setDrawWidth(1);
    surface.setCurrentX(xmin);
    surface.setCurrentY(s(p, del, xmin, runtime));
    surface.setDrawWidth(8);
    surface.pset(surface.currentX(), surface.currentY());

    // The curve. Its first line has zero length and the dot at t = 0 is set twice, which paints it
    // once; the last point is reached by a line and gets no dot. None of its sums can fail: the
    // scan left out only sums its bounds put at most at ymax. Rounds that add nothing to the
    // picture are left out; a bound beyond the Single range lands far off the current pixel and
    // settles nothing.
    surface.setDrawWidth(1);
    surface.setCurrentX(0.0f);
    surface.setCurrentY(s(p, del, 0.0f, runtime));
    const PixelGrid grid = surface.pixelGridFor(0.0f, ymax, term, 0.0f);
    CurveOnGrid curve(surface, grid);
    const WalkEnd drawn = sums.walk(
        [&](const Stretch &stretch) {
            return grid.pixelOf(stretch.fromT, stretch.lowest) == grid.pixelOf(stretch.toT, stretch.highest);
        },
        [&](float t, float y) { curve.round(t, y); });
    // Not reached, as said above; should it be, the curve stops where the sum failed.
    if (drawn == WalkEnd::Overflow)
        endOnOverflow(runtime);
    curve.finish();
    return {p, del, n, increment, ymax};
}

} // namespace praxel
