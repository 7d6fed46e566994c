// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/growthgraph.h"

#include "model/accrual.h"
#include "model/drawingsurface.h"
#include "model/entry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <vector>

// The sampling loop runs t = 0, step, step + step, ... with every sum rounded to a Single, while
// t <= end. Let end = n lie in [2^E, 2^(E+1)), so the Singles there are U = 2^(E-23) apart, and let
// d = U/2 = 2^(E-24).
//
// The loop ends if and only if step > d (as Singles):
// - step > d: every t <= end lies where Singles are at most U apart, so t + step lies more than
//   half a spacing above t and rounds to a larger Single. t rises strictly through the finitely
//   many Singles up to end, so it passes end.
// - step <= d: if t stops below 2^E the loop is already stuck. Otherwise some t < 2^E has
//   2^E <= t + step < 2^E + U/2, which rounds to exactly 2^E <= end. There 2^E + step is at most
//   half a spacing above 2^E and rounds back to it (a tie goes to the even 2^E): t stays at 2^E
//   forever.
//
// The most rounds a loop that ends can run: take step > d.
// - Below 2^E every sum advances t by at least d. For t > 0 below 2^E the spacing u divides d,
//   so t + d is a multiple of u. If it is a Single, t + step > t + d rounds to at least it. If not,
//   it lies in the next binade halfway between two Singles, and t + step, above it, rounds up.
// - The first sum advances by step > d, so after k rounds t > k d. At most 2^E / d = 2^24 rounds
//   run below 2^E (with t = 0), and if all 2^24 do, the first t at or above 2^E exceeds 2^E.
// - At or above 2^E each t is a different Single, U apart, up to end: at most (end - 2^E)/U + 1
//   of them, and one fewer when the first one exceeds 2^E.
// So every loop runs at most 2^24 + (n - 2^E) 2^(23-E) rounds. Over n = 1..32767 this is largest for
// n = 32767 (E = 14): 2^24 + 16383 * 512 = 25165312, and step 0x1.000002p-10 runs exactly that many.

// Most rounds need no sum of their own. For p > 0 and del >= 0 the true sum p e^(del t) does not
// fall as t rises, and x = del t is exact in double. The computed product d(t) = p * exp(x) is off
// the true sum by a factor within 1 +- eps: the C library's exp is documented within an ulp
// (relative 2^-52) and the product adds half an ulp, so eps < 2^-51 (p >= 2^-149 and exp(x) >= 1
// keep it a normal double). For t_a <= t <= t_b in the loop, then
//   d(t_a) (1 - eps)/(1 + eps) <= d(t) <= d(t_b) (1 + eps)/(1 - eps).
// The products d (1 - 2^-44) and d (1 + 2^-44), even after their own rounding (2^-53), lie below
// d (1 - 2^-45) and above d (1 + 2^-45), outside these bounds with room for an exp some 32 ulps off.
// s is d rounded to a Single, monotone in d, so
//   lowest(d(t_a)) <= s(t) <= highest(d(t_b)).
// The pixel of a point is monotone in each coordinate (a difference, a product and the nearest
// whole number, each rounded monotonically), so if (t_a, lowest) and (t_b, highest) share a pixel,
// every round between them lands on it.
//
// Rounds are held in a chunk of 4096 t values; the sums at both ends of a stretch of them are
// evaluated, and a stretch is split in the middle until it is one round or its bounds settle it:
// - ymax changes only for y > ymax, impossible when highest <= ymax; ymin and xmin change only for
//   y < ymin, impossible when lowest >= ymin. The first round, t = 0, is always evaluated.
// - On the curve, a run of rounds that all land on the current pixel P draws what its last round
//   alone would: the first of them draws at most the dot on P and the line from P to P, later ones
//   nothing, and every point is on P; the run ends at the last round's point either way.
// So skipped rounds change no maximum, minimum or pixel, and the sums evaluated are about the
// pixels crossed times the 12 halvings of a chunk, plus one a chunk. Nor can a skipped sum
// overflow: s(n) is evaluated first, and a skipped sum is at most highest <= ymax, a finite Single
// (so exp(x) is below 2^278, far inside the double range). An evaluated sum that overflows shows
// the message through s() before anything is drawn, as in the round-by-round scan. Any other input
// (a falling or not finite sum) settles nothing, and every round is evaluated once.

