// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/sound/toneplayer.h"

#include <QCoreApplication>
#include <QMetaObject>

#include "ui/sound/pulselibrary.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <numbers>
#include <optional>
#include <utility>
#include <vector>

namespace praxel {

namespace {

constexpr std::uint32_t kRate = 48000;
constexpr std::uint8_t kChannels = 2;
constexpr std::size_t kFrameBytes = sizeof(float) * kChannels;
// What the server holds ahead of the ear: short, so that a key's tone follows the key at once.
constexpr std::uint64_t kBufferMicroseconds = 40000;
constexpr std::size_t kBufferFrames = kRate * kBufferMicroseconds / 1000000;
constexpr std::size_t kFadeFrames = kRate / 200; // 5 ms, out of a sound cut short
// How far past the next frame the server mixes a new sound begins: time for its frames to reach
// the server and be taken in place of those it holds, before it mixes them.
constexpr std::size_t kLeadFrames = kRate / 500; // 2 ms
constexpr double kLoudness = 0.3;

// The lock of the sound library's thread, held for a scope.
class Locked
{
public:
    Locked(const PulseLibrary &pulse, pa_threaded_mainloop *loop)
        : m_pulse(pulse)
        , m_loop(loop)
    {
        m_pulse.threaded_mainloop_lock(m_loop);
    }
    ~Locked() { m_pulse.threaded_mainloop_unlock(m_loop); }
    Locked(const Locked &) = delete;
    Locked &operator=(const Locked &) = delete;

private:
    const PulseLibrary &m_pulse;
    pa_threaded_mainloop *m_loop;
};

} // namespace

// One connection to the server and its one playback stream, and the sound being written to it.
//
// A new sound does not wait behind what the server holds: the frames written that the server has
// not yet mixed are written again, the sound they held fading out under the new one's start, so
// that the new sound is heard as soon as the key, and the old one leaves from the sample the ear
// is at.
class TonePlayer::Stream
{
public:
    explicit Stream(std::function<void()> failed)
        : m_failed(std::move(failed))
        , m_pulse(PulseLibrary::load())
        , m_loop(m_pulse ? m_pulse->threaded_mainloop_new() : nullptr)
    {
    }

    ~Stream()
    {
        if (!m_loop)
            return;
        {
            const Locked lock(*m_pulse, m_loop);
            closeStream();
            if (m_context) {
                m_pulse->context_set_state_callback(m_context, nullptr, nullptr);
                m_pulse->context_disconnect(m_context);
                m_pulse->context_unref(m_context);
            }
        }
        m_pulse->threaded_mainloop_stop(m_loop);
        m_pulse->threaded_mainloop_free(m_loop);
    }

    Stream(const Stream &) = delete;
    Stream &operator=(const Stream &) = delete;

    // Starts the connection; false, and failed, when it cannot even begin.
    bool open()
    {
        // Once connected, only the library's thread tells of a failure.
        if (connect())
            return true;
        m_hasFailed = true;
        return false;
    }

    bool hasFailed()
    {
        if (!m_loop)
            return true;
        const Locked lock(*m_pulse, m_loop);
        return m_hasFailed;
    }

