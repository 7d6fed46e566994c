// SPDX-License-Identifier: GPL-3.0-or-later
// The growth graph drawn on a picture box: the model's drawing, the round-by-round drawing, and the
// sums alone of every round, at 10^4, 10^6, 10^7 and the most rounds a loop can run, and at 10^7
// rounds of a flat line; the painting alone of what the model draws; a key press of the graph's
// cursor at the most rounds; and the cursor stepped over every position of three graphs. The model
// evaluates only the sums that can change the picture or the extremes, so it runs well below the
// sums alone.

#include "model/accrual.h"
#include "model/growthgraph.h"
#include "tests/support/model/perroundgraph.h"
#include "tests/support/model/recordingruntime.h"
#include "tests/support/model/recordingsurface.h"
#include "ui/graph/graphbox.h"

#include <QApplication>
#include <QKeyEvent>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <malloc.h>
#include <new>
#include <numeric>
#include <vector>

// Heap use through operator new, to show that drawing does not keep anything per round.
namespace {
std::atomic<std::int64_t> g_live{0};
std::atomic<std::int64_t> g_peak{0};
} // namespace

void *operator new(std::size_t size)
{
    void *block = std::malloc(size + 16);
    if (!block)
        throw std::bad_alloc();
    *static_cast<std::size_t *>(block) = size;
    const std::int64_t live = g_live += static_cast<std::int64_t>(size);
    for (std::int64_t peak = g_peak; live > peak && !g_peak.compare_exchange_weak(peak, live);) { }
    return static_cast<char *>(block) + 16;
}

void operator delete(void *pointer) noexcept
{
    if (!pointer)
        return;
    void *block = static_cast<char *>(pointer) - 16;
    g_live -= static_cast<std::int64_t>(*static_cast<std::size_t *>(block));
    std::free(block);
}

void operator delete(void *pointer, std::size_t) noexcept
{
    operator delete(pointer);
}

