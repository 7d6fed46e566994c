// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/growthgraph.h"

#include "model/accrual.h"
#include "model/drawingsurface.h"
#include "model/entry.h"

#include <cmath>
#include <limits>
#include <stdexcept>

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

namespace praxel {

namespace {

constexpr Rgb kAxisColour{0, 255, 0};

// d = 2^(E-24) for the term's binade: a step must exceed it for the loop to end.
float smallestFailingStep(std::int16_t n)
{
    return std::ldexp(1.0f, std::ilogb(static_cast<float>(n)) - 24);
}

// One sampling loop: the end and the step are fixed as Singles once, at its start.
template <typename Round>
void sample(std::int16_t n, double step, Round &&round)
{
    const float end = static_cast<float>(n);
    const float increment = toSingle(step);
    for (float t = 0.0f; t <= end; t = t + increment)
        round(t);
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

// The same picture with each distinct dot and line drawn once. A tiny step visits the same pixel
// for thousands of rounds, and drawing all of them would cost in rounds instead of pixels. The
// grid's promise makes a repeated primitive invisible; all curve primitives share the foreground
// colour. For the increasing s of every admitted input the path moves monotonically over the
// pixels, so a repeat follows its first drawing at once and remembering the last dot and the last
// line finds every one. Should the path ever step back, the repeat is drawn again: more work, the
// same picture.
void drawCurveOnGrid(float p, float del, std::int16_t n, double step, DrawingSurface &surface,
                     FormRuntime &runtime, const PixelGrid &grid)
{
    constexpr std::int32_t none = std::numeric_limits<std::int32_t>::min(); // pixelOf() never gives it
    float x = surface.currentX();
    float y = surface.currentY();
    DevicePixel here = grid.pixelOf(x, y);
    DevicePixel lastDot{none, none};
    DevicePixel lastLineFrom{none, none};
    DevicePixel lastLineTo{none, none};
    bool settled = false; // the dot at here and the line from here to here are drawn
    sample(n, step, [&](float t) {
        const float yt = s(p, del, t, runtime);
        if (settled && grid.onPixel(t, yt, here)) {
            x = t;
            y = yt;
            return;
        }
        const DevicePixel next = grid.pixelOf(t, yt);
        if (here != lastDot) {
            surface.setDrawWidth(5);
            surface.pset(x, y);
            lastDot = here;
        }
        if (here != lastLineFrom || next != lastLineTo) {
            surface.setDrawWidth(1);
            surface.setCurrentX(x);
            surface.setCurrentY(y);
            surface.line(t, yt);
            lastLineFrom = here;
            lastLineTo = next;
        }
        settled = next == here;
        x = t;
        y = yt;
        here = next;
    });
    // Leave the surface as the round-by-round drawing would.
    surface.setDrawWidth(1);
    surface.setCurrentX(x);
    surface.setCurrentY(y);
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
    float ymin = s(p, del, term, runtime);
    float ymax = ymin;
    float xmin = 0.0f;
    sample(n, step, [&](float t) {
        const float y = s(p, del, t, runtime);
        if (ymin > y) {
            ymin = y;
            xmin = t;
        }
        if (ymax < y)
            ymax = y;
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
    if (const std::optional<PixelGrid> grid = surface.pixelGrid())
        drawCurveOnGrid(p, del, n, step, surface, runtime, *grid);
    else
        drawCurveEveryRound(p, del, n, step, surface, runtime);
    return ymax;
}

} // namespace praxel
