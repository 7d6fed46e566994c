// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/pixelgrid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <random>

namespace praxel {
namespace {

// The corners of a scale land on the centres of the corner pixels, whichever way an axis runs,
// and a value halfway between two pixels goes to the later one.
TEST(PixelGrid, ScaleCornersAreCornerPixels)
{
    const PixelGrid grid = PixelGrid::ofScale(0.0f, 2718.282f, 10.0f, 0.0f, 425, 393);
    EXPECT_EQ(grid.pixelOf(0.0f, 2718.282f), (DevicePixel{0, 0}));
    EXPECT_EQ(grid.pixelOf(10.0f, 0.0f), (DevicePixel{424, 392}));
    EXPECT_EQ(grid.pixelOf(0.0f, 0.0f), (DevicePixel{0, 392}));
    EXPECT_EQ(grid.pixelOf(10.0f, 2718.282f), (DevicePixel{424, 0}));
    const PixelGrid unit = PixelGrid::ofScale(0.0f, 0.0f, 2.0f, 2.0f, 5, 5); // two pixels a unit
    EXPECT_EQ(unit.pixelOf(0.25f, 0.75f), (DevicePixel{1, 2}));
    EXPECT_EQ(unit.deviceX(0.25f), 0.5);
    EXPECT_EQ(unit.deviceY(0.75f), 1.5);
}

TEST(PixelGrid, FarPointsAreHeldFarOff)
{
    EXPECT_EQ(PixelGrid::nearest(-0.5), 0);
    EXPECT_EQ(PixelGrid::nearest(-0.500001), -1);
    EXPECT_EQ(PixelGrid::nearest(1e300), PixelGrid::kFar);
    EXPECT_EQ(PixelGrid::nearest(-1e300), -PixelGrid::kFar);
    EXPECT_EQ(PixelGrid::nearest(std::numeric_limits<double>::quiet_NaN()), -PixelGrid::kFar);
}

// onPixel() is the cheap form of pixelOf() == at and must agree with it everywhere, also on the
// halves between pixels and for points far off the grid.
TEST(PixelGrid, OnPixelAgreesWithPixelOf)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> unit(-3.0, 3.0);
    std::uniform_int_distribution<int> cell(-3, 3);
    const float specials[] = {0.0f,
                              0.5f,
                              -0.5f,
                              1e30f,
                              -1e30f,
                              std::numeric_limits<float>::infinity(),
                              std::numeric_limits<float>::quiet_NaN()};
    for (int i = 0; i < 2000; ++i) {
        const PixelGrid grid{unit(random), std::exp2(unit(random) * 4), unit(random),
                             -std::exp2(unit(random) * 4)};
        float x = static_cast<float>(unit(random) * 20);
        float y = static_cast<float>(unit(random) * 20);
        if (i % 7 == 0)
            x = specials[i % std::size(specials)];
        if (i % 11 == 0) // exactly between two pixels
            y = static_cast<float>(grid.originY + (std::floor(unit(random) * 5) + 0.5) / grid.pixelsPerUnitY);
        const DevicePixel at = grid.pixelOf(x, y);
        const DevicePixel other{at.x + cell(random), at.y + cell(random)};
        EXPECT_EQ(grid.onPixel(x, y, other), other == at) << x << ", " << y;
        constexpr std::int32_t far = PixelGrid::kFar;
        if (at.x > -far && at.x < far - 1 && at.y > -far && at.y < far - 1)
            EXPECT_TRUE(grid.onPixel(x, y, at)) << x << ", " << y;
    }
}

} // namespace
} // namespace praxel
