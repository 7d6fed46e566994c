// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/sound/pulselibrary.h"

#include <QLibrary>

#include <type_traits>

namespace praxel {

std::optional<PulseLibrary> PulseLibrary::load()
{
    // The client library's ABI is that of its first version, which its file name carries.
    QLibrary library(QStringLiteral("pulse"), 0);
    if (!library.load())
        return std::nullopt;
    PulseLibrary pulse;
    bool found = true;
    const auto resolve = [&library, &found](auto &function, const char *name) {
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(library.resolve(name));
        found = found && function != nullptr;
    };
#define PRAXEL_PULSE_RESOLVE(name) resolve(pulse.name, "pa_" #name);
    PRAXEL_PULSE_FUNCTIONS(PRAXEL_PULSE_RESOLVE)
#undef PRAXEL_PULSE_RESOLVE
    if (!found)
        return std::nullopt;
    return pulse;
}

} // namespace praxel
