// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/samplingrounds.h"

#include "model/accrual.h"
#include "model/single.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

// The sampling loop runs t = 0, step, step + step, ... with every sum rounded to a Single, while
// t <= end. Let end = n lie in [2^E, 2^(E+1)), so the Singles there are U = 2^(E-23) apart, and let
// d = U/2 = 2^(E-24).
//
// The loop ends if and only if step > d (as Singles):
// - step > d: every t <= end lies where Singles are at most U apart, so t + step lies more than
//   half a spacing above t and rounds to a larger Single. t rises strictly through the finitely
//   many Singles up to end, so it passes end.
// - step <= d: if t stops below 2^E the loop is already stuck. Otherwise some t < 2^E has
//   2^E <= t + step < 2^E + U/2, which rounds to exactly 2^E <= end. There 2^E + step is at most
//   half a spacing above 2^E and rounds back to it (a tie goes to the even 2^E): t stays at 2^E
//   forever.
//
// The most rounds a loop that ends can run: take step > d.
// - Below 2^E every sum advances t by at least d. For t > 0 below 2^E the spacing u divides d,
//   so t + d is a multiple of u. If it is a Single, t + step > t + d rounds to at least it. If not,
//   it lies in the next binade halfway between two Singles, and t + step, above it, rounds up.
// - The first sum advances by step > d, so after k rounds t > k d. At most 2^E / d = 2^24 rounds
//   run below 2^E (with t = 0), and if all 2^24 do, the first t at or above 2^E exceeds 2^E.
// - At or above 2^E each t is a different Single, U apart, up to end: at most (end - 2^E)/U + 1
//   of them, and one fewer when the first one exceeds 2^E.
// So every loop runs at most 2^24 + (n - 2^E) 2^(23-E) rounds. Over n = 1..32767 this is largest for
// n = 32767 (E = 14): 2^24 + 16383 * 512 = 25165312, and step 0x1.000002p-10 runs exactly that many.
//
// The rounds form a few arithmetic runs, which SamplingRounds finds in whole units in the last place.
// - The first round adds step to 0 exactly. Every later t is at least step, so in the binade
//   [2^e, 2^(e+1)) of a t, where Singles are u = 2^(e-23) apart, t = m u with 2^23 <= m < 2^24 and
//   step = q u + r with whole q and 0 <= r < u, both exact (step's last place divides u).
// - While t + step < 2^(e+1), which is m + q <= 2^24 - 1 as r < u, the sum is rounded among the
//   multiples of u, of which 2^(e+1) = 2^24 u is one: to nearest, a tie to the even m. A sum just
//   below 2^(e+1) that rounds up to it gives the same 2^(e+1) either way. So the round adds q units
//   for r < u/2 and q + 1 for r > u/2; for r = u/2 it ties, and m becomes the even one of m + q and
//   m + q + 1. From an even m that is m + q for an even q and m + q + 1 for an odd one, again even.
//   So every round in the binade adds the same units, except possibly the first: a tie from an odd
//   m, which adds the other of q and q + 1, so that comparing the first round with the rule finds it.
// - The round whose sum reaches 2^(e+1) or beyond is taken as the loop takes it, in Singles.
// So the t above 0 in each binade are at most one irregular round and one run. They lie in at most
// 25 binades, from that of step > 2^(E-24) to E, and with t = 0 that is at most 51 runs. Every t
// is a multiple of the spacing at step, at least 2^(E-47), and below 2^(E+1): fewer than 2^48 such
// units, so t(k) = start + j * increment is exact in double, as is everything else here.
//
// Most rounds need no sum of their own. For p > 0 and del >= 0 the true sum p e^(del t) does not
// fall as t rises, and x = del t is exact in double. The computed product d(t) = p * exp(x) is off
// the true sum by a factor within 1 +- eps, where eps covers the exp's error and the product's
// rounding (2^-53); p >= 2^-149 and exp(x) >= 1 keep d a normal double. For t_a <= t <= t_b then
//   d(t_a) (1 - eps)/(1 + eps) <= d(t) <= d(t_b) (1 + eps)/(1 - eps).
// The products d (1 - 2^-44) and d (1 + 2^-44), even after their own rounding (2^-53), lie within
// these bounds while eps <= 2^-45 - 2^-54, that is for an exp up to 127 units in the last place off
// (a unit is at most 2^-52 of it); the C library's exp is documented within one. s is d rounded to
// a Single, monotone in d, so
//   lowest(d(t_a)) <= s(t) <= highest(d(t_b)).
// The pixel of a point is monotone in each coordinate (a difference, a product and the nearest
// whole number, each rounded monotonically), so if (t_a, lowest) and (t_b, highest) share a pixel,
// every round between them lands on it.
//
// The walk evaluates the sums of the first and the last round, and splits a stretch of round
// indices in the middle until it is one round long or its bounds settle it:
// - ymax changes only for y > ymax, impossible when highest <= ymax; ymin and xmin change only for
//   y < ymin, impossible when lowest >= ymin. The first round, t = 0, is always handed on.
// - On the curve, a run of rounds that all land on the current pixel P draws what its last round
//   alone would: the first of them draws at most the dot on P and the line from P to P, later ones
//   nothing, and every point is on P; the run ends at the last round's point either way.
// So skipped rounds change no maximum, minimum or pixel, and the sums evaluated are about the
// pixels crossed times the halvings, at most 25. Nor can a skipped sum overflow: s(n) is evaluated
// first, and a skipped sum is at most highest <= ymax, a finite Single (so exp(x) is below 2^278,
// far inside the double range). An evaluated sum that overflows stops the walk and is handed
// back, so that the scan, like the round-by-round one, meets it before anything is drawn. Any other
// input (a falling or not finite sum) settles nothing, and every round is evaluated once.

