// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace praxel::fuzz {

// The device pixels of the form's picture box, 6375 x 5895 twips or 425 x 393 pixels, at one of the
// device pixel ratios a screen commonly has.
inline void pickFormPicture(FuzzedDataProvider &input, std::int32_t &columns, std::int32_t &rows)
{
    constexpr std::array<double, 4> kRatios{1.0, 1.25, 1.5, 2.0};
    const double ratio = kRatios[input.ConsumeIntegralInRange<std::size_t>(0, kRatios.size() - 1)];
    columns = static_cast<std::int32_t>(std::lround(425.0 * ratio));
    rows = static_cast<std::int32_t>(std::lround(393.0 * ratio));
}

} // namespace praxel::fuzz
