// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/numbertext.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace praxel {

namespace {

constexpr int kDigits = 7;

// Drops the zeros after the point, and the point itself if nothing is left after it.
void dropTrailingZeros(std::string &text)
{
    if (text.find('.') == std::string::npos)
        return;
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.')
        text.pop_back();
}

} // namespace

std::string numberText(float value)
{
    const double v = static_cast<double>(value); // printf receives the Single widened to double
    if (std::isnan(v))
        return std::signbit(v) ? "-NAN" : "NAN";
    if (std::isinf(v))
        return v < 0 ? "-INF" : "INF";

    std::array<char, 64> buffer{};
    char *const first = buffer.data();
    char *const last = first + buffer.size();

    // The decimal exponent after rounding to seven digits decides between the two forms.
    const char *end = std::to_chars(first, last, v, std::chars_format::scientific, kDigits - 1).ptr;
    const char *const mark = std::find(static_cast<const char *>(first), end, 'e');
    int exponent = 0;
    std::from_chars(mark + 2, end, exponent);
    if (mark[1] == '-')
        exponent = -exponent;

    if (exponent < -4 || exponent >= kDigits) {
        std::string text(static_cast<const char *>(first), mark);
        dropTrailingZeros(text);
        const int magnitude = std::abs(exponent);
        text += exponent < 0 ? "E-" : "E+";
        if (magnitude < 10)
            text += '0';
        text += std::to_string(magnitude);
        return text;
    }

    end = std::to_chars(first, last, v, std::chars_format::fixed, kDigits - 1 - exponent).ptr;
    std::string text(static_cast<const char *>(first), end);
    dropTrailingZeros(text);
    return text;
}

} // namespace praxel
