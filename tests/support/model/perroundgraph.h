// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/accrual.h"
#include "model/drawingsurface.h"
#include "model/formruntime.h"
#include "model/single.h"

#include <cstdint>

namespace praxel::test {

// The growth graph drawn the plain way, scan, scale, axes, marker and curve, each loop run round
// by round in Single arithmetic, with a dot and a line for every round of the curve: the
// reference that the model's drawing must match pixel for pixel, and the baseline it is measured
// against.
inline float drawGraphEveryRound(float p, float del, std::int16_t n, double step, DrawingSurface &surface,
                                 FormRuntime &runtime)
{
    const float end = static_cast<float>(n);
    float ymin = s(p, del, end, runtime);
    float ymax = ymin;
    float xmin = 0.0f;
    float increment = toSingle(step);
    for (float t = 0.0f; t <= end; t = t + increment) {
        const float y = s(p, del, t, runtime);
        if (ymin > y) {
            ymin = y;
            xmin = t;
        }
        if (ymax < y)
            ymax = y;
    }
    surface.scale(0.0f, ymax, end, 0.0f);
    surface.setDrawWidth(2);
    const Rgb green{0, 255, 0};
    surface.line(0.0f, static_cast<float>(static_cast<double>(ymax) * 0.01), end,
                 static_cast<float>(static_cast<double>(ymax) * 0.01), green);
    surface.line(static_cast<float>(static_cast<double>(end) * 0.01), 0.0f,
                 static_cast<float>(static_cast<double>(end) * 0.01), ymax, green);
    surface.setDrawWidth(1);
    surface.setCurrentX(xmin);
    surface.setCurrentY(s(p, del, xmin, runtime));
    surface.setDrawWidth(8);
    surface.pset(surface.currentX(), surface.currentY());
    surface.setDrawWidth(1);
    surface.setCurrentX(0.0f);
    surface.setCurrentY(s(p, del, 0.0f, runtime));
    increment = toSingle(step);
    for (float t = 0.0f; t <= end; t = t + increment) {
        surface.setDrawWidth(5);
        surface.pset(surface.currentX(), surface.currentY());
        surface.setDrawWidth(1);
        surface.line(t, s(p, del, t, runtime));
    }
    return ymax;
}

} // namespace praxel::test
