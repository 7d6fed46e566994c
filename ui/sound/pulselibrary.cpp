// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/sound/pulselibrary.h"

#include <QLibrary>

#include <type_traits>

namespace praxel {

// Opens the sound client library at run time and fills a table of function pointers from it, all
// or nothing. On failure the caller gets an empty optional; the tone player then creates no main
// loop and its open() returns false.
std::optional<PulseLibrary> PulseLibrary::load()
{
    // The client library's ABI is that of its first version, which its file name carries.
    QLibrary library(QStringLiteral("pulse"), 0);
    if (!library.load())
        return std::nullopt;
    PulseLibrary pulse;
    bool found = true;
    // The cast takes its type from the member passed in, so the header's declarations set each
    // signature. One null result keeps found false through all later lookups.
    const auto resolve = [&library, &found](auto &function, const char *name) {
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(library.resolve(name));
        found = found && function != nullptr;
    };
// Each member is the function of its name with the library's prefix.
#define PRAXEL_RESOLVE(member) resolve(pulse.member, "pa_" #member)
    // A member added to the header needs a line in this list too: without one it stays null and
    // found does not show it.
    PRAXEL_RESOLVE(threaded_mainloop_new);
    PRAXEL_RESOLVE(threaded_mainloop_free);
    PRAXEL_RESOLVE(threaded_mainloop_start);
    PRAXEL_RESOLVE(threaded_mainloop_stop);
    PRAXEL_RESOLVE(threaded_mainloop_lock);
    PRAXEL_RESOLVE(threaded_mainloop_unlock);
    PRAXEL_RESOLVE(threaded_mainloop_get_api);
    PRAXEL_RESOLVE(context_new);
    PRAXEL_RESOLVE(context_unref);
    PRAXEL_RESOLVE(context_connect);
    PRAXEL_RESOLVE(context_disconnect);
    PRAXEL_RESOLVE(context_get_state);
    PRAXEL_RESOLVE(context_set_state_callback);
    PRAXEL_RESOLVE(stream_new);
    PRAXEL_RESOLVE(stream_unref);
    PRAXEL_RESOLVE(stream_connect_playback);
    PRAXEL_RESOLVE(stream_disconnect);
    PRAXEL_RESOLVE(stream_get_state);
    PRAXEL_RESOLVE(stream_set_state_callback);
    PRAXEL_RESOLVE(stream_set_write_callback);
    PRAXEL_RESOLVE(stream_writable_size);
    PRAXEL_RESOLVE(stream_write);
    PRAXEL_RESOLVE(usec_to_bytes);
#undef PRAXEL_RESOLVE
    if (!found)
        return std::nullopt;
    // Destroying the local QLibrary does not unload the library, so the copied pointers stay valid
    // after the return.
    return pulse;
}

} // namespace praxel
