// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/numbertext.h"
#include "tests/support/model/creference.h"

#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <random>

namespace praxel {
namespace {

// Checks the text numberText gives for a Single in two ways. A table fixes the exact text at the
// edges of the fixed and exponent forms, and a seeded run compares random finite values with a
// reference formatter.
struct TextCase
{
    const char *name;
    float value;
    const char *text;
};

class TextTest : public testing::TestWithParam<TextCase>
{
};

TEST_P(TextTest, WritesSevenSignificantDigitsWithAPoint)
{
    EXPECT_EQ(numberText(GetParam().value), GetParam().text);
}

// The form depends on the exponent after rounding to seven digits: 999999.96875 becomes 1000000,
// exponent 6, and stays fixed, while 1e7 has exponent 7 and switches.
INSTANTIATE_TEST_SUITE_P(
    NumberText, TextTest,
    testing::Values(
        TextCase{"fixed", 2718.282f, "2718.282"}, TextCase{"half", 0.5f, "0.5"},
        TextCase{"tenth", 0.1f, "0.1"}, TextCase{"whole", 1000.0f, "1000"}, TextCase{"zero", 0.0f, "0"},
        TextCase{"negative_zero", -0.0f, "-0"}, TextCase{"seven_digits", 9999999.0f, "9999999"},
        TextCase{"ten_million", 1e7f, "1E+07"}, TextCase{"rounded_exponent", 12345678.0f, "1.234568E+07"},
        TextCase{"large", 5.540622e37f, "5.540622E+37"},
        TextCase{"largest", std::numeric_limits<float>::max(), "3.402823E+38"},
        // The Single nearest to 0.0001 lies below it: only the rounding to seven digits makes it fixed.
        TextCase{"rounds_up_into_fixed_form", 0.0001f, "0.0001"},
        TextCase{"first_exponent_below", 0.00001f, "1E-05"}, TextCase{"subnormal", 0x1p-149f, "1.401298E-45"},
        TextCase{"rounds_up_to_seven_digits", 999999.96875f, "1000000"}, TextCase{"negative", -2.5f, "-2.5"},
        TextCase{"infinite", std::numeric_limits<float>::infinity(), "INF"}),
    [](const testing::TestParamInfo<TextCase> &info) { return std::string(info.param.name); });

TEST(NumberText, MatchesPrintfOnRandomSingles)
{
    std::mt19937 random(42);
    for (int round = 0; round < 200'000; ++round) {
        // Random bits, not a uniform range of values, spread the samples over all exponents, both
        // signs and the subnormals.
        float value = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        // Patterns with all exponent bits set are infinities or NaNs, about 1 in 256.
        if (!std::isfinite(value))
            continue;
        // The bit pattern in the message identifies the failing Single exactly.
        ASSERT_EQ(numberText(value), test::referencePrintG7(value)) << std::bit_cast<std::uint32_t>(value);
    }
}

} // namespace
} // namespace praxel
