// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/accrual.h"
#include "model/drawingsurface.h"
#include "model/formruntime.h"
#include "model/single.h"

#include <cstdint>

namespace praxel::test {

// The points (t, s(p, del, t)) of one sampling loop, handed to visit in order: t = 0, then t plus
// the step, rounded to a Single, for as long as t does not pass the term.
template<typename Visit>
void forEachRound(float p, float del, std::int16_t n, double step, FormRuntime &runtime, Visit &&visit)
{
    const float end = static_cast<float>(n);
    const float increment = toSingle(step);
    for (float t = 0.0f; t <= end; t += increment)
        visit(t, s(p, del, t, runtime));
}

// The growth graph drawn from what it shows, with every sum of every round: the reference that the
// model's drawing must match pixel for pixel, and the baseline it is measured against. It says
// where each thing is drawn rather than moving the current position as the drawing's steps do.
inline float drawGraphEveryRound(float p, float del, std::int16_t n, double step, DrawingSurface &surface,
                                 FormRuntime &runtime)
{
    // The extremes: from the value at the full term, each round's value that lies strictly below
    // or above them, and the t of the smallest (0 if none lies below the full term's).
    const float end = static_cast<float>(n);
    float lowest = s(p, del, end, runtime);
    float highest = lowest;
    float lowestAt = 0.0f;
    forEachRound(p, del, n, step, runtime, [&](float t, float y) {
        if (y < lowest) {
            lowest = y;
            lowestAt = t;
        }
        if (y > highest)
            highest = y;
    });

    // The picture runs from 0 to the term across and from 0 to the largest value up.
    surface.scale(0.0f, highest, end, 0.0f);

    // Two green axes, two pixels wide, a hundredth of each range in from the bottom and the left
    // edge, each across the whole picture.
    const double hundredth = 0.01;
    const auto bottom = static_cast<float>(static_cast<double>(highest) * hundredth);
    const auto left = static_cast<float>(static_cast<double>(end) * hundredth);
    surface.setDrawWidth(2);
    surface.line(0.0f, bottom, end, bottom, Rgb{0, 255, 0});
    surface.line(left, 0.0f, left, highest, Rgb{0, 255, 0});

    // The marker: an eight-pixel dot on the curve where the smallest value was found.
    surface.setDrawWidth(8);
    surface.pset(lowestAt, s(p, del, lowestAt, runtime));

    // The curve: each round puts a five-pixel dot on the point before it (the first round on
    // the point at t = 0, which stands before itself) and a one-pixel line from there to its own
    // point. So the last point is reached by a line and has no dot.
    float beforeT = 0.0f;
    float beforeY = s(p, del, 0.0f, runtime);
    forEachRound(p, del, n, step, runtime, [&](float t, float y) {
        surface.setDrawWidth(5);
        surface.pset(beforeT, beforeY); // the dot's point becomes the current position
        surface.setDrawWidth(1);
        surface.line(t, y);
        beforeT = t;
        beforeY = y;
    });
    return highest;
}

} // namespace praxel::test
