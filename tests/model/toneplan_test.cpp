// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/graphreadout.h"
#include "model/growthgraph.h"
#include "model/pixelgrid.h"
#include "model/toneplan.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <set>
#include <string>

namespace praxel {
namespace {

// A drawn graph on a picture of columns x rows pixels, with its largest value as the drawing
// finds it: the sum at the full term in single precision.
struct Graph
{
    const char *name;
    float p;
    float del;
    std::int16_t n;
    float step;
    std::int32_t columns;
    bool endsAtTheTerm; // the last round's t is the term
};

void PrintTo(const Graph &graph, std::ostream *out)
{
    *out << graph.name;
}

float sumAt(const Graph &graph, float t)
{
    return static_cast<float>(static_cast<double>(graph.p) * std::exp(static_cast<double>(graph.del) * t));
}

GraphReadout readoutOf(const Graph &graph)
{
    const float ymax = sumAt(graph, graph.n);
    const DrawnGraph drawn{graph.p, graph.del, graph.n, graph.step, ymax};
    return {drawn, PixelGrid::ofScale(0.0f, ymax, graph.n, 0.0f, graph.columns, 390)};
}

// The columns the loop's rounds fall on, counted by running the loop itself.
std::size_t columnsOfRounds(const Graph &graph)
{
    const PixelGrid grid = PixelGrid::ofScale(0.0f, 1.0f, graph.n, 0.0f, graph.columns, 390);
    std::set<std::int32_t> columns;
    const float end = graph.n;
    for (float t = 0.0f; t <= end; t = t + graph.step)
        columns.insert(PixelGrid::nearest(grid.deviceX(t)));
    return columns.size();
}

TEST(TonePlanPitch, HeightsSoundFromTwoHundredToAThousandHertzInEqualSteps)
{
    EXPECT_EQ(TonePlan::hertzOf(0.0), 200.0);
    EXPECT_EQ(TonePlan::hertzOf(1.0), 1000.0);
    EXPECT_NEAR(TonePlan::hertzOf(0.5), 200.0 * std::sqrt(5.0), 1e-9);
    // Beyond the picture, its edges.
    EXPECT_EQ(TonePlan::hertzOf(-0.5), 200.0);
    EXPECT_EQ(TonePlan::hertzOf(1.5), 1000.0);
    // Equal steps of height, equal musical steps: the same ratio of frequencies.
    EXPECT_NEAR(TonePlan::hertzOf(0.25) / TonePlan::hertzOf(0.0),
                TonePlan::hertzOf(0.75) / TonePlan::hertzOf(0.5), 1e-12);
}

class TonePlanCurve : public ::testing::TestWithParam<Graph>
{
};

// The curve plays from the first round to the last: one key for each column that shows a round,
// in the time order of t, each at the round's height in the picture and its place between the ears.
TEST_P(TonePlanCurve, FollowsTheDrawnCurve)
{
    const Graph &graph = GetParam();
    const GraphReadout readout = readoutOf(graph);
    const TonePlan plan = TonePlan::ofCurve(readout);
    const auto &keys = plan.keys();

    EXPECT_EQ(plan.seconds(), TonePlan::kCurveSeconds);
    ASSERT_EQ(keys.size(), columnsOfRounds(graph));
    const float ymax = sumAt(graph, graph.n);
    EXPECT_EQ(keys.front().seconds, 0.0);
    EXPECT_EQ(keys.front().height, static_cast<double>(graph.p) / static_cast<double>(ymax));
    if (keys.size() == 1) {
        EXPECT_EQ(keys.front().pan, 0.5);
        return;
    }
    EXPECT_EQ(keys.front().pan, 0.0);
    EXPECT_EQ(keys.back().seconds, TonePlan::kCurveSeconds);
    EXPECT_EQ(keys.back().pan, 1.0);
    EXPECT_EQ(keys.back().height == 1.0, graph.endsAtTheTerm);
    for (std::size_t k = 1; k < keys.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_GT(keys[k].seconds, keys[k - 1].seconds);
        EXPECT_GE(keys[k].height, keys[k - 1].height); // a growing sum never sounds lower
        EXPECT_NEAR(keys[k].pan, keys[k].seconds / TonePlan::kCurveSeconds, 1e-12);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Graphs, TonePlanCurve,
    ::testing::Values(Graph{"window example: every round a column", 1000.0f, 0.1f, 10, 0.5f, 400, true},
                      Graph{"many rounds a column", 1000.0f, 0.1f, 10, 0.001f, 400, false},
                      Graph{"nearly flat", 1000.0f, 0.000001f, 10, 0.5f, 400, true},
                      Graph{"steep", 1.0f, 2.0f, 20, 0.0078125f, 400, true},
                      Graph{"tenths ending short of the term", 1000.0f, 0.1f, 1, 0.1f, 400, false},
                      Graph{"step above the term: one round", 1000.0f, 0.1f, 5, 10.0f, 400, false}),
    [](const auto &info) {
        std::string name;
        for (const char *c = info.param.name; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

// Between two keys the height moves evenly, and the tone fades in and out at its ends.
TEST(TonePlanSound, MovesEvenlyBetweenKeysAndFadesAtItsEnds)
{
    const Graph graph{"two rounds", 1000.0f, 0.1f, 1, 1.0f, 400, true};
    const TonePlan plan = TonePlan::ofCurve(readoutOf(graph));
    ASSERT_EQ(plan.keys().size(), 2u);
    const double low = plan.keys().front().height;

    const ToneSample middle = plan.at(1.5);
    EXPECT_NEAR(middle.hertz, TonePlan::hertzOf((low + 1.0) / 2), 1e-9);
    EXPECT_NEAR(middle.pan, 0.5, 1e-12);
    EXPECT_EQ(middle.gain, 1.0);

    EXPECT_EQ(plan.at(0.0).gain, 0.0);
    EXPECT_NEAR(plan.at(TonePlan::kFadeSeconds / 2).gain, 0.5, 1e-12);
    EXPECT_NEAR(plan.at(3.0 - TonePlan::kFadeSeconds / 4).gain, 0.25, 1e-9);
    EXPECT_EQ(plan.at(-0.001).gain, 0.0);
    EXPECT_EQ(plan.at(3.0).gain, 0.0);
    EXPECT_NEAR(plan.at(0.0).hertz, TonePlan::hertzOf(low), 1e-9);
}

// A cursor key's tone is short, at its round's height and place: higher and further right at the
// last round than at the first.
TEST(TonePlanSound, CursorToneIsShortAndAtItsRound)
{
    const Graph graph{"window example", 1000.0f, 0.1f, 10, 0.5f, 400, true};
    const GraphReadout readout = readoutOf(graph);
    const TonePlan first = TonePlan::ofCursor(readout, readout.first());
    const TonePlan last = TonePlan::ofCursor(readout, readout.last());
    const TonePlan middle = TonePlan::ofCursor(readout, readout.atColumn(200).value());

    for (const TonePlan *plan : {&first, &last, &middle}) {
        EXPECT_LE(plan->seconds(), 0.2);
        EXPECT_GT(plan->seconds(), 2 * TonePlan::kFadeSeconds);
        ASSERT_EQ(plan->keys().size(), 1u);
    }
    EXPECT_EQ(first.keys().front(), (ToneKey{0.0, 1000.0 / static_cast<double>(sumAt(graph, 10)), 0.0}));
    EXPECT_EQ(last.keys().front(), (ToneKey{0.0, 1.0, 1.0}));
    EXPECT_EQ(middle.keys().front().pan, 0.5);
    EXPECT_EQ(middle.keys().front().height,
              static_cast<double>(sumAt(graph, 5)) / static_cast<double>(sumAt(graph, 10)));
    EXPECT_LT(first.at(0.1).hertz, middle.at(0.1).hertz);
    EXPECT_LT(middle.at(0.1).hertz, last.at(0.1).hertz);
    EXPECT_EQ(last.at(0.1).hertz, 1000.0);
}

} // namespace
} // namespace praxel
