// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/accrual.h"
#include "model/formruntime.h"
#include "model/growthgraph.h"
#include "model/numbertext.h"
#include "tests/support/perroundgraph.h"
#include "tests/support/recordingruntime.h"
#include "tests/support/recordingsurface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <set>
#include <stdexcept>
#include <tuple>
#include <vector>

namespace praxel {
namespace {

using test::RecordingRuntime;
using test::RecordingSurface;
using Kind = RecordingSurface::Kind;
using Op = RecordingSurface::Op;

constexpr Rgb kGreen{0, 255, 0};

std::uint32_t bits(float value)
{
    return std::bit_cast<std::uint32_t>(value);
}

float value(float p, float del, float t)
{
    return accrue(p, del, t).value();
}

// The operations the graph must make, written out from its steps for the given visited t.
std::vector<Op> expectedOps(float p, float del, float n, const std::vector<float> &visited)
{
    const float ymax = value(p, del, n);
    const float ya = static_cast<float>(static_cast<double>(ymax) * 0.01);
    const float xa = static_cast<float>(static_cast<double>(n) * 0.01);
    std::vector<Op> ops{
        {Kind::Scale, 0.0f, ymax, n, 0.0f},
        {.kind = Kind::DrawWidth, .width = 2},
        {Kind::Line, 0.0f, ya, n, ya, 0, kGreen},
        {Kind::Line, xa, 0.0f, xa, ymax, 0, kGreen},
        {.kind = Kind::DrawWidth, .width = 1},
        {Kind::CurrentX, 0.0f},
        {Kind::CurrentY, p},
        {.kind = Kind::DrawWidth, .width = 8},
        {Kind::PSet, 0.0f, p},
        {.kind = Kind::DrawWidth, .width = 1},
        {Kind::CurrentX, 0.0f},
        {Kind::CurrentY, p},
    };
    float x = 0.0f;
    float y = p;
    for (const float t : visited) {
        ops.push_back({.kind = Kind::DrawWidth, .width = 5});
        ops.push_back({Kind::PSet, x, y});
        ops.push_back({.kind = Kind::DrawWidth, .width = 1});
        ops.push_back({Kind::LineTo, x, y, t, value(p, del, t)});
        x = t;
        y = value(p, del, t);
    }
    return ops;
}

struct SmallCase
{
    const char *name;
    std::int16_t n;
    double step;
    std::vector<float> visited;
};

class SmallGraphTest : public testing::TestWithParam<SmallCase>
{
};

TEST_P(SmallGraphTest, MakesExactlyTheDescribedCalls)
{
    const SmallCase &c = GetParam();
    const float p = 1000.0f;
    const float del = 0.1f;
    RecordingSurface surface;
    RecordingRuntime runtime;
    const float ymax = drawGrowthGraph(p, del, c.n, c.step, surface, runtime);

    const std::vector<Op> expected = expectedOps(p, del, static_cast<float>(c.n), c.visited);
    ASSERT_EQ(surface.ops().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(surface.ops()[i], expected[i]) << "call " << i;
    // The maximum is the value at the full term, even where the curve stops short of it.
    EXPECT_EQ(bits(ymax), bits(value(p, del, static_cast<float>(c.n))));
    EXPECT_TRUE(runtime.messages().empty());
}

INSTANTIATE_TEST_SUITE_P(
    GrowthGraph, SmallGraphTest,
    testing::Values(SmallCase{"term5_step1_dots_to_4_line_to_5", 5, 1.0, {0, 1, 2, 3, 4, 5}},
                    // Single sums of 0.1 pass 1 after 0.9000001: ten rounds.
                    SmallCase{"term1_step_tenth_stops_short",
                              1,
                              0.1,
                              {0.0f, 0x1.99999ap-4f, 0x1.99999ap-3f, 0x1.333334p-2f, 0x1.99999ap-2f, 0x1p-1f,
                               0x1.333334p-1f, 0x1.666668p-1f, 0x1.99999cp-1f, 0x1.ccccd0p-1f}},
                    SmallCase{"term10_step_half_ends_at_10", 10, 0.5, {0, 0.5f, 1, 1.5f, 2, 2.5f, 3, 3.5f,
                                                                       4, 4.5f, 5, 5.5f, 6, 6.5f, 7, 7.5f,
                                                                       8, 8.5f, 9, 9.5f, 10}},
                    SmallCase{"step_beyond_term_one_round", 5, 10.0, {0}}),
    [](const testing::TestParamInfo<SmallCase> &info) { return std::string(info.param.name); });

TEST(GrowthGraph, TenthStepCurveEndsNearPointNine)
{
    EXPECT_EQ(toText(0x1.ccccd0p-1f), "0.9000001");
    EXPECT_GT(0x1.ccccd0p-1f + 0.1f, 1.0f);
}

TEST(GrowthGraph, DenseEveryRoundDrawingMatchesTheReference)
{
    // A surface without a grid sees every call, so the model must make the reference's calls.
    RecordingSurface model;
    RecordingSurface reference;
    RecordingRuntime runtime;
    const float ymax = drawGrowthGraph(2.5f, 1.7f, 3, 0.0007, model, runtime);
    const float expected = test::drawGraphEveryRound(2.5f, 1.7f, 3, 0.0007, reference, runtime);
    EXPECT_EQ(bits(ymax), bits(expected));
    EXPECT_EQ(model.ops(), reference.ops());
}

TEST(GrowthGraph, OverflowAtTheFullTermEndsBeforeAnyDrawing)
{
    RecordingSurface surface;
    RecordingRuntime runtime;
    EXPECT_THROW(drawGrowthGraph(1000.0f, 0.1f, 900, 1.0, surface, runtime), ProgramEnded);
    EXPECT_TRUE(surface.ops().empty());
    ASSERT_EQ(runtime.messages().size(), 1u);
    EXPECT_EQ(runtime.messages()[0].title, "Переполнение");
    EXPECT_EQ(runtime.endRequests(), 1);
}

TEST(GrowthGraph, RefusedInputsDrawNothing)
{
    RecordingSurface surface;
    RecordingRuntime runtime;
    EXPECT_THROW(drawGrowthGraph(1000.0f, 0.1f, 0, 1.0, surface, runtime), std::invalid_argument);
    EXPECT_THROW(drawGrowthGraph(1000.0f, 0.1f, 5, 1e-50, surface, runtime), std::invalid_argument);
    EXPECT_TRUE(surface.ops().empty());
}

// The fast drawing on a coarse grid: the same distinct primitives as every round, far fewer calls.
struct Primitive
{
    Kind kind;
    int width;
    DevicePixel from, to;
    auto key() const { return std::tuple(kind, width, from.x, from.y, to.x, to.y); }
    bool operator<(const Primitive &other) const { return key() < other.key(); }
    bool operator==(const Primitive &other) const { return key() == other.key(); }
};

std::set<Primitive> curvePrimitives(const std::vector<Op> &ops, std::size_t first, const PixelGrid &grid)
{
    std::set<Primitive> result;
    int width = 1;
    for (std::size_t i = first; i < ops.size(); ++i) {
        const Op &op = ops[i];
        if (op.kind == Kind::DrawWidth)
            width = op.width;
        else if (op.kind == Kind::PSet)
            result.insert({op.kind, width, grid.pixelOf(op.a, op.b), grid.pixelOf(op.a, op.b)});
        else if (op.kind == Kind::LineTo)
            result.insert({op.kind, width, grid.pixelOf(op.a, op.b), grid.pixelOf(op.c, op.d)});
    }
    return result;
}

struct DenseCase
{
    const char *name;
    float p, del;
    std::int16_t n;
    double step;
    double columns = 60, rows = 40; // the grid's size in pixels
};

class GridDrawingTest : public testing::TestWithParam<DenseCase>
{
};

TEST_P(GridDrawingTest, DrawsEachDistinctPrimitiveOnce)
{
    const DenseCase &c = GetParam();
    RecordingRuntime runtime;
    const float ymax = value(c.p, c.del, static_cast<float>(c.n));
    // (0, ymax) and (n, 0) on the corner pixels, as a picture box maps them.
    const PixelGrid grid{0.0, (c.columns - 1) / c.n, static_cast<double>(ymax),
                         -(c.rows - 1) / static_cast<double>(ymax)};
    RecordingSurface fast(grid);
    RecordingSurface every;
    EXPECT_EQ(bits(drawGrowthGraph(c.p, c.del, c.n, c.step, fast, runtime)),
              bits(test::drawGraphEveryRound(c.p, c.del, c.n, c.step, every, runtime)));

    constexpr std::size_t curveStart = 12; // scale, axes and marker come first, call for call
    ASSERT_GT(fast.ops().size(), curveStart);
    EXPECT_TRUE(std::equal(every.ops().begin(), every.ops().begin() + curveStart, fast.ops().begin()));
    const std::set<Primitive> drawn = curvePrimitives(fast.ops(), curveStart, grid);
    EXPECT_EQ(drawn.size(), curvePrimitives(every.ops(), curveStart, grid).size());
    EXPECT_TRUE(drawn == curvePrimitives(every.ops(), curveStart, grid));
    // Each primitive once: no repeats in the calls themselves.
    const std::size_t primitiveCalls = static_cast<std::size_t>(
        std::count_if(fast.ops().begin() + curveStart, fast.ops().end(),
                      [](const Op &op) { return op.kind == Kind::PSet || op.kind == Kind::LineTo; }));
    EXPECT_EQ(primitiveCalls, drawn.size());
    // It ends where the round-by-round drawing ends.
    EXPECT_EQ(bits(fast.currentX()), bits(every.currentX()));
    EXPECT_EQ(bits(fast.currentY()), bits(every.currentY()));
    EXPECT_EQ(fast.drawWidth(), every.drawWidth());
}

INSTANTIATE_TEST_SUITE_P(GrowthGraph, GridDrawingTest,
                         testing::Values(DenseCase{"steep_20k_rounds", 1.0f, 1.0f, 2, 1e-4},
                                         DenseCase{"flat_rate_zero", 7.0f, 0.0f, 30, 1e-3},
                                         DenseCase{"long_term_sparse", 1000.0f, 0.001f, 32767, 0.7},
                                         DenseCase{"term1_300k_rounds", 3.0f, 4.0f, 1, 3.3e-6},
                                         // The curve's own loop: the maximum is not at the full term,
                                         DenseCase{"falling_sum_moves_maximum", 5.0f, -0.5f, 4, 1e-4},
                                         // or a new pixel every round, too many to note in the scan.
                                         DenseCase{"fine_grid", 1.0f, 1.0f, 1, 1e-5, 4e6, 4e6}),
                         [](const testing::TestParamInfo<DenseCase> &info) {
                             return std::string(info.param.name);
                         });

// onPixel() is the cheap form of pixelOf() == at and must agree with it everywhere, also on the
// halves between pixels and for points far off the grid.
TEST(GrowthGraph, OnPixelAgreesWithPixelOf)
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

// The loop itself, run to its end or until t stops changing: what checkGraphInputs() must foresee.
std::optional<std::int64_t> roundsOfLoop(std::int16_t n, float step)
{
    const float end = static_cast<float>(n);
    std::int64_t rounds = 0;
    for (float t = 0.0f; t <= end;) {
        ++rounds;
        const float next = t + step;
        if (next == t)
            return std::nullopt;
        t = next;
    }
    return rounds;
}

void expectCheckMatchesLoop(std::int16_t n, double step)
{
    const std::optional<std::int64_t> rounds = roundsOfLoop(n, static_cast<float>(step));
    const GraphInputProblem problem = checkGraphInputs(1.0f, 0.1f, n, step);
    EXPECT_EQ(problem == GraphInputProblem::StepTooSmall, !rounds)
        << "term " << n << ", step " << std::hexfloat << step << " (Single " << static_cast<float>(step)
        << ")";
    if (rounds)
        EXPECT_LE(*rounds, kMostSamplingRounds) << "term " << n << ", step " << std::hexfloat << step;
}

struct InputCase
{
    const char *name;
    float p;
    std::int16_t n;
    double step;
    GraphInputProblem expected;
};

class InputCheckTest : public testing::TestWithParam<InputCase>
{
};

TEST_P(InputCheckTest, FindsTheProblem)
{
    const InputCase &c = GetParam();
    EXPECT_EQ(checkGraphInputs(c.p, 0.1f, c.n, c.step), c.expected);
    if (c.n > 0 && c.p != 0.0f)
        expectCheckMatchesLoop(c.n, c.step);
}

using enum GraphInputProblem;
INSTANTIATE_TEST_SUITE_P(
    GrowthGraph, InputCheckTest,
    testing::Values(InputCase{"term_0", 1000.0f, 0, 1.0, TermTooSmall},
                    InputCase{"term_before_amount", 0.0f, 0, 0.0, TermTooSmall},
                    InputCase{"amount_0", 0.0f, 5, 1.0, AmountTooSmall},
                    InputCase{"amount_below_single", static_cast<float>(1e-46), 5, 1.0, AmountTooSmall},
                    InputCase{"amount_smallest_single", 0x1p-149f, 5, 1.0, None},
                    InputCase{"step_0", 1000.0f, 5, 0.0, StepTooSmall},
                    InputCase{"step_below_single", 1000.0f, 5, 1e-46, StepTooSmall},
                    InputCase{"term1_half_spacing", 1000.0f, 1, 0x1p-24, StepTooSmall},
                    InputCase{"term1_just_above", 1000.0f, 1, 0x1.000002p-24, None},
                    InputCase{"term32767_half_spacing", 1000.0f, 32767, 0x1p-10, StepTooSmall},
                    InputCase{"term32767_just_above", 1000.0f, 32767, 0x1.000002p-10, None},
                    // The double rounds to the Single 2^-10 (a tie, to even), or just above it.
                    InputCase{"step_rounds_down_to_half", 1000.0f, 32767, 0x1.000001p-10, StepTooSmall},
                    InputCase{"step_rounds_up", 1000.0f, 32767, 0x1.0000010000001p-10, None},
                    InputCase{"term16384_needs_more", 1000.0f, 16384, 0x1p-10, StepTooSmall},
                    InputCase{"term16383_enough", 1000.0f, 16383, 0x1p-10, None},
                    InputCase{"step_infinite_one_round", 1000.0f, 5, 1e300, None}),
    [](const testing::TestParamInfo<InputCase> &info) { return std::string(info.param.name); });

TEST(GrowthGraph, StepCheckAgreesWithTheLoopAtEveryBinade)
{
    for (int e = 0; e <= 14; ++e) {
        const float half = std::ldexp(1.0f, e - 24);
        for (const int n : {1 << e, (2 << e) - 1}) {
            if (n > 32767)
                continue;
            for (const float step : {std::nextafter(half, 0.0f), half, std::nextafter(half, 1.0f), 2 * half})
                expectCheckMatchesLoop(static_cast<std::int16_t>(n), static_cast<double>(step));
        }
    }
}

TEST(GrowthGraph, StepCheckAgreesWithTheLoopOnRandomInputs)
{
    std::mt19937 random(20261222);
    std::uniform_int_distribution<int> term(1, 32767);
    std::uniform_int_distribution<int> binade(0, 14);
    std::uniform_real_distribution<double> near(-1.5, 1.5);
    std::uniform_real_distribution<double> wide(-150.0, 20.0);
    std::uniform_int_distribution<int> nudge(-3, 3);
    for (int i = 0; i < 60; ++i) {
        // Terms of every size, steps near the border: a few Singles either side, or a little further.
        const int e = binade(random);
        const auto n = static_cast<std::int16_t>(std::min(32767, (1 << e) + term(random) % (1 << e)));
        float step = std::ldexp(1.0f, std::ilogb(static_cast<float>(n)) - 24);
        if (i % 2 == 0)
            step = static_cast<float>(static_cast<double>(step) * std::exp2(near(random)));
        for (int k = nudge(random); k != 0; k += k > 0 ? -1 : 1)
            step = std::nextafter(step, k > 0 ? 1.0f : 0.0f);
        expectCheckMatchesLoop(n, static_cast<double>(step));
    }
    for (int i = 0; i < 30; ++i)
        expectCheckMatchesLoop(static_cast<std::int16_t>(term(random)), std::exp2(wide(random)));
}

TEST(GrowthGraph, WorstCaseNumberOfRounds)
{
    EXPECT_EQ(roundsOfLoop(32767, 0x1.000002p-10f), kMostSamplingRounds);
    // Slightly larger steps and the largest term of the binade below give no more.
    EXPECT_LE(roundsOfLoop(32767, 0x1.000004p-10f).value(), kMostSamplingRounds);
    EXPECT_LE(roundsOfLoop(16383, 0x1.000002p-11f).value(), kMostSamplingRounds);
}

} // namespace
} // namespace praxel