namespace praxel {

bool SamplingRounds::loopEnds(std::int16_t n, float step)
{
    return n >= 1 && step > std::ldexp(1.0f, std::ilogb(static_cast<float>(n)) - 24);
}

SamplingRounds::SamplingRounds(std::int16_t n, float step)
{
    if (!loopEnds(n, step))
        throw std::invalid_argument("SamplingRounds: a loop that never ends");
    const float end = static_cast<float>(n);
    // The increment only joins this run to the next; an infinite step has no next one.
    append({0, 1, 0.0, std::isfinite(step) ? static_cast<double>(step) : 0.0});
    float t = step; // 0 + step, exact
    std::int64_t k = 1;
    while (t <= end) {
        const int e = std::ilogb(t);
        const double u = std::ldexp(1.0, e - 23);
        const auto m = static_cast<std::int64_t>(static_cast<double>(t) / u);
        const auto q = static_cast<std::int64_t>(std::floor(static_cast<double>(step) / u));
        const double r = static_cast<double>(step) - static_cast<double>(q) * u;
        const std::int64_t units = r < u / 2 ? q : r > u / 2 ? q + 1 : q + q % 2;
        const double increment = static_cast<double>(units) * u;
        const float next = t + step;
        if (static_cast<double>(next) - static_cast<double>(t) != increment) {
            // The tie from an odd m: one round of its own.
            append({k, 1, static_cast<double>(t), static_cast<double>(next) - static_cast<double>(t)});
            ++k;
            t = next;
            continue;
        }
        // Rounds m + j units for j = 0, 1, ...: up to the end, and up to the first whose sum
        // leaves the binade (m + j units + q > 2^24 - 1).
        constexpr std::int64_t top = (std::int64_t{1} << 24) - 1;
        const auto endUnits = static_cast<std::int64_t>(static_cast<double>(end) / u);
        const std::int64_t toEnd = (endUnits - m) / units + 1;
        const std::int64_t inBinade = top - q - m >= 0 ? (top - q - m) / units + 2 : 1;
        const Run run{k, std::min(toEnd, inBinade), static_cast<double>(t), increment};
        append(run);
        k += run.count;
        t = run.at(k - 1) + step;
    }
}

void SamplingRounds::append(const Run &run)
{
    m_count = run.first + run.count;
    if (m_size > 0) {
        Run &last = m_runs[m_size - 1];
        if (last.increment == run.increment
            && last.start + static_cast<double>(last.count) * last.increment == run.start) {
            last.count += run.count;
            return;
        }
    }
    if (m_size == kMostRuns)
        throw std::logic_error("SamplingRounds: more runs than a loop can have");
    m_runs[m_size++] = run;
}

const SamplingRounds::Run &SamplingRounds::runOf(std::int64_t k) const
{
    const Run *after = std::upper_bound(m_runs.data(), m_runs.data() + m_size, k,
                                        [](std::int64_t index, const Run &run) { return index < run.first; });
    return *(after - 1);
}

float SamplingRounds::t(std::int64_t k) const
{
    return runOf(k).at(k);
}

RoundSums::RoundSums(const SamplingRounds &rounds, float p, float del)
    : m_rounds(rounds)
    , m_p(p)
    , m_del(del)
    , m_rises(p > 0.0f && del >= 0.0f && std::isfinite(p) && std::isfinite(del))
{
}

RoundSums::Sample RoundSums::at(std::int64_t k) const
{
    const float t = m_rounds.t(k);
    const double product = accrualProduct(m_p, m_del, t);
    return {t, product, toSingle(product)};
}

Stretch RoundSums::between(const Sample &from, const Sample &to)
{
    return {from.t, to.t, toSingle(from.product * (1.0 - 0x1p-44)), toSingle(to.product * (1.0 + 0x1p-44))};
}

} // namespace praxel
