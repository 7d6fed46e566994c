// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/toneplan.h"

#include <QObject>

#include <memory>

namespace praxel {

// Plays tones through the desktop's sound server, on a thread of the sound library's own, so that
// nothing here ever waits on the server: each call takes a moment's lock and returns. The server is
// reached at the first tone; should it be missing (none running, none where PULSE_SERVER points, no
// device, no client library), the tone is not heard and unavailable() tells so; a later tone tries
// again if asked to.
class TonePlayer : public QObject
{
    Q_OBJECT

public:
    explicit TonePlayer(QObject *parent = nullptr);
    ~TonePlayer() override;

    // Plays the tone from its start, after a fade of the one still sounding, if any. After a
    // server was found missing, the tone is dropped unless retry asks to look for one again.
    void play(const TonePlan &tone, bool retry);
    // Fades out the tone still sounding.
    void stop();

signals:
    // The last tone asked for could not be heard: there is no sound server to play it.
    void unavailable();

private:
    class Stream;
    std::unique_ptr<Stream> m_stream;
};

} // namespace praxel
