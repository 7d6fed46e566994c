// SPDX-License-Identifier: GPL-3.0-or-later
// Reads drawn graphs back from fuzzed inputs: the readout, which finds the rounds by their index,
// against the loop run round by round, on small graphs and on the picture's own size. Every column,
// the first and the last round, and the next and previous shown round from every round must be
// the same rounds with the same t and s, also after the picture changes its size.
#include "fuzz/check.h"
#include "fuzz/formpicture.h"
#include "model/graphreadout.h"
#include "model/growthgraph.h"
#include "model/pixelgrid.h"
#include "tests/support/model/everyroundreadout.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

using praxel::fuzz::check;
using praxel::fuzz::same;

using praxel::GraphReadout;
using praxel::PixelGrid;
using praxel::test::EveryRoundReadout;

// The reference looks at every round for every column and every round, so the loops are kept short.
constexpr std::int64_t kMostRounds = 256;

struct Graph
{
    float p;
    float del;
    std::int16_t n;
    float step;
};

// Whether the window would draw the graph at all.
bool drawable(const Graph &graph)
{
    return praxel::checkGraphInputs({graph.p, graph.del, graph.n, static_cast<double>(graph.step)})
        == praxel::GraphInputProblem::None;
}

// The readout of the drawn graph on the picture's grid: the graph as the drawing hands it out, with
// the maximum the reference found, without the cost of drawing it.
GraphReadout readoutOf(const Graph &graph, float ymax, const PixelGrid &grid)
{
    return {praxel::DrawnGraph{graph.p, graph.del, graph.n, graph.step, ymax}, grid};
}

template<typename Read>
bool same(const std::optional<Read> &read, const std::optional<EveryRoundReadout::Round> &expected)
{
    if (!read || !expected)
        return read.has_value() == expected.has_value();
    return read->index == expected->index && same(read->t, expected->t) && same(read->s, expected->s);
}

// A picture's size in device pixels: mostly a few pixels a side, sometimes the picture box of the
// form (425 x 393) at a common device pixel ratio.
void pickSize(FuzzedDataProvider &input, std::int32_t &columns, std::int32_t &rows)
{
    if (input.ConsumeIntegralInRange(0, 7) == 0) {
        praxel::fuzz::pickFormPicture(input, columns, rows);
    } else {
        columns = input.ConsumeIntegralInRange(1, 32);
        rows = input.ConsumeIntegralInRange(1, 32);
    }
}

PixelGrid gridOf(const Graph &graph, float ymax, std::int32_t columns, std::int32_t rows)
{
    return PixelGrid::ofScale(0.0f, ymax, graph.n, 0.0f, columns, rows);
}

// Every answer of the readout on the grid, against the reference read on the same grid.
void compare(const GraphReadout &readout, const EveryRoundReadout &reference, std::int32_t columns)
{
    check(same(std::optional(readout.first()), std::optional(reference.round(0))), "the first round differs");
    check(same(std::optional(readout.last()), std::optional(reference.round(reference.count() - 1))),
          "the last round differs");
    for (std::int32_t c = -2; c < columns + 2; ++c)
        check(same(readout.atColumn(c), reference.atColumn(c)), "the round at a column differs");
    for (std::int64_t k = 0; k < reference.count(); ++k) {
        const EveryRoundReadout::Round &round = reference.round(k);
        const praxel::DrawnRound from{round.index, round.t, round.s};
        check(same(readout.after(from), reference.after(k)), "the next round differs");
        check(same(readout.before(from), reference.before(k)), "the previous round differs");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    std::int32_t columns = 1;
    std::int32_t rows = 1;
    pickSize(input, columns, rows);
    Graph graph{};
    graph.n = input.ConsumeIntegral<std::int16_t>();
    // Any Single for the amount and the rate: the readout gives back whatever sum the loop had.
    graph.p = std::bit_cast<float>(input.ConsumeIntegral<std::uint32_t>());
    graph.del = std::bit_cast<float>(input.ConsumeIntegral<std::uint32_t>());
    // Any Single for the step; or the term in a few equal parts, whose rounds fall on halves of
    // columns, where the nearest round is a tie; or one that runs about a given number of rounds.
    switch (input.ConsumeIntegralInRange(0, 2)) {
    case 0:
        graph.step = std::bit_cast<float>(input.ConsumeIntegral<std::uint32_t>());
        break;
    case 1: {
        const int parts = input.ConsumeIntegralInRange(1, 4);
        const auto whole = static_cast<float>(input.ConsumeIntegralInRange<std::int64_t>(1, kMostRounds));
        graph.step = static_cast<float>(graph.n * parts) / whole;
        break;
    }
    default: {
        const auto rounds = static_cast<double>(input.ConsumeIntegralInRange<std::int64_t>(1, kMostRounds));
        const double stretch = 1.0 + input.ConsumeProbability<double>();
        graph.step = static_cast<float>(static_cast<double>(graph.n) / rounds * stretch);
        break;
    }
    }
    if (!drawable(graph))
        return 0;
    std::optional<EveryRoundReadout> reference = EveryRoundReadout::of(graph.p, graph.del, graph.n,
                                                                       graph.step, kMostRounds);
    if (!reference)
        return 0;

    const PixelGrid grid = gridOf(graph, reference->ymax(), columns, rows);
    GraphReadout readout = readoutOf(graph, reference->ymax(), grid);
    reference->setGrid(grid);
    compare(readout, *reference, columns);

    // The picture takes another size, and the readout the grid that the drawing rescaled to.
    if (input.ConsumeBool()) {
        pickSize(input, columns, rows);
        const PixelGrid resized = gridOf(graph, reference->ymax(), columns, rows);
        readout.setGrid(resized);
        reference->setGrid(resized);
        compare(readout, *reference, columns);
    }
    return 0;
}
