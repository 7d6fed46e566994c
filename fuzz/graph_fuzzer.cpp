// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the growth graph twice from fuzzed inputs on a small painting grid: the model's drawing,
// which leaves out sums and repeated dots and lines, and the plain drawing of every round with
// every sum. Stops at the first difference in the painted pixels, the marker, the maximum, the end
// position or the overflow. The rounds are kept few, so that each input is cheap.
#include "model/formruntime.h"
#include "model/growthgraph.h"
#include "model/samplingrounds.h"
#include "model/single.h"
#include "tests/support/paintsurface.h"
#include "tests/support/perroundgraph.h"
#include "tests/support/recordingruntime.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

using praxel::test::PaintSurface;
using praxel::test::RecordingRuntime;

constexpr std::int64_t kMostRounds = 32;
constexpr int kMostPixels = 300; // on a side

void check(bool holds, const char *what)
{
    if (!holds) {
        std::fputs(what, stderr);
        std::fputc('\n', stderr);
        std::abort();
    }
}

bool same(float a, float b)
{
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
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
    // Mostly a few pixels a side, where many rounds share a pixel, sometimes a few hundred.
    const int most = input.ConsumeIntegralInRange(0, 31) == 0 ? kMostPixels : 16;
    const int columns = input.ConsumeIntegralInRange(1, most);
    const int rows = input.ConsumeIntegralInRange(1, most);
    const auto n = input.ConsumeIntegral<std::int16_t>();
    // Any Single for the amount and the rate, also those no field gives: a falling sum, not a
    // number, infinity.
    const float p = std::bit_cast<float>(input.ConsumeIntegral<std::uint32_t>());
    const float del = std::bit_cast<float>(input.ConsumeIntegral<std::uint32_t>());
    // Any double for the step, or one that runs about a given number of rounds.
    double step = 0.0;
    if (input.ConsumeBool()) {
        step = std::bit_cast<double>(input.ConsumeIntegral<std::uint64_t>());
    } else {
        const auto rounds = static_cast<double>(input.ConsumeIntegralInRange<std::int64_t>(1, kMostRounds));
        step = static_cast<double>(n) / rounds * (1.0 + input.ConsumeProbability<double>());
    }
    if (praxel::checkGraphInputs({p, del, n, step}) != praxel::GraphInputProblem::None
        || praxel::SamplingRounds(n, praxel::toSingle(step)).count() > kMostRounds)
        return 0;

    PaintSurface model(columns, rows);
    PaintSurface every(columns, rows);
    RecordingRuntime modelRuntime;
    RecordingRuntime everyRuntime;
    const std::optional<float> everyMaximum = drawn(
        [&](PaintSurface &surface, RecordingRuntime &runtime) {
            return praxel::test::drawGraphEveryRound(p, del, n, step, surface, runtime);
        },
        every, everyRuntime);
    const std::optional<float> modelMaximum = drawn(
        [&](PaintSurface &surface, RecordingRuntime &runtime) {
            return praxel::drawGrowthGraph({p, del, n, step}, surface, runtime).ymax;
        },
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
