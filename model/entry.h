// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/single.h" // toSingle(), with which the amount, the rate and the step are read

#include <cstdint>
#include <optional>
#include <string_view>

namespace praxel {

// True when the text holds a character other than the digits 0-9 and the point,
// so the whole field must be emptied. Decided by character code, not by a Unicode digit test.
bool mustEmpty(std::u16string_view text);

// The value of a field text: the double nearest to "whole.fraction", where the whole part is the
// leading digits and the fraction the digits after the first point, up to the next non-digit.
double readField(std::u16string_view text);

// The field value rounded to a whole number, halves to even, if it fits in 16 bits.
std::optional<std::int16_t> toTerm(double value);

// True when the text is empty or reads as 0.
bool isNotSet(std::u16string_view text);

// The amount, the rate and the term, as both tasks take them from their fields.
struct Loan
{
    float p = 0.0f;
    float del = 0.0f;
    std::int16_t n = 0;
};

// The three field texts read as a loan: the amount and the rate as Singles, the term rounded
// with toTerm(); nothing when the term does not fit in 16 bits.
std::optional<Loan> readLoan(std::u16string_view amount, std::u16string_view rate, std::u16string_view term);

} // namespace praxel
