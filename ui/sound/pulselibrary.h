// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <pulse/context.h>
#include <pulse/sample.h>
#include <pulse/stream.h>
#include <pulse/thread-mainloop.h>

#include <optional>

// The functions of the sound server's client library that the tone player calls, each named once:
// X(name) stands for the library's function pa_name, which becomes the member name.
#define PRAXEL_PULSE_FUNCTIONS(X)                                                                            \
    X(threaded_mainloop_new)                                                                                 \
    X(threaded_mainloop_free)                                                                                \
    X(threaded_mainloop_start)                                                                               \
    X(threaded_mainloop_stop)                                                                                \
    X(threaded_mainloop_lock)                                                                                \
    X(threaded_mainloop_unlock)                                                                              \
    X(threaded_mainloop_get_api)                                                                             \
    X(context_new)                                                                                           \
    X(context_unref)                                                                                         \
    X(context_connect)                                                                                       \
    X(context_disconnect)                                                                                    \
    X(context_get_state)                                                                                     \
    X(context_set_state_callback)                                                                            \
    X(stream_new)                                                                                            \
    X(stream_unref)                                                                                          \
    X(stream_connect_playback)                                                                               \
    X(stream_disconnect)                                                                                     \
    X(stream_get_state)                                                                                      \
    X(stream_get_time)                                                                                       \
    X(stream_get_timing_info)                                                                                \
    X(stream_get_underflow_index)                                                                            \
    X(stream_set_state_callback)                                                                             \
    X(stream_set_write_callback)                                                                             \
    X(stream_writable_size)                                                                                  \
    X(stream_write)                                                                                          \
    X(usec_to_bytes)

namespace praxel {

// The client library's functions, found in the library when the first tone is wanted. Linked with
// the program, the library and the dozen it brings (codecs for sound files among them) would be
// loaded and mapped at every start, for a window that is mostly used without a sound.
struct PulseLibrary
{
    // The library's functions, or nothing when the library or one of them is missing. The library
    // stays loaded to the program's end: its thread may still be ending when a player goes.
    static std::optional<PulseLibrary> load();

// The argument is the name the member declares, not an expression to guard with parentheses.
// NOLINTNEXTLINE(bugprone-macro-parentheses)
#define PRAXEL_PULSE_MEMBER(name) decltype(&pa_##name) name = nullptr;
    PRAXEL_PULSE_FUNCTIONS(PRAXEL_PULSE_MEMBER)
#undef PRAXEL_PULSE_MEMBER
};

} // namespace praxel
