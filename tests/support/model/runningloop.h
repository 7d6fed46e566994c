// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>

namespace praxel::test {

// The sampling loop itself, t = 0 and then t + step rounded to a Single while t <= n, run to its
// end or until t stops changing: how many rounds it runs, or nothing for a loop that never ends.
inline std::optional<std::int64_t> roundsOfLoop(std::int16_t n, float step)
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

} // namespace praxel::test
