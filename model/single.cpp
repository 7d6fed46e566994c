// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/single.h"

#include <cmath>
#include <limits>

namespace praxel {

float toSingle(double value)
{
    // Halfway between the largest Single and 2^128: from there on, rounding to nearest gives
    // infinity. Below it the conversion is well defined.
    constexpr double overflowBorder = 0x1.ffffffp127;
    if (std::isnan(value))
        return std::numeric_limits<float>::quiet_NaN();
    if (std::fabs(value) >= overflowBorder)
        return value > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

} // namespace praxel
