// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <pulse/context.h>
#include <pulse/sample.h>
#include <pulse/stream.h>
#include <pulse/thread-mainloop.h>

#include <optional>

namespace praxel {

// The functions of the sound server's client library that the tone player calls, found in the
// library when the first tone is wanted. Linked with the program, the library and the dozen it
// brings (codecs for sound files among them) would be loaded and mapped at every start, for a
// window that is mostly used without a sound.
struct PulseLibrary
{
    // The library's functions, or nothing when the library or one of them is missing. The library
    // stays loaded to the program's end: its thread may still be ending when a player goes.
    static std::optional<PulseLibrary> load();

    decltype(&pa_threaded_mainloop_new) threaded_mainloop_new = nullptr;
    decltype(&pa_threaded_mainloop_free) threaded_mainloop_free = nullptr;
    decltype(&pa_threaded_mainloop_start) threaded_mainloop_start = nullptr;
    decltype(&pa_threaded_mainloop_stop) threaded_mainloop_stop = nullptr;
    decltype(&pa_threaded_mainloop_lock) threaded_mainloop_lock = nullptr;
    decltype(&pa_threaded_mainloop_unlock) threaded_mainloop_unlock = nullptr;
    decltype(&pa_threaded_mainloop_get_api) threaded_mainloop_get_api = nullptr;
    decltype(&pa_context_new) context_new = nullptr;
    decltype(&pa_context_unref) context_unref = nullptr;
    decltype(&pa_context_connect) context_connect = nullptr;
    decltype(&pa_context_disconnect) context_disconnect = nullptr;
    decltype(&pa_context_get_state) context_get_state = nullptr;
    decltype(&pa_context_set_state_callback) context_set_state_callback = nullptr;
    decltype(&pa_stream_new) stream_new = nullptr;
    decltype(&pa_stream_unref) stream_unref = nullptr;
    decltype(&pa_stream_connect_playback) stream_connect_playback = nullptr;
    decltype(&pa_stream_disconnect) stream_disconnect = nullptr;
    decltype(&pa_stream_get_state) stream_get_state = nullptr;
    decltype(&pa_stream_set_state_callback) stream_set_state_callback = nullptr;
    decltype(&pa_stream_set_write_callback) stream_set_write_callback = nullptr;
    decltype(&pa_stream_writable_size) stream_writable_size = nullptr;
    decltype(&pa_stream_write) stream_write = nullptr;
    decltype(&pa_usec_to_bytes) usec_to_bytes = nullptr;
};

} // namespace praxel