namespace {

using namespace praxel;

struct Case
{
    float p, del;
    std::int16_t n;
    double step;
};

// About 10^4, 10^6 and 10^7 rounds, the worst case of kMostSamplingRounds rounds, and 10^7 rounds
// of a flat line: the rate 0.000...01 with 46 zeros after the point, 0 as a Single.
const Case kCases[] = {
    {1000.0f, 0.1f, 10, 1e-3},
    {1000.0f, 0.1f, 10, 1e-5},
    {1000.0f, 0.1f, 10, 1e-6},
    {1000.0f, 0.001f, 32767, 0x1.000002p-10},
    {1000.0f, static_cast<float>(1e-47), 10, 1e-6},
};
constexpr int kWorstCase = 3;

std::int64_t roundsOf(const Case &c)
{
    std::int64_t rounds = 0;
    const float end = static_cast<float>(c.n);
    const float step = static_cast<float>(c.step);
    for (float t = 0.0f; t <= end; t = t + step)
        ++rounds;
    return rounds;
}

// Counters shared by all three: rounds per loop, and what the heap did during the runs.
class HeapWatch
{
public:
    HeapWatch()
        : m_live(g_live)
        , m_inUse(mallinfo2().uordblks)
    {
        g_peak = m_live;
    }
    void report(benchmark::State &state, const Case &c) const
    {
        state.counters["rounds"] = static_cast<double>(roundsOf(c));
        state.counters["peak_new_B"] = static_cast<double>(g_peak - m_live);
        const auto inUse = static_cast<std::int64_t>(mallinfo2().uordblks);
        state.counters["heap_growth_B"] = static_cast<double>(inUse - static_cast<std::int64_t>(m_inUse));
    }

private:
    std::int64_t m_live;
    std::size_t m_inUse;
};

GraphBox &pictureBox()
{
    static GraphBox *box = [] {
        auto *made = new GraphBox;
        made->resize(425, 393); // Picture1 in device-independent pixels
        // Draw once so that the painter's one-time set-up is not counted in the first case.
        test::RecordingRuntime runtime;
        drawGrowthGraph({1000.0f, 0.1f, 10, 0.5}, *made, runtime);
        made->image();
        made->cls();
        return made;
    }();
    return *box;
}

// One graph per iteration on the picture box, drawn by draw, with the painting finished.
template<float (*draw)(float, float, std::int16_t, double, DrawingSurface &, FormRuntime &)>
void drawing(benchmark::State &state)
{
    const Case &c = kCases[state.range(0)];
    GraphBox &box = pictureBox();
    test::RecordingRuntime runtime;
    box.cls();
    box.image();
    const HeapWatch heap;
    for (auto _ : state) {
        box.cls();
        benchmark::DoNotOptimize(draw(c.p, c.del, c.n, c.step, box, runtime));
        box.image(); // finish the painting
    }
    heap.report(state, c);
}

float modelGraph(float p, float del, std::int16_t n, double step, DrawingSurface &surface,
                 FormRuntime &runtime)
{
    return drawGrowthGraph({p, del, n, step}, surface, runtime).ymax;
}

void modelDrawing(benchmark::State &state)
{
    drawing<modelGraph>(state);
}

void everyRoundDrawing(benchmark::State &state)
{
    drawing<test::drawGraphEveryRound>(state);
}

// s for every round of both loops, and nothing else: the floor of any drawing that evaluates every
// sum, and the bound the model must stay within.
void sumsAlone(benchmark::State &state)
{
    const Case &c = kCases[state.range(0)];
    test::RecordingRuntime runtime;
    const HeapWatch heap;
    for (auto _ : state) {
        for (int pass = 0; pass < 2; ++pass) {
            const float end = static_cast<float>(c.n);
            const float step = static_cast<float>(c.step);
            for (float t = 0.0f; t <= end; t = t + step)
                benchmark::DoNotOptimize(s(c.p, c.del, t, runtime));
        }
    }
    heap.report(state, c);
}

// What the model draws for the worst case, replayed on the picture box: the cost of painting its
// few hundred dots and lines, apart from finding them.
void painting(benchmark::State &state)
{
    const Case &c = kCases[kWorstCase];
    GraphBox &box = pictureBox();
    test::RecordingRuntime runtime;
    // Recorded on a picture of the box's device pixels, so the model leaves out what it would there.
    const QImage picture = box.image();
    test::RecordingSurface recorder(picture.width(), picture.height());
    drawGrowthGraph({c.p, c.del, c.n, c.step}, recorder, runtime);
    const std::vector<test::RecordingSurface::Op> &ops = recorder.ops();
    box.cls();
    box.image();
    const HeapWatch heap;
    for (auto _ : state) {
        for (const test::RecordingSurface::Op &op : ops)
            test::replay(op, box);
        // Clearing and copying the picture cost the same whatever is painted: not counted.
        state.PauseTiming();
        box.image();
        box.cls();
        state.ResumeTiming();
    }
    heap.report(state, c);
    state.counters["primitives"] = static_cast<double>(
        std::count_if(ops.begin(), ops.end(), [](const auto &op) {
            using Kind = test::RecordingSurface::Kind;
            return op.kind == Kind::Line || op.kind == Kind::LineTo || op.kind == Kind::PSet;
        }));
}

// The picture with the graph of c drawn and the focus on it, or null (the benchmark skipped) where
// it has no focus and so no cursor would be painted.
GraphBox *focusedGraph(benchmark::State &state, const Case &c)
{
    GraphBox &box = pictureBox();
    test::RecordingRuntime runtime;
    box.cls();
    box.setGraph(drawGrowthGraph({c.p, c.del, c.n, c.step}, box, runtime));
    box.show();
    // Active at once, so that the cursor is painted, as it is with the focus. (activateWindow()
    // would ask the platform, which answers only from a running event loop.)
    QApplication::setActiveWindow(&box);
    box.setFocus();
    if (!box.hasFocus()) {
        state.SkipWithError("the picture has no focus, so no cursor would be painted");
        return nullptr;
    }
    return &box;
}

// One key press on the picture of the worst case's graph, answered as the user sees it: the cursor
// moves a column (Right, then Left at the end), the readout is made, and the picture is repainted.
void cursorKey(benchmark::State &state)
{
    const Case &c = kCases[kWorstCase];
    GraphBox *graph = focusedGraph(state, c);
    if (!graph)
        return;
    GraphBox &box = *graph;
    const std::int64_t last = roundsOf(c) - 1;
    int key = Qt::Key_Right;
    for (auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&box, &press);
        benchmark::DoNotOptimize(box.grab()); // the paint the key asks for
        const std::optional<DrawnRound> cursor = box.cursor();
        if (cursor && cursor->index == last)
            key = Qt::Key_Left;
        else if (cursor && cursor->index == 0)
            key = Qt::Key_Right;
    }
    box.hide();
    state.counters["rounds"] = static_cast<double>(last + 1);
}

