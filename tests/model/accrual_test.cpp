// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/accrual.h"
#include "model/entry.h"
#include "model/formruntime.h"
#include "model/numbertext.h"
#include "tests/support/model/recordingruntime.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfenv>
#include <cmath>
#include <limits>
#include <random>

namespace praxel {
namespace {

using test::RecordingRuntime;

// Tests the accrued sum p * exp(del * n) along the three ways to get it: s() returns a Single or
// reports an overflow to a RecordingRuntime and throws, accrue() gives an empty optional on
// failure, and toSingle(accrualProduct()) gives a value that is not finite. Two tables fix sums
// and failures at the borders of Single and double, and a long random run holds accrue() and the
// rounded product against a reference built on floating-point flags.
constexpr float kMaxSingle = std::numeric_limits<float>::max();
constexpr float kInfSingle = std::numeric_limits<float>::infinity();

// A sum that must succeed. The name becomes the last part of the test's name, so it has to be
// unique in its table and made of letters, digits and underscores.
struct SumCase
{
    const char *name;
    float p, del, n;
    float expected;
};

class SumTest : public testing::TestWithParam<SumCase>
{
};

TEST_P(SumTest, IsExactInSinglePrecision)
{
    RecordingRuntime runtime;
    const SumCase &c = GetParam();
    const float result = s(c.p, c.del, c.n, runtime);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(result), std::bit_cast<std::uint32_t>(c.expected))
        << "got " << numberText(result) << ", expected " << numberText(c.expected);
    EXPECT_TRUE(runtime.messages().empty());
    EXPECT_EQ(runtime.endRequests(), 0);
}

// In product_rounds_down_to_largest the growth adds about 2^128 * 2^-30 = 2^98 to the largest
// Single. Half a spacing there is 2^103, so the sum rounds back and stays finite.
INSTANTIATE_TEST_SUITE_P(
    Accrual, SumTest,
    testing::Values(
        // 1000 e^1, where 0.1 is the Single 0x1.99999ap-4 and so x = 1.0000000149...
        SumCase{"one_unit_of_growth", 1000.0f, 0.1f, 10.0f, 0x1.53c906p+11f},
        SumCase{"term_zero_gives_amount", 16777215.0f, 0.1f, 0.0f, 16777215.0f},
        SumCase{"largest_amount_term_zero", kMaxSingle, 5.0f, 0.0f, kMaxSingle},
        // In double the product lies just below 16777216 and rounds up to it; a Single exp would give 1.
        SumCase{"double_product_rounded_once", 16777215.0f, 0x1p-24f, 1.0f, 16777216.0f},
        // Just above the largest Single, but rounding to it: no overflow.
        SumCase{"product_rounds_down_to_largest", kMaxSingle, 0x1p-30f, 1.0f, kMaxSingle},
        // exp just inside the double range; the zero amount keeps the result finite.
        SumCase{"exp_just_inside_double_range", 0.0f, 709.78265f, 1.0f, 0.0f},
        SumCase{"exp_inside_tiny_amount", 0x1p-149f, 100.0f, 1.0f, 0x1.3494aap-5f}),
    [](const testing::TestParamInfo<SumCase> &info) { return std::string(info.param.name); });

TEST(Accrual, ExamplesInTextForm)
{
    RecordingRuntime runtime;
    EXPECT_EQ(numberText(s(1000.0f, 0.1f, 10.0f, runtime)), "2718.282");
    // x = 80.0000012 with the Single nearest to 0.1, so not quite 1000 e^80 = 5.540622E+37.
    EXPECT_EQ(numberText(s(1000.0f, 0.1f, 800.0f, runtime)), "5.540629E+37");
}

struct OverflowCase
{
    const char *name;
    float p, del, n;
};

class OverflowTest : public testing::TestWithParam<OverflowCase>
{
};

TEST_P(OverflowTest, ShowsTheMessageAndEndsTheProgram)
{
    RecordingRuntime runtime;
    const OverflowCase &c = GetParam();
    EXPECT_THROW(s(c.p, c.del, c.n, runtime), ProgramEnded);
    const RecordingRuntime::Message expected{"Ошибка при вычислении!", "Переполнение", MessageStyle::OkOnly};
    ASSERT_EQ(runtime.messages().size(), 1u);
    EXPECT_EQ(runtime.messages().front(), expected);
    // A failure, as the exit status tells it.
    EXPECT_EQ(runtime.ends(), std::vector{EndStatus::Failure});
    EXPECT_FALSE(accrue(c.p, c.del, c.n).has_value());
    EXPECT_FALSE(std::isfinite(toSingle(accrualProduct(c.p, c.del, c.n))));
}

// Zero times infinity is not a number, so exp_beyond_double_zero_amount fails despite its amount
// of 0. The rates 709.78265 in the table of sums and 709.78271 here lie on either side of the
// logarithm of the largest double, about 709.782713. In product_rounds_up_to_infinity the growth
// adds about 2^108, far above the half spacing of 2^103.
INSTANTIATE_TEST_SUITE_P(
    Accrual, OverflowTest,
    testing::Values(OverflowCase{"product_beyond_single", 1000.0f, 0.1f, 900.0f},
                    OverflowCase{"exp_beyond_double", 1000.0f, 1.0f, 710.0f},
                    OverflowCase{"exp_beyond_double_zero_amount", 0.0f, 1.0f, 710.0f},
                    OverflowCase{"exp_just_beyond_double", 0.0f, 709.78271f, 1.0f},
                    OverflowCase{"product_rounds_up_to_infinity", kMaxSingle, 0x1p-20f, 1.0f},
                    OverflowCase{"infinite_amount", kInfSingle, 0.1f, 0.0f},
                    OverflowCase{"infinite_rate", 1.0f, kInfSingle, 1.0f},
                    OverflowCase{"infinite_rate_times_zero", 1.0f, kInfSingle, 0.0f},
                    OverflowCase{"infinite_amount_and_rate", kInfSingle, kInfSingle, 0.0f}),
    [](const testing::TestParamInfo<OverflowCase> &info) { return std::string(info.param.name); });

// A reference that lets the floating-point unit find the failures through its exception flags.
std::optional<float> referenceAccrue(float p, float del, float n)
{
    // The flags are sticky: one raised by earlier arithmetic would otherwise count as a failure of
    // this sum.
    std::feclearexcept(FE_ALL_EXCEPT);
    // volatile keeps the operations at run time, between the clearing and the test of the flags;
    // folded or moved by the compiler, they might leave nothing to read.
    volatile double x = static_cast<double>(del) * static_cast<double>(n);
    volatile double e = std::exp(x);
    volatile float result = static_cast<float>(static_cast<double>(p) * e);
    // FE_INEXACT is left out because ordinary rounding raises it, and FE_UNDERFLOW because a tiny
    // sum is a valid result. An infinite argument can pass without raising a flag, so the
    // reference is meant for finite ones.
    if (std::fetestexcept(FE_OVERFLOW | FE_INVALID | FE_DIVBYZERO))
        return std::nullopt;
    return result;
}

TEST(Accrual, MatchesAFloatingPointFlagReferenceOnRandomInputs)
{
    std::mt19937_64 random(7);
    std::uniform_real_distribution<float> amount(0.0f, 1e9f);
    std::uniform_real_distribution<float> rate(0.0f, 2.0f);
    std::uniform_int_distribution<int> term(0, 32767);
    std::uniform_real_distribution<float> time(0.0f, 120.0f);
    int overflows = 0;
    for (int round = 0; round < 200'000; ++round) {
        const float p = amount(random);
        const float del = rate(random);
        // Odd rounds take whole terms up to 32767, whose exponents reach far past the border; even
        // rounds take times below 120, which bring in many finite sums.
        const float n = round % 2 ? static_cast<float>(term(random)) : time(random);
        const std::optional<float> expected = referenceAccrue(p, del, n);
        const std::optional<float> actual = accrue(p, del, n);
        ASSERT_EQ(actual.has_value(), expected.has_value()) << p << " " << del << " " << n;
        // The graph rounds the product itself and must get accrue()'s value, or no finite one.
        const float rounded = toSingle(accrualProduct(p, del, n));
        ASSERT_EQ(std::isfinite(rounded), actual.has_value()) << p << " " << del << " " << n;
        if (actual)
            ASSERT_EQ(std::bit_cast<std::uint32_t>(rounded), std::bit_cast<std::uint32_t>(*actual));
        if (expected) {
            ASSERT_EQ(std::bit_cast<std::uint32_t>(*actual), std::bit_cast<std::uint32_t>(*expected))
                << p << " " << del << " " << n;
        } else {
            ++overflows;
        }
    }
    // Both sides of the border must have been visited.
    EXPECT_GT(overflows, 1000);
    // With the line before, this demands more than 1,000 failures and more than 1,000 finite sums
    // among the 200,000 rounds.
    EXPECT_LT(overflows, 199'000);
}

} // namespace
} // namespace praxel
