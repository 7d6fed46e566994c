// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/graph/graphbox.h"

#include "ui/access/announcement.h"
#include "ui/graph/colours.h"
#include "ui/graph/graphsound.h"
#include "ui/graph/graphtable.h"
#include "ui/graph/readoutplace.h"
#include "ui/graph/readouttext.h"

#include "model/numbertext.h"

#include <QEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPen>
#include <QToolTip>

#include <algorithm>
#include <array>
#include <cmath>

namespace praxel {

namespace {

QString blankDescription()
{
    return GraphBox::noGraphText() + QStringLiteral(": его строит кнопка «ОК» рамки «Построение графика»");
}

bool isCursorKey(int key)
{
    return key == Qt::Key_Home || key == Qt::Key_End || key == Qt::Key_Left || key == Qt::Key_Right;
}

} // namespace

GraphBox::GraphBox(QWidget *parent)
    : PictureBox(parent)
    , m_sound(new GraphSound(this))
{
    setAccessibleDescription(blankDescription());
    // The tooltip names the column under the pointer; only the pointer's moves tell where it is
    // finer than a whole pixel of the widget.
    setMouseTracking(true);
}

void GraphBox::cls()
{
    if (m_readout) {
        m_readout.reset();
        setAccessibleDescription(blankDescription());
    }
    moveCursor(std::nullopt);
    m_drawn.reset();
    PictureBox::cls();
}

void GraphBox::setGraph(const DrawnGraph &graph)
{
    m_readout.emplace(graph, grid());
    moveCursor(std::nullopt);
    auto text = [](float value) { return QString::fromStdString(numberText(value)); };
    setAccessibleDescription(
        QStringLiteral("Рост наращенной суммы: сумма кредита %1, непрерывная ставка "
                       "наращения %2, срок кредита %3, шаг %4, наибольшее значение %5")
            .arg(text(graph.p), text(graph.del), text(graph.n), text(graph.step), text(graph.ymax)));
}

QString GraphBox::cursorReadout() const
{
    return m_cursor ? readoutText(*m_cursor) : QString();
}

QString GraphBox::spokenReadout() const
{
    return m_cursor ? spokenText(*m_cursor) : QString();
}

QString GraphBox::noGraphText()
{
    return QStringLiteral("График еще не построен");
}

std::unique_ptr<QMimeData> GraphBox::copied(const QString &caption)
{
    if (!m_readout)
        return nullptr;
    auto data = std::make_unique<QMimeData>();
    data->setImageData(image());
    data->setText(m_cursor ? cursorReadout() : caption);
    return data;
}

std::unique_ptr<QMimeData> GraphBox::copiedTable() const
{
    if (!m_readout)
        return nullptr;
    const GraphTable table = graphTable(*m_readout);
    auto data = std::make_unique<QMimeData>();
    data->setHtml(table.html);
    data->setText(table.text);
    return data;
}

void GraphBox::gridChanged()
{
    if (m_readout)
        m_readout->setGrid(grid());
}

bool GraphBox::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        // The pointer has rested. The event comes with its place in whole pixels of the widget;
        // at a pixel ratio above 1 that may be a device column or two off. The last move gives it
        // exactly.
        QPointF at(help->pos());
        if (m_pointer && std::abs(m_pointer->x() - at.x()) < 1 && std::abs(m_pointer->y() - at.y()) < 1)
            at = *m_pointer;
        m_pointer = at;
        // The pointer puts the one cursor on the round of its column, so that a single readout
        // and mark show, and the keys go on from there. It leaves the cursor alone where no round
        // is drawn (past a curve that ends short of the term).
        if (m_readout) {
            if (const std::optional<DrawnRound> round = m_readout->atColumn(devicePixelAt(at).x))
                moveCursor(round);
        }
        return true;
    }
    return PictureBox::event(event);
}

void GraphBox::keyPressEvent(QKeyEvent *event)
{
    if (event->modifiers() & ~Qt::KeypadModifier) {
        PictureBox::keyPressEvent(event);
        return;
    }
    if (!m_readout) {
        if (GraphSound::isPlayKey(*event) || isCursorKey(event->key()))
            tellNoGraph();
        else
            PictureBox::keyPressEvent(event);
        return;
    }
    const GraphReadout &graph = *m_readout;
    if (GraphSound::isPlayKey(*event)) {
        m_sound->playCurve(graph);
        return;
    }
    // Without a cursor yet, Left and Right put it on the first round.
    const std::optional<DrawnRound> before = m_cursor;
    switch (event->key()) {
    case Qt::Key_Home:
        moveCursor(graph.first());
        break;
    case Qt::Key_End:
        moveCursor(graph.last());
        break;
    case Qt::Key_Right:
        moveCursor(m_cursor ? graph.after(*m_cursor).value_or(*m_cursor) : graph.first());
        break;
    case Qt::Key_Left:
        moveCursor(m_cursor ? graph.before(*m_cursor).value_or(*m_cursor) : graph.first());
        break;
    default:
        PictureBox::keyPressEvent(event);
        return;
    }
    m_sound->playCursor(graph, *m_cursor);
    // At either end a key that cannot move still answers, with the readout where the cursor stays.
    if (m_cursor == before)
        sayReplacedText(this, spokenReadout(), spokenReadout());
}