// The cursor stepped over every position of a graph, Home and then Right to the last round, each
// key answered as the user sees it (the readout made and the picture repainted) and timed alone.
// Each position counts with its fastest sweep, the one least disturbed by the shared machine: the
// mean of the positions, and the worst. The ten rounds from 0 to 0.9 are the floor: there the
// readout box finds its place at once. The most rounds give the steepest columns and, near the
// middle, readouts too wide for either side of the line; 1000, 0.5, 30 reads in E-notation from
// t = 18.5 on.
const Case kSweeps[] = {
    {1000.0f, 0.1f, 1, 0.1},
    kCases[kWorstCase],
    {1000.0f, 0.5f, 30, 0.01},
};

void cursorSweep(benchmark::State &state)
{
    using Clock = std::chrono::steady_clock;
    const Case &c = kSweeps[state.range(0)];
    GraphBox *graph = focusedGraph(state, c);
    if (!graph)
        return;
    GraphBox &box = *graph;
    const std::int64_t last = roundsOf(c) - 1;
    std::vector<double> fastest; // per position, in microseconds
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        int key = Qt::Key_Home;
        for (std::size_t position = 0;; ++position, key = Qt::Key_Right) {
            const Clock::time_point before = Clock::now();
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QApplication::sendEvent(&box, &press);
            benchmark::DoNotOptimize(box.grab());
            const double took = std::chrono::duration<double, std::micro>(Clock::now() - before).count();
            if (position == fastest.size())
                fastest.push_back(took);
            fastest[position] = std::min(fastest[position], took);
            if (box.cursor() && box.cursor()->index == last)
                break;
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    box.hide();
    state.counters["rounds"] = static_cast<double>(last + 1);
    state.counters["positions"] = static_cast<double>(fastest.size());
    state.counters["mean_key_us"] = fastest.empty()
        ? 0.0
        : std::accumulate(fastest.begin(), fastest.end(), 0.0) / static_cast<double>(fastest.size());
    state.counters["worst_key_us"] = fastest.empty() ? 0.0
                                                     : *std::max_element(fastest.begin(), fastest.end());
}

// The machine is shared: with --benchmark_repetitions the fastest run is the one least disturbed.
double fastest(const std::vector<double> &runs)
{
    return *std::min_element(runs.begin(), runs.end());
}

BENCHMARK(modelDrawing)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);
BENCHMARK(everyRoundDrawing)
    ->DenseRange(0, 4)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", fastest);
BENCHMARK(sumsAlone)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);
BENCHMARK(painting)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);
BENCHMARK(cursorKey)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", fastest);
BENCHMARK(cursorSweep)
    ->ArgName("graph")
    ->DenseRange(0, 2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", fastest);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Qt has set the user's locale; the benchmark library reads its flags and writes its figures
    // with the C library, which in a decimal-comma locale rejects --benchmark_min_time=0.001.
    std::setlocale(LC_NUMERIC, "C");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