namespace praxel {

namespace {

constexpr Rgb kAxisColour{0, 255, 0};

// d = 2^(E-24) for the term's binade: a step must exceed it for the loop to end.
float smallestFailingStep(std::int16_t n)
{
    return std::ldexp(1.0f, std::ilogb(static_cast<float>(n)) - 24);
}

// One sampling loop: the end and the step are fixed as Singles once, at its start.
template<typename Round> void sample(std::int16_t n, double step, Round &&round)
{
    const float end = static_cast<float>(n);
    const float increment = toSingle(step);
    for (float t = 0.0f; t <= end; t = t + increment)
        round(t);
}

// One round of a sampling loop with its sum, and the product the sum was rounded from.
struct Sample
{
    float t;
    double product;
    float y;
};

// The bounds of the sums after (lowest) or before (highest) a round with this product.
float lowest(double product)
{
    return toSingle(product * (1.0 - 0x1p-44));
}

float highest(double product)
{
    return toSingle(product * (1.0 + 0x1p-44));
}

// Whether the sum is known not to fall with t, so that the bounds hold.
bool sumRises(float p, float del)
{
    return p > 0.0f && del >= 0.0f && std::isfinite(p) && std::isfinite(del);
}

// The sum at t, with an overflow shown by s() itself.
Sample sampleAt(float p, float del, float t, FormRuntime &runtime)
{
    const double product = accrualProduct(p, del, t);
    const float y = toSingle(product);
    return {t, product, std::isfinite(y) ? y : s(p, del, t, runtime)};
}

// The sampling loop with the sums that can be spared left out: round() gets every round that
// settled() cannot vouch for, in order. settled(from, to) tells whether the rounds after from, up to
// to, may be replaced by the round at to alone; from is the last round handed to round().
template<typename Sum, typename Settled, typename Round>
void sampleSkipping(std::int16_t n, double step, Sum &&sum, Settled &&settled, Round &&round)
{
    constexpr std::size_t kChunk = 4096;
    std::array<float, kChunk> chunk; // chunk[0] is the last round handed on
    std::size_t count = 0;

    // Hands on the rounds after a up to b, whose samples are known.
    const auto stretch = [&](const auto &self, std::size_t a, const Sample &from, std::size_t b,
                             const Sample &to) -> void {
        if (b == a + 1 || settled(from, to)) {
            round(to);
            return;
        }
        const std::size_t middle = a + (b - a) / 2;
        const Sample between = sum(chunk[middle]);
        self(self, a, from, middle, between);
        self(self, middle, between, b, to);
    };

    const float end = static_cast<float>(n);
    const float increment = toSingle(step);
    Sample last = sum(0.0f); // n > 0, so the first round runs
    round(last);
    chunk[0] = 0.0f;
    count = 1;
    const auto flush = [&] {
        if (count < 2)
            return;
        const Sample to = sum(chunk[count - 1]);
        stretch(stretch, 0, last, count - 1, to);
        last = to;
        chunk[0] = to.t;
        count = 1;
    };
    for (float t = 0.0f + increment; t <= end; t = t + increment) {
        chunk[count++] = t;
        if (count == kChunk)
            flush();
    }
    flush();
}

// The curve exactly as the runtime would draw it, one dot and one line a round.
void drawCurveEveryRound(float p, float del, std::int16_t n, double step, DrawingSurface &surface,
                         FormRuntime &runtime)
{
    sample(n, step, [&](float t) {
        surface.setDrawWidth(5);
        surface.pset(surface.currentX(), surface.currentY());
        surface.setDrawWidth(1);
        surface.line(t, s(p, del, t, runtime));
    });
}

// One primitive of the curve: a dot at (x, y), or a line from (x, y) to (toX, toY).
struct CurveStep
{
    bool dot;
    float x, y, toX, toY;
};

void paint(DrawingSurface &surface, const CurveStep &step)
{
    if (step.dot) {
        surface.setDrawWidth(5);
        surface.pset(step.x, step.y);
    } else {
        surface.setDrawWidth(1);
        surface.setCurrentX(step.x);
        surface.setCurrentY(step.y);
        surface.line(step.toX, step.toY);
    }
}

// The curve's rounds turned into the dots and lines that paint something new on the grid, so that
// a tiny step, which visits the same pixel for thousands of rounds, costs in pixels, not rounds.
// The grid's promise makes a repeated primitive invisible, and all curve primitives share the
// foreground colour. For the increasing s of every admitted input the path moves monotonically
// over the pixels, so a repeat follows its first drawing at once and remembering the last dot and
// the last line finds every one. Should the path ever step back, the repeat is drawn again: more
// work, the same picture.
class CurveOnGrid
{
public:
    CurveOnGrid(const PixelGrid &grid, float x, float y)
        : m_grid(grid)
        , m_x(x)
        , m_y(y)
        , m_here(grid.pixelOf(x, y))
    {
    }

