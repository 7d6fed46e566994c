// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace praxel::fuzz {

// A property every input must have: a failing one is a finding, so it stops the run at once with
// what failed, and libFuzzer keeps the input.
inline void check(bool holds, const char *what)
{
    if (!holds) {
        std::fputs(what, stderr);
        std::fputc('\n', stderr);
        std::abort();
    }
}

// The same Single to the bit: exact results are compared as the program computes them.
inline bool same(float a, float b)
{
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

} // namespace praxel::fuzz
