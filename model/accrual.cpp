// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/accrual.h"

#include "model/formruntime.h"
#include "model/single.h"

#include <cmath>

namespace praxel {

double accrualProduct(float p, float del, float n)
{
    // Two Singles multiply exactly in double (24 + 24 bits of mantissa fit in 53).
    const double x = static_cast<double>(del) * static_cast<double>(n);
    return static_cast<double>(p) * std::exp(x);
}

std::optional<float> accrue(float p, float del, float n)
{
    // Every failure leaves no finite Single: an infinite rate times a zero time is not a number,
    // exp beyond the double range (x above about 709.78) is infinite, and so is a product beyond
    // the Single range or with an infinite amount.
    const float result = toSingle(accrualProduct(p, del, n));
    if (!std::isfinite(result))
        return std::nullopt;
    return result;
}

float s(float p, float del, float n, FormRuntime &runtime)
{
    if (const std::optional<float> result = accrue(p, del, n))
        return *result;
    endOnOverflow(runtime);
}

void endOnOverflow(FormRuntime &runtime)
{
    runtime.messageBox(kOverflowPrompt, kOverflowTitle, MessageStyle::OkOnly);
    runtime.endProgram(EndStatus::Failure);
    throw ProgramEnded{};
}

} // namespace praxel
