// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the growth graph twice from fuzzed inputs on a painting grid: the model's drawing, which
// leaves out sums and repeated dots and lines, and the plain drawing of every round with every sum.
// Stops at the first difference in the painted pixels, the marker, the maximum, the end position or
// the overflow. Most inputs are cheap, a few dozen rounds on a few pixels. One in 16 runs a longer
// loop, up to 2^20 rounds, whose skipped stretches span thousands of rounds, and one in 64 paints
// the form's own picture; each of those costs the plain drawing as much as hundreds of short ones.
#include "fuzz/check.h"
#include "fuzz/formpicture.h"
#include "model/formruntime.h"
#include "model/growthgraph.h"
#include "model/samplingrounds.h"
#include "model/single.h"
#include "tests/support/model/paintsurface.h"
#include "tests/support/model/perroundgraph.h"
#include "tests/support/model/recordingruntime.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

using praxel::fuzz::check;
using praxel::fuzz::same;

using praxel::test::PaintSurface;
using praxel::test::RecordingRuntime;

constexpr std::int64_t kMostShortRounds = 32;
constexpr int kMostLongRoundBits = 20; // a long loop runs up to 2^20 rounds
constexpr int kMostSmallPixels = 16;   // on a side
constexpr int kMostPixels = 300;

using Inputs = praxel::GraphInputs;

// Whether the window would draw the graph at all.
bool drawable(const Inputs &inputs)
{
    return praxel::checkGraphInputs(inputs) == praxel::GraphInputProblem::None;
}

// The model's drawing; it returns the maximum.
float drawModel(const Inputs &inputs, PaintSurface &surface, RecordingRuntime &runtime)
{
    return praxel::drawGrowthGraph(inputs, surface, runtime).ymax;
}

// A picture's size in device pixels: mostly a few pixels a side, where many rounds share a pixel,
// sometimes up to a few hundred, and sometimes the picture box of the form (425 x 393) at a
// common device pixel ratio.
void pickSize(FuzzedDataProvider &input, std::int32_t &columns, std::int32_t &rows)
{
    switch (input.ConsumeIntegralInRange(0, 63)) {
    case 0:
        columns = input.ConsumeIntegralInRange(1, kMostPixels);
        rows = input.ConsumeIntegralInRange(1, kMostPixels);
        break;
    case 1:
        praxel::fuzz::pickFormPicture(input, columns, rows);
        break;
    default:
        columns = input.ConsumeIntegralInRange(1, kMostSmallPixels);
        rows = input.ConsumeIntegralInRange(1, kMostSmallPixels);
        break;
    }
}

// The graph drawn by draw on surface, or nothing when it ended the program.
template<typename Draw>
std::optional<float> drawn(Draw &&draw, PaintSurface &surface, RecordingRuntime &runtime)
{
    try {
        return draw(surface, runtime);
    } catch (const praxel::ProgramEnded &) {
        return std::nullopt;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    std::int32_t columns = 1;
    std::int32_t rows = 1;
    pickSize(input, columns, rows);
    // Mostly a few dozen rounds; one input in 16 up to 2^b rounds, for b from 6 to 20, each b half as
    // likely as the one below, so that each length of loop takes about the same share of the time.
    std::int64_t most = kMostShortRounds;
    if (input.ConsumeIntegralInRange(0, 15) == 0) {
        const auto bits = std::countr_zero(
            static_cast<std::uint16_t>(input.ConsumeIntegral<std::uint16_t>() | 0x8000U));
        most = std::int64_t{1} << std::min(6 + bits, kMostLongRoundBits);
    }
    Inputs inputs{};
    inputs.n = input.ConsumeIntegral<std::int16_t>();
    // Any Single for the amount and the rate, also those no field gives: a falling sum, not a
    // number, infinity.
    inputs.p = std::bit_cast<float>(input.ConsumeIntegral<std::uint32_t>());
    inputs.del = std::bit_cast<float>(input.ConsumeIntegral<std::uint32_t>());
    // Any double for the step, or one that runs about a given number of rounds.
    if (input.ConsumeBool()) {
        inputs.step = std::bit_cast<double>(input.ConsumeIntegral<std::uint64_t>());
    } else {
        const auto rounds = static_cast<double>(input.ConsumeIntegralInRange<std::int64_t>(1, most));
        inputs.step = static_cast<double>(inputs.n) / rounds * (1.0 + input.ConsumeProbability<double>());
    }
    if (!drawable(inputs) || praxel::SamplingRounds(inputs.n, praxel::toSingle(inputs.step)).count() > most)
        return 0;
    // A long loop is worth its time where the drawing skips rounds: under a sum that rises. Under
    // any other the drawing evaluates every round, as it does in a short loop.
    const bool rises = inputs.p > 0.0f && inputs.del >= 0.0f && std::isfinite(inputs.p)
        && std::isfinite(inputs.del);
    if (most > kMostShortRounds && !rises)
        return 0;

    PaintSurface model(columns, rows);
    PaintSurface every(columns, rows);
    RecordingRuntime modelRuntime;
    RecordingRuntime everyRuntime;
    const std::optional<float> everyMaximum = drawn(
        [&](PaintSurface &surface, RecordingRuntime &runtime) {
            return praxel::test::drawGraphEveryRound(inputs.p, inputs.del, inputs.n, inputs.step, surface,
                                                     runtime);
        },
        every, everyRuntime);
    const std::optional<float> modelMaximum = drawn(
        [&](PaintSurface &surface, RecordingRuntime &runtime) { return drawModel(inputs, surface, runtime); },
        model, modelRuntime);

    check(modelMaximum.has_value() == everyMaximum.has_value(), "one drawing overflowed, the other did not");
    check(modelRuntime.messages() == everyRuntime.messages(), "the messages differ");
    check(modelRuntime.endRequests() == everyRuntime.endRequests(), "the ends of the program differ");
    if (!modelMaximum) {
        check(model.primitives().empty(), "the model drew before its overflow");
        return 0;
    }
    check(same(*modelMaximum, *everyMaximum), "the maximum differs");
    check(model.pixels() == every.pixels(), "the painted pixels differ");
    check(model.markers() == every.markers(), "the marker differs");
    check(same(model.currentX(), every.currentX()) && same(model.currentY(), every.currentY()),
          "the end position differs");
    return 0;
}
