// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/graphbox.h"

#include "ui/announcement.h"
#include "ui/numbertext.h"

#include <QAccessible>
#include <QEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPen>
#include <QToolTip>

#include <algorithm>

namespace praxel {

namespace {

QString blankDescription()
{
    return QStringLiteral("Рост наращенной суммы от начала до конца срока кредита с заданным шагом");
}

} // namespace

GraphBox::GraphBox(QWidget *parent)
    : PictureBox(parent)
{
    setAccessibleDescription(blankDescription());
}

void GraphBox::cls()
{
    if (m_readout) {
        m_readout.reset();
        setAccessibleDescription(blankDescription());
    }
    moveCursor(std::nullopt);
    PictureBox::cls();
}

void GraphBox::setGraph(const DrawnGraph &graph)
{
    m_readout.emplace(graph, grid());
    moveCursor(std::nullopt);
    setAccessibleDescription(QStringLiteral("Рост наращенной суммы: сумма кредита %1, непрерывная ставка "
                                            "наращения %2, срок кредита %3, шаг %4, наибольшее значение %5")
                                 .arg(numberText(graph.p), numberText(graph.del), numberText(graph.n),
                                      numberText(graph.step), numberText(graph.ymax)));
}

QString GraphBox::cursorReadout() const
{
    return m_cursor ? readoutText(*m_cursor) : QString();
}

QString GraphBox::readoutText(const DrawnRound &round)
{
    return QStringLiteral("t = %1; s = %2").arg(numberText(round.t), numberText(round.s));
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

void GraphBox::gridChanged()
{
    if (m_readout)
        m_readout->setGrid(grid());
}

bool GraphBox::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        const std::optional<DrawnRound> round = m_readout ? m_readout->atColumn(devicePixelAt(help->pos()).x)
                                                          : std::nullopt;
        if (round)
            QToolTip::showText(help->globalPos(), readoutText(*round), this);
        else
            QToolTip::hideText();
        return true;
    }
    return PictureBox::event(event);
}

void GraphBox::keyPressEvent(QKeyEvent *event)
{
    if (!m_readout || event->modifiers() & ~Qt::KeypadModifier) {
        PictureBox::keyPressEvent(event);
        return;
    }
    const GraphReadout &graph = *m_readout;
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
    // At either end a key that cannot move still answers, with the readout where the cursor stays.
    if (m_cursor == before)
        sayReplacedText(this, cursorReadout(), cursorReadout());
}

void GraphBox::moveCursor(const std::optional<DrawnRound> &to)
{
    if (to == m_cursor)
        return;
    const QString before = cursorReadout();
    m_cursor = to;
    update();
    // A screen reader hears the new readout: the sum as the value, the whole readout as the text.
    QAccessibleValueChangeEvent value(this,
                                      m_cursor ? QVariant(static_cast<double>(m_cursor->s)) : QVariant());
    QAccessible::updateAccessibility(&value);
    sayReplacedText(this, before, cursorReadout());
}

// The cursor is a thin mark over the picture, like the focus mark: a line down the round's column
// and a ring round its point, with the readout beside it in the colours of a tooltip.
void GraphBox::paintFocusMarks(QPainter &p) const
{
    if (!m_readout || !m_cursor)
        return;
    const QPointF point = widgetPointOf(m_readout->pixelOf(*m_cursor));
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(palette().color(QPalette::Highlight), 1));
    p.drawLine(QPointF(point.x(), 0), QPointF(point.x(), height()));
    p.drawEllipse(point, 4.0, 4.0);

    // In the look of the pointer's tooltip, so that the same text looks the same either way.
    const QString text = readoutText(*m_cursor);
    const QPalette tip = QToolTip::palette();
    p.setFont(QToolTip::font());
    const QFontMetrics metrics(p.font());
    QRectF box(QPointF(), QSizeF(metrics.horizontalAdvance(text) + 8, metrics.height() + 4));
    // Right of the mark and above the point where it fits, else left of it or below it.
    box.moveBottomLeft(point + QPointF(8, -8));
    if (box.right() > width() - 2)
        box.moveRight(point.x() - 8);
    if (box.top() < 2)
        box.moveTop(point.y() + 8);
    box.moveLeft(std::clamp(box.left(), 2.0, std::max(2.0, width() - 2 - box.width())));
    box.moveTop(std::clamp(box.top(), 2.0, std::max(2.0, height() - 2 - box.height())));
    p.setPen(tip.color(QPalette::Inactive, QPalette::ToolTipText));
    p.setBrush(tip.color(QPalette::Inactive, QPalette::ToolTipBase));
    p.drawRect(box);
    p.drawText(box, Qt::AlignCenter, text);
}

} // namespace praxel