    // The round that draws a dot at the current position and a line on to (t, yt).
    template<typename Emit> void round(float t, float yt, Emit &&emit)
    {
        if (m_settled && m_grid.onPixel(t, yt, m_here)) {
            m_x = t;
            m_y = yt;
            return;
        }
        const DevicePixel next = m_grid.pixelOf(t, yt);
        if (m_here != m_lastDot) {
            emit(CurveStep{true, m_x, m_y, m_x, m_y});
            m_lastDot = m_here;
        }
        if (m_here != m_lastLineFrom || next != m_lastLineTo) {
            emit(CurveStep{false, m_x, m_y, t, yt});
            m_lastLineFrom = m_here;
            m_lastLineTo = next;
        }
        m_settled = next == m_here;
        m_x = t;
        m_y = yt;
        m_here = next;
    }

    // Leaves the surface as the round-by-round drawing would.
    void finish(DrawingSurface &surface) const
    {
        surface.setDrawWidth(1);
        surface.setCurrentX(m_x);
        surface.setCurrentY(m_y);
    }

private:
    static constexpr std::int32_t kNone = std::numeric_limits<std::int32_t>::min(); // not from pixelOf()

    PixelGrid m_grid;
    float m_x;
    float m_y;
    DevicePixel m_here;
    DevicePixel m_lastDot{kNone, kNone};
    DevicePixel m_lastLineFrom{kNone, kNone};
    DevicePixel m_lastLineTo{kNone, kNone};
    bool m_settled = false; // the dot at m_here and the line from m_here to m_here are drawn
};

// How many curve steps the scan notes at most on a grid whose scale spans the given width and
// height: a path that moves monotonically over the pixels crosses at most columns + rows of them,
// with at most a dot and two lines each. The record is made that big at once, so its size depends
// on the picture, not the rounds; a path that needs more is drawn by the curve's own loop.
std::size_t recordLimit(const PixelGrid &grid, float width, float height)
{
    constexpr double most = 1 << 16;
    const double columns = std::abs(static_cast<double>(width) * grid.pixelsPerUnitX) + 1.0;
    const double rows = std::abs(static_cast<double>(height) * grid.pixelsPerUnitY) + 1.0;
    return static_cast<std::size_t>(std::min(most, 3.0 * (columns + rows) + 8.0)); // NaN gives most
}

} // namespace

GraphInputProblem checkGraphInputs(float p, float /*del*/, std::int16_t n, double step)
{
    // A field text has no sign, so the term is never negative; a negative one is refused with 0.
    if (n <= 0)
        return GraphInputProblem::TermTooSmall;
    if (p == 0.0f)
        return GraphInputProblem::AmountTooSmall;
    // Also refuses a step that is 0, negative or not a number.
    if (!(toSingle(step) > smallestFailingStep(n)))
        return GraphInputProblem::StepTooSmall;
    return GraphInputProblem::None;
}

float drawGrowthGraph(float p, float del, std::int16_t n, double step, DrawingSurface &surface,
                      FormRuntime &runtime)
{
    if (checkGraphInputs(p, del, n, step) != GraphInputProblem::None)
        throw std::invalid_argument("drawGrowthGraph: inputs refused by checkGraphInputs()");

    // The value at the full term first: the largest one, so an overflow shows before any drawing.
    const float term = static_cast<float>(n);
    const float full = s(p, del, term, runtime);
    float ymin = full;
    float ymax = full;
    float xmin = 0.0f;

    // s is a pure function and both loops visit the same t, so the scan can already find the
    // curve's new dots and lines on the grid of the scale it expects, (0, s(n)) to (n, 0), and
    // spare the curve its own loop. That holds while the maximum stays s(n), as it does for the
    // increasing s of every admitted input, and while the record stays small; else the curve runs
    // its own loop. Rounds that change neither the extremes nor (while recording) the curve's
    // pixels are left out, as proved at the top of this file.
    const std::optional<PixelGrid> expectedGrid = surface.pixelGridFor(0.0f, full, term, 0.0f);
    std::optional<CurveOnGrid> scanned;
    std::vector<CurveStep> recorded;
    const std::size_t limit = expectedGrid ? recordLimit(*expectedGrid, term, full) : 0;
    recorded.reserve(limit);
    bool recording = expectedGrid.has_value();
    const bool rises = sumRises(p, del);
    const auto sum = [&](float t) { return sampleAt(p, del, t, runtime); };
    const auto settled = [&](const Sample &from, const Sample &to) {
        if (!rises)
            return false;
        const float low = lowest(from.product);
        const float high = highest(to.product);
        if (!(high <= ymax && low >= ymin))
            return false;
        return !recording || expectedGrid->pixelOf(from.t, low) == expectedGrid->pixelOf(to.t, high);
    };
    sampleSkipping(n, step, sum, settled, [&](const Sample &round) {
        const float t = round.t;
        const float y = round.y;
        if (ymin > y) {
            ymin = y;
            xmin = t;
        }
        if (ymax < y) {
            ymax = y;
            recording = false; // on the wrong grid
            recorded = {};
        }
        if (!recording)
            return;
        if (!scanned) // the curve starts at (0, s(0)), the first round's point
            scanned.emplace(*expectedGrid, t, y);
        scanned->round(t, y, [&](const CurveStep &curveStep) {
            if (recorded.size() < limit) {
                recorded.push_back(curveStep);
            } else {
                recording = false;
                recorded = {};
            }
        });
    });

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

    // The curve. Its first line has zero length and the dot at t = 0 is set twice; the last point
    // is reached by a line and gets no dot.
    surface.setDrawWidth(1);
    surface.setCurrentX(0.0f);
    surface.setCurrentY(s(p, del, 0.0f, runtime));
    if (recording && scanned) { // the maximum never moved off s(n)
        for (const CurveStep &curveStep : recorded)
            paint(surface, curveStep);
        scanned->finish(surface);
    } else if (const std::optional<PixelGrid> grid = surface.pixelGridFor(0.0f, ymax, term, 0.0f)) {
        // The scan has met every sum already, so none of these can fail; a bound beyond the Single
        // range lands far off the current pixel and settles nothing.
        CurveOnGrid curve(*grid, surface.currentX(), surface.currentY());
        sampleSkipping(
            n, step, sum,
            [&](const Sample &from, const Sample &to) {
                return rises
                    && grid->pixelOf(from.t, lowest(from.product))
                    == grid->pixelOf(to.t, highest(to.product));
            },
            [&](const Sample &round) {
                curve.round(round.t, round.y, [&](const CurveStep &curveStep) { paint(surface, curveStep); });
            });
        curve.finish(surface);
    } else {
        drawCurveEveryRound(p, del, n, step, surface, runtime);
    }
    return ymax;
}

} // namespace praxel