void GraphBox::mouseMoveEvent(QMouseEvent *event)
{
    // Qt 6.4 gives the widget the pointer's place on it and on the screen rounded to whole pixels
    // of the widget, and the one on the screen is off besides by the rounding of the window's own
    // place at a fractional pixel ratio. Its place in the window comes as exact as the pointer's.
    const bool arrived = !m_pointer;
    m_pointer = event->scenePosition() - mapTo(window(), QPointF(0, 0));
    if (arrived && m_cursor && !hasFocus())
        update(); // the cursor shows while the pointer is over the picture
    PictureBox::mouseMoveEvent(event);
}

void GraphBox::leaveEvent(QEvent *event)
{
    m_pointer.reset();
    if (m_cursor && !hasFocus())
        update();
    PictureBox::leaveEvent(event);
}

// Once for each key that would read a graph, in words both seen on the picture and heard.
void GraphBox::tellNoGraph()
{
    QToolTip::showText(mapToGlobal(rect().center()), noGraphText(), this);
    sayReplacedText(this, QString(), noGraphText());
}

void GraphBox::moveCursor(const std::optional<DrawnRound> &to)
{
    if (to == m_cursor)
        return;
    const QString before = spokenReadout();
    m_cursor = to;
    update();
    // A screen reader hears the new readout, and nothing before it. The sum is the picture's value
    // too, read when asked for; a change of it is not sent, as a screen reader answers one by
    // saying the picture's name and role first, seconds of speech that the next key cuts short
    // together with the readout queued behind them.
    sayReplacedText(this, before, spokenReadout());
}

// The cursor is a thin mark over the picture, like the focus mark: a line down the round's column
// and a ring round its point, with the readout beside it in the colours of a tooltip. It shows
// while the learner can be looking for it: with the focus on the picture or the pointer over it.
void GraphBox::paintMarks(QPainter &p) const
{
    if (!m_readout || !m_cursor || !(hasFocus() || m_pointer))
        return;
    const QPointF point = widgetPointOf(m_readout->pixelOf(*m_cursor));
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(markColour(palette().color(QPalette::Highlight), background()), 1));
    p.drawLine(QPointF(point.x(), 0), QPointF(point.x(), height()));
    p.drawEllipse(point, 4.0, 4.0);

    // In the look of the pointer's tooltip, so that the same text looks the same either way.
    const QString text = readoutText(*m_cursor);
    const QPalette tip = QToolTip::palette();
    p.setFont(QToolTip::font());
    const QFontMetrics metrics(p.font());
    const QRectF box = readoutBox(point, QSizeF(metrics.horizontalAdvance(text) + 8, metrics.height() + 4));
    p.setPen(tip.color(QPalette::Inactive, QPalette::ToolTipText));
    p.setBrush(tip.color(QPalette::Inactive, QPalette::ToolTipBase));
    p.drawRect(box);
    p.drawText(box, Qt::AlignCenter, text);
}

// An image's key changes with whatever changes its pixels, a new background included.
const DrawnPixels &GraphBox::drawnPixels() const
{
    if (!m_drawn || m_drawnKey != drawing().cacheKey()) {
        m_drawn.emplace(drawing(), background().rgb());
        m_drawnKey = drawing().cacheKey();
    }
    return *m_drawn;
}

// Where the readout box goes for the cursor's point: beside the line, or else above or below the
// point, clear of the ring, inside the picture, and over nothing drawn; placeReadout() finds the
// place on the picture's device pixels.
QRectF GraphBox::readoutBox(QPointF point, QSizeF size) const
{
    constexpr qreal kGap = 8;    // from the line and from the point, clear of the ring
    constexpr qreal kMargin = 2; // from the picture's edge, clear of the focus mark
    constexpr qreal kFrame = 1;  // the box's frame is drawn half a pixel beyond it, and smoothed
    const qreal ratio = devicePixelRatioF();
    auto atLeast = [ratio](qreal length) { return static_cast<int>(std::ceil(length * ratio)); };
    auto atMost = [ratio](qreal length) { return static_cast<int>(std::floor(length * ratio)); };
    const DevicePixel at = devicePixelAt(point);
    const ReadoutRoom room{
        QPoint(at.x, at.y),
        QSize(atLeast(size.width() + 2 * kFrame), atLeast(size.height() + 2 * kFrame)),
        atLeast(kGap),
        QRect(QPoint(atLeast(kMargin), atLeast(kMargin)),
              QPoint(atMost(width() - kMargin) - 1, atMost(height() - kMargin) - 1)),
    };
    const QRect place = placeReadout(drawnPixels(), room);
    return QRectF(QPointF(place.topLeft()) / ratio, QSizeF(place.size()) / ratio)
        .adjusted(kFrame, kFrame, -kFrame, -kFrame);
}

} // namespace praxel
