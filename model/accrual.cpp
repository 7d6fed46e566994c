// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/accrual.h"

#include "model/entry.h"
#include "model/formruntime.h"

#include <cmath>

namespace praxel {

std::optional<float> accrue(float p, float del, float n)
{
    // Two Singles multiply exactly in double (24 + 24 bits of mantissa fit in 53).
    const double x = static_cast<double>(del) * static_cast<double>(n);
    if (std::isnan(x)) // an infinite rate times a zero time
        return std::nullopt;
    const double e = std::exp(x);
    if (std::isinf(e)) // beyond the double range, x above about 709.78
        return std::nullopt;
    const float result = toSingle(static_cast<double>(p) * e);
    if (!std::isfinite(result)) // beyond the Single range, or an infinite amount
        return std::nullopt;
    return result;
}

float s(float p, float del, float n, FormRuntime &runtime)
{
    if (const std::optional<float> result = accrue(p, del, n))
        return *result;
    runtime.messageBox(kOverflowPrompt, kOverflowTitle, MessageStyle::OkOnly);
    runtime.endProgram();
    throw ProgramEnded{};
}

} // namespace praxel
