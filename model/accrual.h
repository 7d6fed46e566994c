// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string_view>

namespace praxel {

class FormRuntime;

inline constexpr std::string_view kOverflowPrompt = "Ошибка при вычислении!";
inline constexpr std::string_view kOverflowTitle = "Переполнение";

// p * e^(del * n) in double, before the rounding to a Single: infinite or not a number where accrue()
// fails, and otherwise the value that accrue() rounds.
double accrualProduct(float p, float del, float n);

// p * e^(del * n) rounded to a Single, or nothing when the computation overflows
// (exp beyond the double range, a result beyond the Single range, or an invalid operation).
std::optional<float> accrue(float p, float del, float n);

// The accrued sum. On overflow it shows the overflow message, ends the program with a failure
// status and throws ProgramEnded, so it never returns to its caller.
float s(float p, float del, float n, FormRuntime &runtime);

// What an overflowed sum leads to, for a procedure that met one as a value: the overflow message,
// the end of the program with a failure status, and ProgramEnded thrown so that nothing more of
// the action runs.
[[noreturn]] void endOnOverflow(FormRuntime &runtime);

} // namespace praxel
