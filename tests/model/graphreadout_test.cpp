// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/graphreadout.h"
#include "model/numbertext.h"
#include "model/pixelgrid.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <ostream>
#include <random>
#include <vector>

namespace praxel {

// Checks index-based answers of GraphReadout against a plain run of the sampling loop. Each test
// builds a PixelGrid from a Graph, gives grid and graph to the readout, and compares the rounds it
// returns with those Loop collects by repeated addition. The largest loop is compared in a single
// pass instead of being stored. Rounds are compared exactly, without tolerance, so the reference
// must repeat the Single and double roundings step for step.
std::ostream &operator<<(std::ostream &out, const DrawnRound &round)
{
    // Hexfloat shows each bit of a Single, so two rounds that differ only in the last place print
    // differently; the stream is then set back for what follows.
    return out << "round " << round.index << " t=" << std::hexfloat << round.t << " s=" << round.s
               << std::defaultfloat;
}

namespace {

// The graph's rounds as the loop itself runs them, each with its place across the device.
struct Loop
{
    float p;
    float del;
    std::vector<float> t;
    std::vector<double> x;

    Loop(float p, float del, std::int16_t n, float step, const PixelGrid &grid)
        : p(p)
        , del(del)
    {
        const float end = n;
        // The sum is rounded to a Single at each step, so k * step is no substitute. Ten additions
        // of 0.1f give slightly more than 1, so with n = 1 the last round is the tenth, near 0.9.
        // A step too small to move t would never end this loop.
        for (float at = 0.0f; at <= end; at = at + step) {
            t.push_back(at);
            // Kept unrounded, since the nearest round to a column is judged by distances smaller
            // than a pixel.
            x.push_back((static_cast<double>(at) - grid.originX) * grid.pixelsPerUnitX);
        }
    }

    DrawnRound round(std::size_t k) const
    {
        // The product is formed in double and rounded to a Single once; it must lie within the
        // Single range for the cast to be defined.
        const double product = static_cast<double>(p) * std::exp(static_cast<double>(del) * t[k]);
        return {static_cast<std::int64_t>(k), t[k], static_cast<float>(product)};
    }

    std::int32_t column(std::size_t k) const { return PixelGrid::nearest(x[k]); }

