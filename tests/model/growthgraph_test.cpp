// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/accrual.h"
#include "model/formruntime.h"
#include "model/growthgraph.h"
#include "model/numbertext.h"
#include "model/samplingrounds.h"
#include "tests/support/model/paintsurface.h"
#include "tests/support/model/perroundgraph.h"
#include "tests/support/model/recordingruntime.h"
#include "tests/support/model/recordingsurface.h"
#include "tests/support/model/runningloop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <random>
#include <set>
#include <stdexcept>
#include <tuple>
#include <utility>
#include <vector>

namespace praxel {
namespace {

using test::PaintSurface;
using test::RecordingRuntime;
using test::RecordingSurface;
using test::roundsOfLoop;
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

// What a recording draws, in order: its scales, dots and lines, each with the width it is drawn
// at; the calls that only set the width or the position are folded into them.
std::vector<Op> shapesOf(const std::vector<Op> &ops)
{
    std::vector<Op> shapes;
    int width = 1;
    for (Op op : ops) {
        if (op.kind == Kind::DrawWidth) {
            width = op.width;
        } else if (op.kind != Kind::CurrentX && op.kind != Kind::CurrentY) {
            op.width = op.kind == Kind::Scale ? 0 : width;
            shapes.push_back(op);
        }
    }
    return shapes;
}

// The shapes as a picture needs them: one that repeats an earlier one exactly paints nothing new.
std::vector<Op> withoutRepeats(const std::vector<Op> &shapes)
{
    std::vector<Op> kept;
    for (const Op &shape : shapes) {
        if (std::find(kept.begin(), kept.end(), shape) == kept.end())
            kept.push_back(shape);
    }
    return kept;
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

TEST_P(SmallGraphTest, DrawsWhatEachStepDraws)
{
    const SmallCase &c = GetParam();
    const float p = 1000.0f;
    const float del = 0.1f;
    RecordingSurface surface; // on Picture1's pixels every visited point has a pixel of its own
    RecordingRuntime runtime;
    const float ymax = drawGrowthGraph({p, del, c.n, c.step}, surface, runtime).ymax;

    // Scale, axes and marker call for call.
    const std::vector<Op> expected = expectedOps(p, del, static_cast<float>(c.n), c.visited);
    constexpr std::size_t curveStart = 12;
    ASSERT_GE(surface.ops().size(), curveStart);
    for (std::size_t i = 0; i < curveStart; ++i)
        EXPECT_EQ(surface.ops()[i], expected[i]) << "call " << i;
    // Then every dot and line of the curve in order, once: the dot at t = 0, set twice, is drawn once.
    const std::vector<Op> drawn = shapesOf(surface.ops());
    const std::vector<Op> needed = withoutRepeats(shapesOf(expected));
    ASSERT_EQ(drawn.size(), needed.size());
    for (std::size_t i = 0; i < needed.size(); ++i)
        EXPECT_EQ(drawn[i], needed[i]) << "shape " << i;
    // It ends on the last point, with the width the last line had.
    EXPECT_EQ(bits(surface.currentX()), bits(c.visited.back()));
    EXPECT_EQ(bits(surface.currentY()), bits(value(p, del, c.visited.back())));
    EXPECT_EQ(surface.drawWidth(), 1);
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
    EXPECT_EQ(numberText(0x1.ccccd0p-1f), "0.9000001");
    EXPECT_GT(0x1.ccccd0p-1f + 0.1f, 1.0f);
}

TEST(GrowthGraph, DenseDrawingOnAFineGridDrawsTheReferencesShapesInOrder)
{
    // On a grid so fine that every one of the 4286 rounds has a pixel of its own, the model leaves
    // out only what repeats exactly, and draws everything else as and when the reference does.
    RecordingSurface model(4000000, 4000000);
    RecordingSurface reference;
    RecordingRuntime runtime;
    const float ymax = drawGrowthGraph({2.5f, 1.7f, 3, 0.0007}, model, runtime).ymax;
    const float expected = test::drawGraphEveryRound(2.5f, 1.7f, 3, 0.0007, reference, runtime);
    EXPECT_EQ(bits(ymax), bits(expected));
    EXPECT_EQ(shapesOf(model.ops()), withoutRepeats(shapesOf(reference.ops())));
}

TEST(GrowthGraph, OverflowEndsBeforeAnyDrawing)
{
    struct Overflow
    {
        const char *name;
        GraphInputs inputs;
    };
    const Overflow cases[] = {
        {"at the full term", {1000.0f, 0.1f, 900, 1.0}},
        // The full term's sum is 0, the scan's first round not a number (-inf * 0).
        {"in the scan", {1.0f, -std::numeric_limits<float>::infinity(), 5, 1.0}},
    };
    for (const Overflow &c : cases) {
        SCOPED_TRACE(c.name);
        RecordingSurface surface;
        RecordingRuntime runtime;
        EXPECT_THROW(drawGrowthGraph(c.inputs, surface, runtime), ProgramEnded);
        EXPECT_TRUE(surface.ops().empty());
        ASSERT_EQ(runtime.messages().size(), 1u);
        EXPECT_EQ(runtime.messages()[0].title, "Переполнение");
        EXPECT_EQ(runtime.ends(), std::vector{EndStatus::Failure});
    }
}

TEST(GrowthGraph, RefusedInputsDrawNothing)
{
    RecordingSurface surface;
    RecordingRuntime runtime;
    EXPECT_THROW(drawGrowthGraph({1000.0f, 0.1f, 0, 1.0}, surface, runtime), std::invalid_argument);
    EXPECT_THROW(drawGrowthGraph({1000.0f, 0.1f, 5, 1e-50}, surface, runtime), std::invalid_argument);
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

constexpr std::size_t kCurveShape = 4; // the scale, the two axes and the marker come first

// The distinct dots and lines of the curve among a drawing's shapes, in the grid's pixels.
std::set<Primitive> curvePrimitives(const std::vector<Op> &shapes, const PixelGrid &grid)
{
    std::set<Primitive> result;
    for (std::size_t i = kCurveShape; i < shapes.size(); ++i) {
        const Op &op = shapes[i];
        if (op.kind == Kind::PSet)
            result.insert({op.kind, op.width, grid.pixelOf(op.a, op.b), grid.pixelOf(op.a, op.b)});
        else if (op.kind == Kind::LineTo)
            result.insert({op.kind, op.width, grid.pixelOf(op.a, op.b), grid.pixelOf(op.c, op.d)});
    }
    return result;
}

struct DenseCase
{
    const char *name;
    float p, del;
    std::int16_t n;
    double step;
    std::int32_t columns = 60, rows = 40; // the grid's size in pixels
};

class GridDrawingTest : public testing::TestWithParam<DenseCase>
{
};

TEST_P(GridDrawingTest, DrawsEachDistinctPrimitiveOnce)
{
    const DenseCase &c = GetParam();
    RecordingRuntime runtime;
    RecordingSurface fast(c.columns, c.rows);
    RecordingSurface every;
    const float ymax = drawGrowthGraph({c.p, c.del, c.n, c.step}, fast, runtime).ymax;
    EXPECT_EQ(bits(ymax), bits(test::drawGraphEveryRound(c.p, c.del, c.n, c.step, every, runtime)));
    // (0, ymax) and (n, 0) on the corner pixels, as a picture box maps them.
    const PixelGrid grid = PixelGrid::ofScale(0.0f, ymax, c.n, 0.0f, c.columns, c.rows);

    const std::vector<Op> fastShapes = shapesOf(fast.ops());
    const std::vector<Op> everyShapes = shapesOf(every.ops());
    ASSERT_GT(fastShapes.size(), kCurveShape);
    ASSERT_GT(everyShapes.size(), kCurveShape);
    // The scale, the axes and the marker exactly as the reference draws them.
    for (std::size_t i = 0; i < kCurveShape; ++i)
        EXPECT_EQ(fastShapes[i], everyShapes[i]) << "shape " << i;
    const std::set<Primitive> drawn = curvePrimitives(fastShapes, grid);
    EXPECT_EQ(drawn.size(), curvePrimitives(everyShapes, grid).size());
    EXPECT_TRUE(drawn == curvePrimitives(everyShapes, grid));
    // Each primitive once: no repeats in the calls themselves.
    EXPECT_EQ(fastShapes.size() - kCurveShape, drawn.size());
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
                                         // A sum that falls, so the maximum is not at the full term,
                                         DenseCase{"falling_sum_moves_maximum", 5.0f, -0.5f, 4, 1e-4},
                                         // and a new pixel at every round.
                                         DenseCase{"fine_grid", 1.0f, 1.0f, 1, 1e-5, 4000000, 4000000}),
                         [](const testing::TestParamInfo<DenseCase> &info) {
                             return std::string(info.param.name);
                         });

struct PictureCase
{
    const char *name;
    float p, del;
    std::int16_t n;
    double step;
    int columns = 425, rows = 393;
};

std::ostream &operator<<(std::ostream &out, const PictureCase &c)
{
    return out << std::hexfloat << "p " << c.p << ", del " << c.del << ", term " << c.n << ", step " << c.step
               << std::defaultfloat << ", " << c.columns << " x " << c.rows << " pixels";
}

// The model's drawing, which leaves out sums, against drawing every round with every sum: the same
// picture, the same distinct primitives, the marker at the same point, the same maximum and end
// position, or the same overflow before anything is drawn.
void expectSamePicture(const PictureCase &c)
{
    SCOPED_TRACE(testing::Message() << c);
    ASSERT_EQ(checkGraphInputs({c.p, c.del, c.n, c.step}), GraphInputProblem::None);
    PaintSurface model(c.columns, c.rows);
    PaintSurface every(c.columns, c.rows);
    RecordingRuntime modelRuntime;
    RecordingRuntime everyRuntime;
    std::optional<float> modelMaximum;
    std::optional<float> everyMaximum;
    try {
        everyMaximum = test::drawGraphEveryRound(c.p, c.del, c.n, c.step, every, everyRuntime);
    } catch (const ProgramEnded &) {
    }
    try {
        modelMaximum = drawGrowthGraph({c.p, c.del, c.n, c.step}, model, modelRuntime).ymax;
    } catch (const ProgramEnded &) {
    }
    ASSERT_EQ(modelMaximum.has_value(), everyMaximum.has_value());
    EXPECT_EQ(modelRuntime.messages().size(), everyRuntime.messages().size());
    if (!modelMaximum) {
        EXPECT_TRUE(model.primitives().empty());
        return;
    }
    EXPECT_EQ(bits(*modelMaximum), bits(*everyMaximum));
    ASSERT_EQ(model.markers().size(), 1u);
    ASSERT_EQ(every.markers().size(), 1u);
    EXPECT_EQ(bits(model.markers()[0].first), bits(every.markers()[0].first));
    EXPECT_EQ(bits(model.markers()[0].second), bits(every.markers()[0].second));
    EXPECT_TRUE(model.primitives() == every.primitives())
        << model.primitives().size() << " primitives against " << every.primitives().size();
    EXPECT_TRUE(model.pixels() == every.pixels());
    EXPECT_EQ(bits(model.currentX()), bits(every.currentX()));
    EXPECT_EQ(bits(model.currentY()), bits(every.currentY()));
}

class SkippedSumsTest : public testing::TestWithParam<PictureCase>
{
};

TEST_P(SkippedSumsTest, DrawTheSamePictureAsEveryRound)
{
    expectSamePicture(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    GrowthGraph, SkippedSumsTest,
    testing::Values(
        // The most rounds a loop can run, on Picture1's size, and millions of rounds steeply.
        PictureCase{"worst_case_step", 1000.0f, 0.001f, 32767, 0x1.000002p-10},
        PictureCase{"steep_5m_rounds", 1.0f, 0.08f, 1000, 2e-4, 900, 800},
        // Flat: the sums step through a few Singles, or none at all.
        PictureCase{"flat_few_singles", 1000.0f, 1e-9f, 3000, 1e-3},
        PictureCase{"rate_zero", 3.0f, 0.0f, 20000, 0.01},
        PictureCase{"smallest_amount", 0x1p-149f, 0.3f, 200, 1e-3},
        PictureCase{"tiny_amount_subnormal_sums", 0x1.8p-140f, 0.02f, 300, 3e-3},
        // The full term's sum just below the Single range, and with one more step beyond it.
        PictureCase{"huge_amount_near_overflow", 0x1.fffffep126f, 0.6931f, 1, 1e-5},
        PictureCase{"overflow_at_the_full_term", 0x1.fffffep126f, 0.6932f, 1, 1e-5},
        PictureCase{"overflow_in_the_scan", 1.0f, -std::numeric_limits<float>::infinity(), 5, 1.0},
        PictureCase{"steep_one_pixel_picture", 1.0f, 80.0f, 1, 1e-5, 2, 2},
        PictureCase{"steep_fine_grid", 1.0f, 8.0f, 10, 1e-4, 4000, 4000},
        PictureCase{"falling_sum", 5.0f, -0.5f, 4, 1e-4}),
    [](const testing::TestParamInfo<PictureCase> &info) { return std::string(info.param.name); });

// Random inputs of every kind: any term, up to a few hundred thousand rounds, amounts from the
// smallest Single to near the top of the range, rates from 0 over flat to steep and overflowing.
TEST(GrowthGraph, SkippedSumsDrawTheSamePictureOnRandomInputs)
{
    std::mt19937 random(31337);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const auto logUniform = [&](double low, double high) { return low * std::pow(high / low, unit(random)); };
    for (int i = 0; i < 160; ++i) {
        PictureCase c{"random", 1.0f, 0.0f, 1, 1.0};
        c.n = static_cast<std::int16_t>(std::lround(logUniform(1.0, 32767.0)));
        const double rounds = logUniform(1.0, i % 10 == 0 ? 3e5 : 3e4);
        c.step = c.n / rounds;
        while (checkGraphInputs({1.0f, 0.0f, c.n, c.step}) != GraphInputProblem::None)
            c.step *= 2;
        switch (i % 4) {
        case 0:
            c.p = static_cast<float>(logUniform(1e-3, 1e6));
            break;
        case 1:
            c.p = static_cast<float>(logUniform(0x1p-149, 0x1p-100));
            break;
        case 2:
            c.p = static_cast<float>(logUniform(1e30, 3e38));
            break;
        default:
            c.p = static_cast<float>(logUniform(1e-30, 1e30));
            break;
        }
        // x = del * n, the exponent at the full term.
        double x = 0.0;
        switch (i / 4 % 5) {
        case 0:
            x = 0.0;
            break;
        case 1:
            x = logUniform(1e-12, 1e-4);
            break;
        case 2:
            x = logUniform(1e-2, 5.0);
            break;
        case 3:
            x = logUniform(5.0, 90.0);
            break;
        default: // the full term's sum within a few Singles of the top of the range
            x = std::log(static_cast<double>(std::numeric_limits<float>::max()) / static_cast<double>(c.p))
                * (1.0 + (unit(random) - 0.5) * 1e-7);
            break;
        }
        c.del = static_cast<float>(std::max(0.0, x) / c.n);
        c.columns = static_cast<int>(std::lround(logUniform(2.0, 1500.0)));
        c.rows = static_cast<int>(std::lround(logUniform(2.0, 1500.0)));
        expectSamePicture(c);
    }
}

void expectCheckMatchesLoop(std::int16_t n, double step)
{
    const std::optional<std::int64_t> rounds = roundsOfLoop(n, static_cast<float>(step));
    const GraphInputProblem problem = checkGraphInputs({1.0f, 0.1f, n, step});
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
    EXPECT_EQ(checkGraphInputs({c.p, 0.1f, c.n, c.step}), c.expected);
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

} // namespace
} // namespace praxel
