// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/graph/graphsound.h"

#include "ui/access/announcement.h"
#include "ui/sound/toneplayer.h"

#include "model/toneplan.h"

#include <QEvent>
#include <QKeyEvent>
#include <QToolTip>
#include <QWidget>

namespace praxel {

GraphSound::GraphSound(QWidget *picture)
    : QObject(picture)
    , m_picture(picture)
    , m_player(new TonePlayer(this))
{
    picture->installEventFilter(this);
    connect(m_player, &TonePlayer::unavailable, this, &GraphSound::tellUnavailable);
}

GraphSound::~GraphSound() = default;

bool GraphSound::isPlayKey(const QKeyEvent &event)
{
    // Qt names the key by what it types, so under a Russian layout H comes as the letter Р.
    const QString text = event.text();
    return event.key() == Qt::Key_H || text == QStringLiteral("р") || text == QStringLiteral("Р");
}

QString GraphSound::unavailableText()
{
    return QStringLiteral("Звук недоступен: нет звукового сервера");
}

void GraphSound::playCurve(const GraphReadout &graph)
{
    m_curveAsked = true;
    m_player->play(TonePlan::ofCurve(graph), true);
}

void GraphSound::playCursor(const GraphReadout &graph, const DrawnRound &round)
{
    m_curveAsked = false;
    // Only H looks for a missing server again: a cursor key stays as quick as its readout.
    m_player->play(TonePlan::ofCursor(graph, round), false);
}

void GraphSound::stop()
{
    m_player->stop();
}

bool GraphSound::eventFilter(QObject *watched, QEvent *event)
{
    // Every key comes first as a shortcut's chance, those that then go elsewhere (F1, Tab) too: the
    // curve stops, and the key goes on to do its own job.
    switch (event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::FocusOut:
    case QEvent::Hide:
        stop();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

// Once for each H that found no sound: a cursor key's readout is heard whether its tone is or not.
void GraphSound::tellUnavailable()
{
    if (!m_curveAsked)
        return;
    m_curveAsked = false;
    QToolTip::showText(m_picture->mapToGlobal(m_picture->rect().center()), unavailableText(), m_picture);
    sayReplacedText(m_picture, QString(), unavailableText());
}

} // namespace praxel