    // Every round, compared with the column's centre: the nearest, the first of equals.
    std::optional<DrawnRound> atColumn(std::int32_t c) const
    {
        // Nothing is shown left of the first round or right of the last, but an empty column
        // between two rounds still gets the nearer one.
        if (c < column(0) || c > column(t.size() - 1))
            return std::nullopt;
        std::size_t best = 0;
        for (std::size_t k = 1; k < t.size(); ++k) {
            // Strictly less, so on a tie the earlier round stays.
            if (std::abs(x[k] - c) < std::abs(x[best] - c))
                best = k;
        }
        return round(best);
    }
};

struct Graph
{
    const char *name;
    float p;
    float del;
    std::int16_t n;
    float step;
    std::int32_t columns;
    std::int32_t rows;
};

void PrintTo(const Graph &graph, std::ostream *out)
{
    *out << graph.name;
}

float ymaxOf(const Graph &graph)
{
    // Taken at t = n, which the last round may not reach when the steps do not land on n.
    return static_cast<float>(graph.p * std::exp(static_cast<double>(graph.del) * graph.n));
}

PixelGrid gridOf(const Graph &graph)
{
    // The largest value comes first, as the top of the scale, so it falls on row 0 and zero on the
    // last row.
    return PixelGrid::ofScale(0.0f, ymaxOf(graph), graph.n, 0.0f, graph.columns, graph.rows);
}

// The graph as the drawing would hand it over: the readout reads nothing but its inputs.
DrawnGraph drawn(const Graph &graph)
{
    return {graph.p, graph.del, graph.n, graph.step, ymaxOf(graph)};
}

class ReadoutOnGraphs : public testing::TestWithParam<Graph>
{
};

// Every column, and the cursor's walk in both directions, against the running loop.
TEST_P(ReadoutOnGraphs, matchesTheRunningLoop)
{
    const Graph &graph = GetParam();
    const PixelGrid grid = gridOf(graph);
    const GraphReadout readout(drawn(graph), grid);
    const Loop loop(graph.p, graph.del, graph.n, graph.step, grid);

    // Two columns beyond each edge are asked as well, where both sides must answer with no round.
    for (std::int32_t c = -2; c < graph.columns + 2; ++c)
        ASSERT_EQ(readout.atColumn(c), loop.atColumn(c)) << "column " << c;

    EXPECT_EQ(readout.first(), loop.round(0));
    EXPECT_EQ(readout.last(), loop.round(loop.t.size() - 1));

    // Right from the first round visits each column that shows a round once, in order.
    std::vector<std::int32_t> shown;
    // Columns never fall as t rises, so comparing with the last entry is enough to drop
    // duplicates.
    for (std::size_t k = 0; k < loop.t.size(); ++k) {
        if (shown.empty() || shown.back() != loop.column(k))
            shown.push_back(loop.column(k));
    }
    std::optional<DrawnRound> cursor = readout.first();
    for (std::size_t i = 1; i < shown.size(); ++i) {
        cursor = readout.after(*cursor);
        // A step lands on the round nearest the column's centre, not the first one in it. The
        // assertion also stops the test before an empty cursor could be dereferenced.
        ASSERT_EQ(cursor, loop.atColumn(shown[i])) << "right to column " << shown[i];
    }
    EXPECT_EQ(readout.after(*cursor), std::nullopt);
    cursor = readout.last();
    // The decrement comes before the body, so with three columns i is 1, then 0: the last column,
    // where the cursor starts, is skipped and the unsigned index never wraps inside the body.
    for (std::size_t i = shown.size() - 1; i-- > 0;) {
        cursor = readout.before(*cursor);
        ASSERT_EQ(cursor, loop.atColumn(shown[i])) << "left to column " << shown[i];
    }
    EXPECT_EQ(readout.before(*cursor), std::nullopt);
}

// With one column the scale is 0 pixels per unit, so all eleven rounds share column 0 and the
// cursor cannot move. A step of 10 with term 5 leaves only the round at t = 0.
INSTANTIATE_TEST_SUITE_P(Graphs, ReadoutOnGraphs,
                         testing::Values(Graph{"yearly_on_the_window", 1000.0f, 0.1f, 10, 1.0f, 425, 393},
                                         Graph{"tenths_ending_short", 1000.0f, 0.1f, 1, 0.1f, 101, 50},
                                         Graph{"rounds_between_columns", 5.0f, 0.2f, 4, 1.0f, 9, 9},
                                         Graph{"step_above_the_term", 1000.0f, 0.1f, 5, 10.0f, 425, 393},
                                         Graph{"one_column", 1000.0f, 0.1f, 10, 1.0f, 1, 1},
                                         Graph{"many_rounds_a_column", 3.5f, 0.03f, 300, 0.01f, 425, 393},
                                         Graph{"steep", 1.0f, 80.0f, 1, 0.0009765625f, 850, 786}),
                         [](const testing::TestParamInfo<Graph> &info) { return info.param.name; });

TEST(GraphReadout, readsTheWindowsExampleInTheProgramsNumberForm)
{
    const Graph graph{"", 1000.0f, 0.1f, 10, 1.0f, 425, 393};
    const GraphReadout readout(drawn(graph), gridOf(graph));
    // 424 pixels over 10 units are 42.4 a unit, so t = 5 lies exactly on column 212.
    const std::optional<DrawnRound> middle = readout.atColumn(212);
    ASSERT_TRUE(middle);
    EXPECT_EQ(numberText(middle->t), "5");
    EXPECT_EQ(numberText(middle->s), "1648.721");
    EXPECT_EQ(numberText(readout.last().t), "10");
    EXPECT_EQ(numberText(readout.last().s), "2718.282");
}

TEST(GraphReadout, halfwayBetweenTwoRoundsTakesTheEarlier)
{
    // Rounds at 0, 2, 4, 6 and 8 device pixels: columns 1, 3, 5 and 7 lie halfway.
    const Graph graph{"", 5.0f, 0.2f, 4, 1.0f, 9, 9};
    const GraphReadout readout(drawn(graph), gridOf(graph));
    for (std::int32_t c = 1; c < 9; c += 2)
        EXPECT_EQ(readout.atColumn(c)->index, (c - 1) / 2) << "column " << c;
}

// The largest loop there is: each answer by index, against one pass of the loop over all rounds.
TEST(GraphReadout, largestLoopByIndex)
{
    // A step of exactly 2^-10 would stick at 16384, where it is half the spacing and the tie
    // rounds back.
    const float step = 0x1.000002p-10f;
    const Graph graph{"", 1.0f, 0.0001f, 32767, step, 425, 393};
    const PixelGrid grid = gridOf(graph);
    const GraphReadout readout(drawn(graph), grid);

    // The nearest round to each column's centre, from one pass over the 25,165,312 rounds.
    std::vector<std::int64_t> nearest(graph.columns, -1);
    std::vector<double> distance(graph.columns, INFINITY);
    std::int64_t count = 0;
    float lastT = 0.0f;
    for (float t = 0.0f; t <= 32767.0f; t = t + step, ++count) {
        const double x = (static_cast<double>(t) - grid.originX) * grid.pixelsPerUnitX;
        // Rounds lie far closer together than columns, so a column's nearest round is less than a
        // pixel away and only the two columns around x need updating. For a whole x both are the
        // same, and the second comparison changes nothing.
        for (const std::int32_t c :
             {static_cast<std::int32_t>(std::floor(x)), static_cast<std::int32_t>(std::ceil(x))}) {
            if (c >= 0 && c < graph.columns && std::abs(x - c) < distance[c]) {
                distance[c] = std::abs(x - c);
                nearest[c] = count;
            }
        }
        lastT = t;
    }
    ASSERT_EQ(count, 25165312);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(readout.last().t), std::bit_cast<std::uint32_t>(lastT));
    EXPECT_EQ(readout.last().index, count - 1);
    for (std::int32_t c = 0; c < graph.columns; ++c)
        ASSERT_EQ(readout.atColumn(c)->index, nearest[c]) << "column " << c;
}

TEST(GraphReadout, randomGraphsMatchTheRunningLoop)
{
    std::mt19937 random(20261222);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::uniform_int_distribution<std::int32_t> size(1, 300);
    for (int i = 0; i < 300; ++i) {
        // Dividing n by the random factor fixes the number of rounds whatever the term: a factor
        // of 1.5 * 2^4 = 24 gives about 25.
        const auto n = static_cast<std::int16_t>(std::uniform_int_distribution<int>(1, 2000)(random));
        // Between a few and about two thousand rounds.
        const float step = static_cast<float>(n)
            / std::ldexp(1.0f + unit(random), static_cast<int>(unit(random) * 10.0f));
        const float p = 1.0f + unit(random) * 1000.0f;
        // Keeps del * n at 40 or below, so the largest sum is about 1001 e^40 = 2.4E+20, well
        // inside the Single range.
        const float del = unit(random) * 40.0f / static_cast<float>(n);
        const Graph graph{"", p, del, n, step, size(random), size(random)};
        const PixelGrid grid = gridOf(graph);
        const GraphReadout readout(drawn(graph), grid);
        const Loop loop(p, del, n, step, grid);
        for (std::int32_t c = -1; c <= graph.columns; ++c) {
            ASSERT_EQ(readout.atColumn(c), loop.atColumn(c))
                << "p=" << p << " del=" << del << " n=" << n << " step=" << std::hexfloat << step
                << std::defaultfloat << " columns=" << graph.columns << " column " << c;
        }
    }
}

} // namespace
} // namespace praxel
