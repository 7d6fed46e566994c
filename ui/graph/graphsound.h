// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/graphreadout.h"

#include <QObject>

class QKeyEvent;
class QWidget;

namespace praxel {

class TonePlayer;

// The graph heard: H plays the drawn curve as one tone from the first round to the last, and each
// cursor key the short tone of its round. Any key, or the focus leaving, stops the curve. Without a
// sound server, H says so, in words both heard and seen on the picture.
class GraphSound : public QObject
{
    Q_OBJECT

public:
    // Listens on the picture for what stops the tone.
    explicit GraphSound(QWidget *picture);
    ~GraphSound() override;

    // H, with the Latin layout or the Russian one, where the same key types "р".
    static bool isPlayKey(const QKeyEvent &event);
    // The words said when there is no sound to hear.
    static QString unavailableText();

    void playCurve(const GraphReadout &graph);
    void playCursor(const GraphReadout &graph, const DrawnRound &round);
    void stop();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void tellUnavailable();

    QWidget *m_picture;
    TonePlayer *m_player;
    bool m_curveAsked = false; // the last tone asked for is the curve's
};

} // namespace praxel
