// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/samplingrounds.h"
#include "tests/support/model/runningloop.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <random>
#include <stdexcept>

namespace praxel {
namespace {

using test::roundsOfLoop;

std::uint32_t bits(float value)
{
    return std::bit_cast<std::uint32_t>(value);
}

struct LoopCase
{
    const char *name;
    std::int16_t n;
    float step;
};

std::ostream &operator<<(std::ostream &out, const LoopCase &c)
{
    return out << "term " << c.n << ", step " << std::hexfloat << c.step << std::defaultfloat;
}

// Runs the loop itself, t = 0 and then t + step rounded to a Single while t <= n, beside the closed
// form: the same count and every t bit for bit.
void expectTheLoopItself(const LoopCase &c)
{
    SCOPED_TRACE(testing::Message() << c);
    const SamplingRounds rounds(c.n, c.step);
    const float end = static_cast<float>(c.n);
    std::int64_t k = 0;
    for (float t = 0.0f; t <= end; t = t + c.step, ++k) {
        ASSERT_LT(k, rounds.count());
        ASSERT_EQ(bits(rounds.t(k)), bits(t)) << "round " << k << " of " << rounds.count();
    }
    EXPECT_EQ(rounds.count(), k);
    // The rounds fit in their 51 runs: one more would have thrown std::logic_error above.
    EXPECT_LE(rounds.count(), kMostSamplingRounds);
}

class ClosedFormTest : public testing::TestWithParam<LoopCase>
{
};

TEST_P(ClosedFormTest, IsTheRunningLoop)
{
    expectTheLoopItself(GetParam());
}

// The steps of the graph tests, ties in a binade (a step half a spacing past a whole number of
// spacings, from an even and an odd count), binade crossings that round up to a power of two,
// steps beyond the term, and the smallest step of a term's binade.
INSTANTIATE_TEST_SUITE_P(
    SamplingRounds, ClosedFormTest,
    testing::Values(LoopCase{"term5_step1", 5, 1.0f}, LoopCase{"term1_step_tenth", 1, 0.1f},
                    LoopCase{"term10_step_half", 10, 0.5f}, LoopCase{"step_beyond_term", 5, 10.0f},
                    LoopCase{"step_infinite", 5, std::numeric_limits<float>::infinity()},
                    LoopCase{"step_largest_single", 1, std::numeric_limits<float>::max()},
                    LoopCase{"step_equals_term", 7, 7.0f}, LoopCase{"dense_3", 3, 0.0007f},
                    LoopCase{"steep_20k_rounds", 2, 1e-4f}, LoopCase{"flat_30", 30, 1e-3f},
                    LoopCase{"long_term_sparse", 32767, 0.7f}, LoopCase{"term1_300k_rounds", 1, 3.3e-6f},
                    LoopCase{"long_term_100k_rounds", 32767, 0.3f}, LoopCase{"rate_zero_case", 20000, 0.01f},
                    // step = (q + 1/2) spacings of [1, 2) (or [16, 32)): every sum there ties, and
                    // the first t there has an odd count of spacings, so its round is irregular.
                    LoopCase{"tie_even_q_odd_entry", 2, 2017 * 0x1p-24f},
                    LoopCase{"tie_odd_q_odd_entry", 3, 2019 * 0x1p-24f},
                    LoopCase{"tie_even_q_term30", 30, 1005 * 0x1p-20f},
                    LoopCase{"tie_odd_q_term30", 30, 1015 * 0x1p-20f},
                    LoopCase{"tie_even_entry", 2, 2001 * 0x1p-24f},
                    // A sum just below a power of two that rounds up onto it.
                    LoopCase{"crossing_rounds_up", 8, 0x1.f298dcp-10f},
                    LoopCase{"crossing_rounds_up_term13", 13, 0x1.f556fep-10f}),
    [](const testing::TestParamInfo<LoopCase> &info) { return std::string(info.param.name); });

TEST(SamplingRounds, TheLargestLoop)
{
    // 0x1.000002p-10 is the smallest step with which the loop for the term 32767 ends.
    const LoopCase largest{"largest", 32767, 0x1.000002p-10f};
    EXPECT_EQ(SamplingRounds(largest.n, largest.step).count(), kMostSamplingRounds);
    expectTheLoopItself(largest);
    // Slightly larger steps and the largest term of the binade below give no more.
    EXPECT_LE(roundsOfLoop(32767, 0x1.000004p-10f).value(), kMostSamplingRounds);
    EXPECT_LE(roundsOfLoop(16383, 0x1.000002p-11f).value(), kMostSamplingRounds);
}

// At the smallest and the largest term of every binade, steps either side of half the spacing of
// the Singles there: the loop ends, within the bound, exactly when loopEnds() says so.
TEST(SamplingRounds, EndsExactlyTheLoopsThatEnd)
{
    const float infinity = std::numeric_limits<float>::infinity();
    for (int e = 0; e <= 14; ++e) {
        const float half = std::ldexp(1.0f, e - 24); // half the spacing of the Singles at 2^e
        for (const int n : {1 << e, (2 << e) - 1}) {
            if (n > 32767)
                continue;
            const auto term = static_cast<std::int16_t>(n);
            EXPECT_FALSE(SamplingRounds::loopEnds(term, half)) << n;
            EXPECT_THROW(SamplingRounds(term, half), std::invalid_argument) << n;
            EXPECT_TRUE(SamplingRounds::loopEnds(term, std::nextafter(half, infinity))) << n;
            for (const float step :
                 {std::nextafter(half, 0.0f), half, std::nextafter(half, 1.0f), 2 * half}) {
                const std::optional<std::int64_t> rounds = roundsOfLoop(term, step);
                EXPECT_EQ(SamplingRounds::loopEnds(term, step), rounds.has_value())
                    << "term " << n << ", step " << std::hexfloat << step;
                if (rounds)
                    EXPECT_LE(*rounds, kMostSamplingRounds)
                        << "term " << n << ", step " << std::hexfloat << step;
            }
        }
    }
    // Steps no field gives, and the term 0: refused rather than run.
    for (const float step : {0.0f, -1.0f, -infinity, std::numeric_limits<float>::quiet_NaN()})
        EXPECT_FALSE(SamplingRounds::loopEnds(5, step)) << step;
    EXPECT_FALSE(SamplingRounds::loopEnds(0, 1.0f));
    EXPECT_THROW(SamplingRounds(0, 1.0f), std::invalid_argument);
}

// Any term, steps from the smallest that ends the loop up to the term, and steps with few
// significant bits, which tie in some binade more often than not.
TEST(SamplingRounds, IsTheRunningLoopOnRandomInputs)
{
    std::mt19937 random(20261222);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::uniform_int_distribution<int> keptBits(1, 24);
    for (int i = 0; i < 300; ++i) {
        const auto n = static_cast<std::int16_t>(std::lround(std::exp2(unit(random) * 15.0)));
        if (n < 1)
            continue;
        // Up to 10^5 rounds: the step lies between n / 10^5 (or the smallest that ends the loop)
        // and n.
        const double smallest = std::max(static_cast<double>(n) / 1e5, std::ldexp(1.0, std::ilogb(n) - 24));
        float step = static_cast<float>(smallest * std::pow(static_cast<double>(n) / smallest, unit(random)));
        if (i % 2 == 0) { // keep only the leading bits of the step
            const int drop = 24 - keptBits(random);
            step = std::bit_cast<float>(bits(step) >> drop << drop);
        }
        if (!SamplingRounds::loopEnds(n, step))
            continue;
        expectTheLoopItself({"random", n, step});
    }
}

struct SumsCase
{
    const char *name;
    float p, del;
    std::int16_t n;
    float step;
    bool rises; // the sum does not fall as t rises
};

std::ostream &operator<<(std::ostream &out, const SumsCase &c)
{
    return out << std::hexfloat << "p " << c.p << ", del " << c.del << ", term " << c.n << ", step " << c.step
               << std::defaultfloat;
}

class SettledStretchTest : public testing::TestWithParam<SumsCase>
{
};

// The work of a walk, counted: with a settled() that vouches for every stretch it is asked about,
// a sum that does not fall has it asked once, for the whole loop, and only the first round and the
// last are handed on, two sums for any number of rounds. A falling sum has every round handed on.
TEST_P(SettledStretchTest, HandsOnOnlyWhatIsNotSettled)
{
    const SumsCase &c = GetParam();
    SCOPED_TRACE(testing::Message() << c);
    const SamplingRounds rounds(c.n, c.step);
    const RoundSums sums(rounds, c.p, c.del);
    std::int64_t asked = 0;
    std::int64_t handedOn = 0;
    float first = -1.0f;
    float last = -1.0f;
    const WalkEnd end = sums.walk(
        [&](const Stretch &) {
            ++asked;
            return true;
        },
        [&](float t, float) {
            if (handedOn++ == 0)
                first = t;
            last = t;
        });
    EXPECT_EQ(bits(first), bits(0.0f));
    EXPECT_EQ(bits(last), bits(rounds.t(rounds.count() - 1)));
    EXPECT_EQ(asked, c.rises ? 1 : 0);
    EXPECT_EQ(handedOn, c.rises ? 2 : rounds.count()) << "of " << rounds.count() << " rounds";
    EXPECT_EQ(end, WalkEnd::AllRounds);
}

INSTANTIATE_TEST_SUITE_P(
    RoundSums, SettledStretchTest,
    testing::Values(SumsCase{"rising", 1000.0f, 0.1f, 10, 1e-3f, true},
                    // The field's 0.000...01 with 46 zeros after the point is 0 as a Single.
                    SumsCase{"rate_zero_as_a_single", 1000.0f, static_cast<float>(1e-47), 10, 1e-3f, true},
                    SumsCase{"rate_zero", 3.0f, 0.0f, 20000, 0.01f, true},
                    SumsCase{"smallest_amount", 0x1p-149f, 0.3f, 200, 1e-2f, true},
                    SumsCase{"falling", 5.0f, -0.5f, 4, 1e-3f, false}),
    [](const testing::TestParamInfo<SumsCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace praxel
