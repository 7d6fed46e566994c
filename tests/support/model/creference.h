// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Straightforward references built on the C library in its "C" locale, whatever the
// process locale is, to check the program's own locale-free code against.

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <string>

namespace praxel::test {

inline locale_t cLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", nullptr);
    return locale;
}

inline double referenceRead(const std::string &digits)
{
    return strtod_l(digits.c_str(), nullptr, cLocale());
}

inline std::string referencePrintG7(float value)
{
    const locale_t previous = uselocale(cLocale());
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.7G", static_cast<double>(value));
    uselocale(previous);
    return buffer;
}

} // namespace praxel::test