    // The tone to play next, or nothing for silence, in place of what sounds from now on, which
    // fades out under its start. Without the library there is nothing to play it on.
    void next(std::optional<TonePlan> tone)
    {
        if (!m_loop)
            return;
        const Locked lock(*m_pulse, m_loop);
        // Silence asked for in silence, as every key asks first, leaves the silence as it is:
        // begun again, it would fill the buffer for nothing.
        if (!tone && !m_tone)
            return;
        if (!m_stream || m_pulse->stream_get_state(m_stream) != PA_STREAM_READY) {
            // Nothing is written yet: the stream, once open, starts with this.
            start(std::move(tone));
            return;
        }
        const std::size_t replaced = replaceable();
        fadeOut(replaced);
        start(std::move(tone));
        // Idle, the stream asks for nothing: it is filled here, the frames taken back again too.
        fill(m_pulse->stream_writable_size(m_stream) + replaced * kFrameBytes, replaced);
    }

private:
    bool connect()
    {
        if (!m_loop)
            return false;
        const QByteArray name = QCoreApplication::applicationName().toUtf8();
        m_context = m_pulse->context_new(m_pulse->threaded_mainloop_get_api(m_loop), name.constData());
        if (!m_context)
            return false;
        m_pulse->context_set_state_callback(m_context, &Stream::contextChanged, this);
        // No server is started for the program: with none there, the tone is not heard.
        if (m_pulse->context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
            return false;
        return m_pulse->threaded_mainloop_start(m_loop) >= 0;
    }

    void start(std::optional<TonePlan> tone)
    {
        m_tone = std::move(tone);
        m_frame = 0;
        m_phase = 0.0;
        m_silence = 0;
    }

    void fail()
    {
        if (m_hasFailed)
            return;
        m_hasFailed = true;
        m_failed();
    }

    static void contextChanged(pa_context *context, void *self)
    {
        auto *stream = static_cast<Stream *>(self);
        switch (stream->m_pulse->context_get_state(context)) {
        case PA_CONTEXT_READY:
            stream->openStream();
            break;
        case PA_CONTEXT_FAILED:
        case PA_CONTEXT_TERMINATED:
            stream->closeStream();
            stream->fail();
            break;
        default:
            break;
        }
    }

    static void streamChanged(pa_stream *s, void *self)
    {
        auto *stream = static_cast<Stream *>(self);
        switch (stream->m_pulse->stream_get_state(s)) {
        case PA_STREAM_FAILED:
        case PA_STREAM_TERMINATED:
            stream->fail();
            break;
        default:
            break;
        }
    }

    static void writable(pa_stream * /*stream*/, std::size_t bytes, void *self)
    {
        static_cast<Stream *>(self)->fill(bytes, 0);
    }

    void openStream()
    {
        const pa_sample_spec format{PA_SAMPLE_FLOAT32NE, kRate, kChannels};
        m_stream = m_pulse->stream_new(m_context, "graph", &format, nullptr);
        if (!m_stream) {
            fail();
            return;
        }
        m_pulse->stream_set_state_callback(m_stream, &Stream::streamChanged, this);
        m_pulse->stream_set_write_callback(m_stream, &Stream::writable, this);
        const auto length = static_cast<std::uint32_t>(m_pulse->usec_to_bytes(kBufferMicroseconds, &format));
        const auto unset = static_cast<std::uint32_t>(-1);
        const pa_buffer_attr buffer{unset, length, unset, unset, unset};
        // The server's clock is followed between its reports, so that the frame being heard is
        // known at any moment.
        const auto flags = static_cast<pa_stream_flags_t>(
            PA_STREAM_ADJUST_LATENCY | PA_STREAM_AUTO_TIMING_UPDATE | PA_STREAM_INTERPOLATE_TIMING);
        if (m_pulse->stream_connect_playback(m_stream, nullptr, &buffer, flags, nullptr, nullptr) < 0)
            fail();
    }

    void closeStream()
    {
        if (!m_stream)
            return;
        m_pulse->stream_set_state_callback(m_stream, nullptr, nullptr);
        m_pulse->stream_set_write_callback(m_stream, nullptr, nullptr);
        m_pulse->stream_disconnect(m_stream);
        m_pulse->stream_unref(m_stream);
        m_stream = nullptr;
    }

    // How many of the frames written the server has not yet taken in to mix, where a new sound can
    // take their place: none before the server has told where it plays, nor once it has played
    // them all and stopped. Frames it has taken in are left as they are: taken back, they would
    // have it undo what it mixed, which not every server can, and the ear would hear the seam.
    std::size_t replaceable()
    {
        pa_usec_t heard = 0;
        if (m_pulse->stream_get_time(m_stream, &heard) < 0)
            return 0;
        // Told while the stream stood dry, the server's last report is of no use until it says
        // again: the tone written since may be playing already.
        const pa_timing_info *timing = m_pulse->stream_get_timing_info(m_stream);
        if (!timing || !timing->playing)
            return 0;
        if (m_pulse->stream_get_underflow_index(m_stream)
            >= static_cast<std::int64_t>(m_written * kFrameBytes))
            return 0;
        // The server mixes a sink's latency ahead of the frame being heard.
        const std::uint64_t from = (heard + timing->sink_usec) * kRate / 1000000 + kLeadFrames;
        if (from >= m_written)
            return 0;
        return std::min<std::size_t>(m_written - from, m_history.size() / kChannels);
    }

    // The fade out of what would have sounded from the frames to be replaced on: those frames as
    // written, then the sound's own course on from where the writing had got to.
    void fadeOut(std::size_t replaced)
    {
        const auto from = m_history.end() - static_cast<std::ptrdiff_t>(replaced * kChannels);
        std::vector<float> fade(
            from,
            from + static_cast<std::ptrdiff_t>(std::min<std::size_t>(replaced, kFadeFrames) * kChannels));
        if (fade.size() < kFadeFrames * kChannels)
            render(kFadeFrames - fade.size() / kChannels, fade);
        fade.resize(kFadeFrames * kChannels, 0.0f);
        for (std::size_t frame = 0; frame < kFadeFrames; ++frame) {
            const float gain = static_cast<float>(kFadeFrames - frame) / static_cast<float>(kFadeFrames);
            for (std::size_t channel = 0; channel < kChannels; ++channel)
                fade[frame * kChannels + channel] *= gain;
        }
        m_fadeOut = std::move(fade);
    }

    // Appends up to frames frames: the tone, then a buffer's length of silence so that the tone's
    // end is played out, then nothing; a fade out of a sound cut short sounds under their start.
    void render(std::size_t frames, std::vector<float> &samples)
    {
        const std::size_t begin = samples.size();
        while (samples.size() < begin + frames * kChannels) {
            if (!m_tone) {
                if (m_silence >= kBufferFrames)
                    break;
                ++m_silence;
                samples.push_back(0.0f);
                samples.push_back(0.0f);
                continue;
            }
            const double seconds = static_cast<double>(m_frame) / kRate;
            // At its end the tone gives way to silence, which this frame then begins.
            if (seconds >= m_tone->seconds()) {
                start(std::nullopt);
                continue;
            }
            const ToneSample sample = m_tone->at(seconds);
            m_phase = std::fmod(m_phase + 2.0 * std::numbers::pi * sample.hertz / kRate,
                                2.0 * std::numbers::pi);
            const double value = std::sin(m_phase) * sample.gain * kLoudness;
            // Equal power across the ears: the tone is as loud in the middle as at either side.
            const double angle = sample.pan * std::numbers::pi / 2;
            samples.push_back(static_cast<float>(value * std::cos(angle)));
            samples.push_back(static_cast<float>(value * std::sin(angle)));
            ++m_frame;
        }
        // What follows a fade is at least a buffer of silence, longer than the fade.
        const std::size_t mixed = std::min(m_fadeOut.size(), samples.size() - begin);
        for (std::size_t k = 0; k < mixed; ++k)
            samples[begin + k] += m_fadeOut[k];
        m_fadeOut.erase(m_fadeOut.begin(), m_fadeOut.begin() + static_cast<std::ptrdiff_t>(mixed));
    }

    // Writes up to the bytes asked for, from replaced frames before the end of what was written.
    void fill(std::size_t bytes, std::size_t replaced)
    {
        m_samples.clear();
        render(bytes / kFrameBytes, m_samples);
        // Nothing of what was taken back may stay behind the new sound.
        m_samples.resize(std::max(m_samples.size(), replaced * kChannels), 0.0f);
        if (m_samples.empty())
            return;
        m_pulse->stream_write(m_stream, m_samples.data(), m_samples.size() * sizeof(float), nullptr,
                              -static_cast<std::int64_t>(replaced * kFrameBytes), PA_SEEK_RELATIVE);
        m_written += m_samples.size() / kChannels - replaced;
        m_history.resize(m_history.size() - replaced * kChannels);
        m_history.insert(m_history.end(), m_samples.begin(), m_samples.end());
        // Kept: more than the server holds, which is all a new sound may take back.
        constexpr std::size_t kept = 2 * kBufferFrames * kChannels;
        if (m_history.size() > kept)
            m_history.erase(m_history.begin(), m_history.end() - static_cast<std::ptrdiff_t>(kept));
    }

    // Set when the stream is made and never changed: read from both threads without the lock.
    std::function<void()> m_failed;      // called on the library's thread, at most once
    std::optional<PulseLibrary> m_pulse; // none: the library is not there, nor is a tone heard
    pa_threaded_mainloop *m_loop = nullptr;

    // Shared with the library's thread, whose callbacks run with the lock held: read and written
    // only under the lock, or while that thread is not running.
    pa_context *m_context = nullptr;
    pa_stream *m_stream = nullptr;
    bool m_hasFailed = false;
    std::optional<TonePlan> m_tone; // being written, or silence
    std::uint64_t m_frame = 0;      // of the tone
    double m_phase = 0.0;
    std::uint32_t m_silence = 0;  // frames written since the last tone ended
    std::vector<float> m_fadeOut; // of a sound cut short, still to be written under what follows
    std::uint64_t m_written = 0;  // frames into the stream where the next write goes
    std::vector<float> m_history; // the last frames written, up to m_written
    std::vector<float> m_samples;
};

TonePlayer::TonePlayer(QObject *parent)
    : QObject(parent)
{
}

TonePlayer::~TonePlayer() = default;

void TonePlayer::play(const TonePlan &tone, bool retry)
{
    // A server missing at the last try may have come since.
    if (m_stream && m_stream->hasFailed()) {
        if (!retry)
            return;
        m_stream.reset();
    }
    if (!m_stream) {
        // Told from the library's thread, heard on this one.
        m_stream = std::make_unique<Stream>(
            [this] { QMetaObject::invokeMethod(this, &TonePlayer::unavailable, Qt::QueuedConnection); });
        if (!m_stream->open()) {
            QMetaObject::invokeMethod(this, &TonePlayer::unavailable, Qt::QueuedConnection);
            return;
        }
    }
    m_stream->next(tone);
}

void TonePlayer::stop()
{
    if (m_stream)
        m_stream->next(std::nullopt);
}

} // namespace praxel
