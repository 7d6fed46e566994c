// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/sound/toneplayer.h"

#include <QCoreApplication>
#include <QMetaObject>

#include "ui/sound/pulselibrary.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <optional>
#include <utility>
#include <vector>

namespace praxel {

namespace {

constexpr std::uint32_t kRate = 48000;
constexpr std::uint8_t kChannels = 2;
// What the server holds ahead of the ear: short, so that a key's tone follows the key at once.
constexpr std::uint64_t kBufferMicroseconds = 40000;
constexpr std::uint32_t kFadeFrames = kRate / 200; // 5 ms, out of a tone cut short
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

// One connection to the server and its one playback stream, and the tone being written to it.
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

    // The tone to play next, or nothing for silence: the one sounding fades out first. Without the
    // library there is nothing to play it on.
    void next(std::optional<TonePlan> tone)
    {
        if (!m_loop)
            return;
        const Locked lock(*m_pulse, m_loop);
        if (m_tone && !m_fading) {
            m_pending = std::move(tone);
            m_fading = kFadeFrames;
        } else if (m_fading) {
            m_pending = std::move(tone);
        } else if (tone) {
            start(std::move(tone));
        }
        // Silence asked for in silence, as every key asks first, leaves the silence as it is: begun
        // again, it would fill the buffer, and the key's own tone would wait behind it. Idle, the
        // stream asks for nothing: it is filled here.
        if (m_stream && m_pulse->stream_get_state(m_stream) == PA_STREAM_READY)
            fill(m_pulse->stream_writable_size(m_stream));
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
        static_cast<Stream *>(self)->fill(bytes);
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
        if (m_pulse->stream_connect_playback(m_stream, nullptr, &buffer, PA_STREAM_ADJUST_LATENCY, nullptr,
                                             nullptr)
            < 0)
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

    // Writes up to the bytes the server asks for: the tone, a fade out of a tone cut short, then a
    // buffer's length of silence so that the tone's end is played out, then nothing.
    void fill(std::size_t bytes)
    {
        const std::size_t frames = bytes / (sizeof(float) * kChannels);
        m_samples.clear();
        const std::uint32_t silenceFrames = kRate * kBufferMicroseconds / 1000000;
        while (m_samples.size() < frames * kChannels) {
            if (!m_tone) {
                if (m_silence >= silenceFrames)
                    break;
                ++m_silence;
                m_samples.push_back(0.0f);
                m_samples.push_back(0.0f);
                continue;
            }
            const double seconds = static_cast<double>(m_frame) / kRate;
            // At its end the tone gives way to silence, which this frame then begins.
            if (seconds >= m_tone->seconds() && !m_fading) {
                start(std::nullopt);
                continue;
            }
            const ToneSample sample = m_tone->at(seconds);
            double gain = sample.gain;
            if (m_fading)
                gain *= static_cast<double>(m_fading) / kFadeFrames;
            m_phase = std::fmod(m_phase + 2.0 * std::numbers::pi * sample.hertz / kRate,
                                2.0 * std::numbers::pi);
            const double value = std::sin(m_phase) * gain * kLoudness;
            // Equal power across the ears: the tone is as loud in the middle as at either side.
            const double angle = sample.pan * std::numbers::pi / 2;
            m_samples.push_back(static_cast<float>(value * std::cos(angle)));
            m_samples.push_back(static_cast<float>(value * std::sin(angle)));
            ++m_frame;
            if (m_fading > 0) {
                --m_fading;
                if (m_fading == 0) {
                    start(std::move(m_pending));
                    m_pending.reset();
                }
            }
        }
        if (!m_samples.empty())
            m_pulse->stream_write(m_stream, m_samples.data(), m_samples.size() * sizeof(float), nullptr, 0,
                                  PA_SEEK_RELATIVE);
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
    std::optional<TonePlan> m_tone;    // being written, or silence
    std::optional<TonePlan> m_pending; // after the fade
    std::uint32_t m_fading = 0;        // frames of the fade left
    std::uint64_t m_frame = 0;         // of the tone
    double m_phase = 0.0;
    std::uint32_t m_silence = 0; // frames written since the last tone ended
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
