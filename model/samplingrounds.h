// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace praxel {

// The most rounds one sampling loop can run for any term 1..32767 and any step with which it ends:
// term 32767 with the step 0x1.000002p-10 (the Single just above 2^-10). Proved in
// samplingrounds.cpp.
inline constexpr std::int64_t kMostSamplingRounds = 25165312;

// The rounds of one sampling loop, t = 0, then t <- t + step rounded to a Single, while t <= n, in
// closed form: a few dozen arithmetic runs at most, whatever the number of rounds, so that the
// drawing can reach any round by its index without running the loop. t(k) is bit for bit the t of
// the loop's round k (proved in samplingrounds.cpp).
class SamplingRounds
{
public:
    // Whether the loop for the term n >= 1 ends with this step: the step must exceed half the
    // spacing of the Singles at n. A step of 0, below 0 or not a number never ends it.
    static bool loopEnds(std::int16_t n, float step);

    // The rounds for the term n >= 1 and a step with which the loop ends (std::invalid_argument
    // otherwise).
    SamplingRounds(std::int16_t n, float step);

    // How many rounds the loop runs; at least 1, the round at t = 0.
    std::int64_t count() const { return m_count; }

    // The t of round k, for 0 <= k < count().
    float t(std::int64_t k) const;

private:
    // The rounds first .. first + count - 1, with t = start + (k - first) * increment, all exact in
    // double.
    struct Run
    {
        std::int64_t first = 0;
        std::int64_t count = 0;
        double start = 0.0;
        double increment = 0.0;
        float at(std::int64_t k) const
        {
            return static_cast<float>(start + static_cast<double>(k - first) * increment);
        }
    };

    // One for t = 0 and at most two for each of the 25 binades a t above 0 can lie in.
    static constexpr std::size_t kMostRuns = 51;

    void append(const Run &run);
    const Run &runOf(std::int64_t k) const;

    std::array<Run, kMostRuns> m_runs{};
    std::size_t m_size = 0;
    std::int64_t m_count = 0;
};

// What is known of a stretch of rounds without their own sums: every round after the one at fromT,
// up to the one at toT, has its t in [fromT, toT] and its sum in [lowest, highest].
struct Stretch
{
    float fromT;
    float toT;
    float lowest;
    float highest;
};

// How a walk over the rounds ended: every round handed on, or stopped at a sum that overflowed.
enum class WalkEnd {
    AllRounds,
    Overflow,
};

// The sums s(p, del, t) of one loop's rounds, evaluated only where they can count: the scan and the
// curve walk the rounds by index and leave out stretches whose bounds settle them, so the sums
// evaluated follow what is seen, not how many rounds run. Why a skipped round changes nothing is
// proved in samplingrounds.cpp.
class RoundSums
{
public:
    RoundSums(const SamplingRounds &rounds, float p, float del);

    // Hands round(t, y) the rounds in order, leaving out those that settled(stretch) vouches for:
    // when it returns true, the rounds after stretch.fromT up to stretch.toT are replaced by the
    // round at toT alone. The first round is always handed on, and settled() is asked only where
    // the bounds hold (a sum that does not fall as t rises). An evaluated sum that overflows (as
    // accrue() fails) stops the walk at once, before any later round is handed on, and the walk
    // says so: what follows is the caller's to decide.
    template<typename Settled, typename Round>
    [[nodiscard]] WalkEnd walk(Settled &&settled, Round &&round) const
    {
        const Sample first = at(0);
        if (first.overflowed())
            return WalkEnd::Overflow;
        round(first.t, first.y);
        if (m_rounds.count() == 1)
            return WalkEnd::AllRounds;
        const Sample last = at(m_rounds.count() - 1);
        if (last.overflowed())
            return WalkEnd::Overflow;
        return walk(0, first, m_rounds.count() - 1, last, settled, round);
    }

private:
    // One round's t, its sum, and the double the sum was rounded from.
    struct Sample
    {
        float t;
        double product;
        float y;
        // No finite Single: the sum failed, as accrue() has it.
        bool overflowed() const { return !std::isfinite(y); }
    };

    Sample at(std::int64_t k) const;
    static Stretch between(const Sample &from, const Sample &to);

    // Hands on the rounds after a up to b, whose samples are known, halving until the bounds
    // settle a stretch or it is one round long.
    template<typename Settled, typename Round>
    WalkEnd walk(std::int64_t a, const Sample &from, std::int64_t b, const Sample &to, Settled &settled,
                 Round &round) const
    {
        if (b == a + 1 || (m_rises && settled(between(from, to)))) {
            round(to.t, to.y);
            return WalkEnd::AllRounds;
        }
        const std::int64_t middle = a + (b - a) / 2;
        const Sample inside = at(middle);
        if (inside.overflowed() || walk(a, from, middle, inside, settled, round) == WalkEnd::Overflow)
            return WalkEnd::Overflow;
        return walk(middle, inside, b, to, settled, round);
    }

    const SamplingRounds &m_rounds;
    float m_p;
    float m_del;
    bool m_rises; // the sum does not fall as t rises, so the bounds of between() hold
};

} // namespace praxel
