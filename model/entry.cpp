// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/entry.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace praxel {

namespace {

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// Length of the run of digits at the start of text.
std::size_t digitRun(std::u16string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && isDigit(text[i]))
        ++i;
    return i;
}

bool hasNonZeroDigit(std::u16string_view digits)
{
    return digits.find_first_not_of(u'0') != std::u16string_view::npos;
}

} // namespace

bool mustEmpty(std::u16string_view text)
{
    return std::ranges::any_of(text, [](char16_t c) { return !isDigit(c) && c != u'.'; });
}

double readField(std::u16string_view text)
{
    const std::u16string_view whole = text.substr(0, digitRun(text));
    std::u16string_view fraction;
    if (whole.size() < text.size() && text[whole.size()] == u'.') {
        const std::u16string_view rest = text.substr(whole.size() + 1);
        fraction = rest.substr(0, digitRun(rest));
    }
    if (!hasNonZeroDigit(whole) && !hasNonZeroDigit(fraction))
        return 0.0;

    // from_chars reads "whole.fraction" exactly and in linear time, and never looks at the locale.
    std::string number;
    number.reserve(whole.size() + fraction.size() + 2);
    number.push_back('0');
    for (const char16_t c : whole)
        number.push_back(static_cast<char>(c));
    number.push_back('.');
    for (const char16_t c : fraction)
        number.push_back(static_cast<char>(c));

    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), value,
                                           std::chars_format::fixed);
    if (ec == std::errc::result_out_of_range) {
        // Too large only when the whole part is not 0; otherwise too small for a double.
        return hasNonZeroDigit(whole) ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return value;
}

std::optional<std::int16_t> toTerm(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    // Round half to even without depending on the floating-point environment.
    double whole = std::floor(value);
    const double rest = value - whole; // exact: value and whole share their leading bits
    if (rest > 0.5 || (rest == 0.5 && std::fmod(whole, 2.0) != 0.0))
        whole += 1.0;
    if (whole < std::numeric_limits<std::int16_t>::min() || whole > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return static_cast<std::int16_t>(whole);
}

bool isNotSet(std::u16string_view text)
{
    return text.empty() || readField(text) == 0.0;
}

std::optional<Loan> readLoan(std::u16string_view amount, std::u16string_view rate, std::u16string_view term)
{
    const std::optional<std::int16_t> n = toTerm(readField(term));
    if (!n)
        return std::nullopt;
    return Loan{toSingle(readField(amount)), toSingle(readField(rate)), *n};
}

} // namespace praxel
