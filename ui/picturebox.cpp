// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/picturebox.h"

#include "ui/announcement.h"
#include "ui/numbertext.h"
#include "ui/pictureaccessible.h"

#include <QAccessible>
#include <QEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPen>
#include <QResizeEvent>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace praxel {

namespace {

const QString kBlankDescription = QStringLiteral(
    "Рост наращенной суммы от начала до конца срока кредита с заданным шагом");

} // namespace

PictureBox::PictureBox(QWidget *parent)
    : QWidget(parent)
{
    // Every pixel comes from the backing image; the picture box is in the window's tab order.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    // The interface first: Qt keeps the one it makes for a widget when its description is set.
    PictureAccessible::install();
    setAccessibleDescription(kBlankDescription);
    fitImage();
}

PictureBox::~PictureBox()
{
    endPainting();
}

void PictureBox::cls()
{
    if (m_readout) {
        m_readout.reset();
        setAccessibleDescription(kBlankDescription);
    }
    moveCursor(std::nullopt);
    endPainting();
    fitImage();
    m_image.fill(palette().color(backgroundRole()));
    m_x = 0.0f;
    m_y = 0.0f;
    changed();
    m_blank = true;
}

void PictureBox::scale(float x1, float y1, float x2, float y2)
{
    fitImage();
    m_scale = Scale{x1, y1, x2, y2};
    updateGrid();
}

void PictureBox::setDrawWidth(int width)
{
    m_drawWidth = width;
}

int PictureBox::drawWidth() const
{
    return m_drawWidth;
}

void PictureBox::line(float x1, float y1, float x2, float y2, Rgb colour)
{
    drawLine(m_grid.pixelOf(x1, y1), m_grid.pixelOf(x2, y2), QColor(colour.red, colour.green, colour.blue));
    m_x = x2;
    m_y = y2;
}

void PictureBox::line(float x, float y)
{
    drawLine(m_grid.pixelOf(m_x, m_y), m_grid.pixelOf(x, y), palette().color(foregroundRole()));
    m_x = x;
    m_y = y;
}

void PictureBox::pset(float x, float y)
{
    const DevicePixel at = m_grid.pixelOf(x, y);
    const int diameter = deviceWidth(m_drawWidth);
    const QRgb colour = palette().color(foregroundRole()).rgb();
    // A disc of whole pixels, as wide as the width, over the pixel of the point (an even width
    // puts the extra pixel on the right and below): drawn row by row so that its size is exact.
    // The rows are written straight into the image, opaque as everything here is painted: the
    // painter would cost more per row than the row itself.
    const int left = at.x - (diameter - 1) / 2;
    const int top = at.y - (diameter - 1) / 2;
    const double radius = diameter / 2.0;
    painter(); // as for any drawing: the image fits the widget and is the painter's alone
    for (int row = std::max(0, -top); row < diameter && top + row < m_image.height(); ++row) {
        const double dy = row + 0.5 - radius;
        const double half = std::sqrt(radius * radius - dy * dy);
        const int first = std::max(0, left + static_cast<int>(std::ceil(radius - 0.5 - half)));
        const int last = std::min(m_image.width() - 1,
                                  left + static_cast<int>(std::floor(radius - 0.5 + half)));
        if (first <= last) {
            auto *pixels = reinterpret_cast<QRgb *>(m_image.scanLine(top + row));
            std::fill(pixels + first, pixels + last + 1, colour);
        }
    }
    m_x = x;
    m_y = y;
    changed();
}

float PictureBox::currentX() const
{
    return m_x;
}

float PictureBox::currentY() const
{
    return m_y;
}

void PictureBox::setCurrentX(float x)
{
    m_x = x;
}

void PictureBox::setCurrentY(float y)
{
    m_y = y;
}

std::optional<PixelGrid> PictureBox::pixelGridFor(float x1, float y1, float x2, float y2) const
{
    // Painting is opaque and unsmoothed from whole device pixels, which is what the grid promises.
    return gridFor(Scale{x1, y1, x2, y2});
}

QImage PictureBox::image()
{
    endPainting();
    QImage copy = m_image;
    copy.setDevicePixelRatio(m_ratio);
    return copy;
}

void PictureBox::paintEvent(QPaintEvent * /*event*/)
{
    fitImage(); // the window may have moved to a screen of another pixel ratio
    endPainting();
    m_updatePending = false;
    QPainter p(this);
    p.drawImage(QRectF(rect()), m_image);
    // The picture box is in the tab order, so a keyboard user must see when it has the focus.
    // The mark is painted over the picture, never into it.
    if (hasFocus()) {
        p.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        if (m_readout && m_cursor)
            paintCursor(p, *m_readout);
    }
}

// The cursor is a thin mark over the picture, like the focus mark: a line down the round's column
// and a ring round its point, with the readout beside it in the colours of a tooltip.
void PictureBox::paintCursor(QPainter &p, const GraphReadout &readout) const
{
    const DevicePixel at = readout.pixelOf(*m_cursor);
    const QPointF point((at.x + 0.5) / m_ratio, (at.y + 0.5) / m_ratio);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(palette().color(QPalette::Highlight), 1));
    p.drawLine(QPointF(point.x(), 0), QPointF(point.x(), height()));
    p.drawEllipse(point, 4.0, 4.0);

    const QString text = readoutText(*m_cursor);
    const QFontMetrics metrics(font());
    QRectF box(QPointF(), QSizeF(metrics.horizontalAdvance(text) + 8, metrics.height() + 4));
    // Right of the mark and above the point where it fits, else left of it or below it.
    box.moveBottomLeft(point + QPointF(8, -8));
    if (box.right() > width() - 2)
        box.moveRight(point.x() - 8);
    if (box.top() < 2)
        box.moveTop(point.y() + 8);
    box.moveLeft(std::clamp(box.left(), 2.0, std::max(2.0, width() - 2 - box.width())));
    box.moveTop(std::clamp(box.top(), 2.0, std::max(2.0, height() - 2 - box.height())));
    p.setPen(palette().color(QPalette::ToolTipText));
    p.setBrush(palette().color(QPalette::ToolTipBase));
    p.drawRect(box);
    p.drawText(box, Qt::AlignCenter, text);
}

void PictureBox::setGraph(const Graph &graph)
{
    m_readout.emplace(graph.p, graph.del, graph.n, graph.step, m_grid);
    moveCursor(std::nullopt);
    setAccessibleDescription(QStringLiteral("Рост наращенной суммы: сумма кредита %1, непрерывная ставка "
                                            "наращения %2, срок кредита %3, шаг %4, наибольшее значение %5")
                                 .arg(numberText(graph.p), numberText(graph.del), numberText(graph.n),
                                      numberText(graph.step), numberText(graph.ymax)));
}

QString PictureBox::cursorReadout() const
{
    return m_cursor ? readoutText(*m_cursor) : QString();
}

QString PictureBox::readoutText(const ReadRound &round)
{
    return QStringLiteral("t = %1; s = %2").arg(numberText(round.t), numberText(round.s));
}

// The device column under a point of the widget: the one at the centre of its pixel.
std::int32_t PictureBox::columnAt(QPoint point) const
{
    return PixelGrid::nearest((point.x() + 0.5) * m_ratio - 0.5);
}

bool PictureBox::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        const std::optional<ReadRound> round = m_readout ? m_readout->atColumn(columnAt(help->pos()))
                                                         : std::nullopt;
        if (round)
            QToolTip::showText(help->globalPos(), readoutText(*round), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

void PictureBox::keyPressEvent(QKeyEvent *event)
{
    const GraphReadout *graph = readout();
    if (!graph || event->modifiers() & ~Qt::KeypadModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Without a cursor yet, Left and Right put it on the first round.
    const std::optional<ReadRound> before = m_cursor;
    switch (event->key()) {
    case Qt::Key_Home:
        moveCursor(graph->first());
        break;
    case Qt::Key_End:
        moveCursor(graph->last());
        break;
    case Qt::Key_Right:
        moveCursor(m_cursor ? graph->after(*m_cursor).value_or(*m_cursor) : graph->first());
        break;
    case Qt::Key_Left:
        moveCursor(m_cursor ? graph->before(*m_cursor).value_or(*m_cursor) : graph->first());
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    // At either end a key that cannot move still answers, with the readout where the cursor stays.
    if (m_cursor == before)
        sayReplacedText(this, cursorReadout(), cursorReadout());
}

void PictureBox::moveCursor(const std::optional<ReadRound> &to)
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

void PictureBox::focusInEvent(QFocusEvent *event)
{
    update();
    QWidget::focusInEvent(event);
}

void PictureBox::focusOutEvent(QFocusEvent *event)
{
    update();
    QWidget::focusOutEvent(event);
}

void PictureBox::resizeEvent(QResizeEvent * /*event*/)
{
    fitImage();
}

void PictureBox::changeEvent(QEvent *event)
{
    // A theme set after creation colours the empty box; a drawing keeps the colours it was made with.
    if (event->type() == QEvent::PaletteChange && m_blank) {
        endPainting();
        m_image.fill(palette().color(backgroundRole()));
        update();
    }
    QWidget::changeEvent(event);
}

// One painter serves all the drawing between two paint events: opening one for every dot would
// cost more than the dot.
QPainter &PictureBox::painter()
{
    if (!m_painter) {
        fitImage();
        m_painter = std::make_unique<QPainter>(&m_image);
        m_painter->setRenderHint(QPainter::Antialiasing, false);
    }
    return *m_painter;
}

void PictureBox::endPainting()
{
    m_painter.reset();
}

void PictureBox::fitImage()
{
    const qreal ratio = devicePixelRatioF();
    const QSize size = deviceSize();
    if (!m_image.isNull() && size == m_image.size() && ratio == m_ratio)
        return;
    endPainting();
    QImage fresh(size, QImage::Format_RGB32);
    fresh.fill(palette().color(backgroundRole()));
    if (!m_image.isNull() && !m_blank) {
        // Keep what is drawn, at its place in device-independent pixels.
        QPainter p(&fresh);
        p.drawImage(QRectF(0, 0, m_image.width() * ratio / m_ratio, m_image.height() * ratio / m_ratio),
                    m_image);
    }
    m_image = std::move(fresh);
    m_ratio = ratio;
    updateGrid();
}

void PictureBox::updateGrid()
{
    m_grid = gridFor(m_scale);
    if (m_readout)
        m_readout->setGrid(m_grid);
}

PixelGrid PictureBox::gridFor(const std::optional<Scale> &scale) const
{
    if (!scale) {
        const qreal ratio = devicePixelRatioF();
        return PixelGrid{0.0, ratio, 0.0, ratio};
    }
    // The size the image has when painting starts, even if a resize has not reached it yet.
    const QSize size = deviceSize();
    return PixelGrid::ofScale(scale->left, scale->top, scale->right, scale->bottom, size.width(),
                              size.height());
}

QSize PictureBox::deviceSize() const
{
    const qreal ratio = devicePixelRatioF();
    return {std::max(1, qRound(width() * ratio)), std::max(1, qRound(height() * ratio))};
}

int PictureBox::deviceWidth(int width) const
{
    return std::max(1, qRound(std::max(1, width) * m_ratio));
}

void PictureBox::drawLine(DevicePixel from, DevicePixel to, const QColor &colour)
{
    QPainter &p = painter();
    // A pen serves every line of its colour and width: making one costs more than a short line.
    // A painter starts with a square-capped pen, so the cap tells whether the pen is one of these.
    const int width = deviceWidth(m_drawWidth);
    const QPen &pen = p.pen();
    if (pen.width() != width || pen.color() != colour || pen.capStyle() != Qt::RoundCap)
        p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(from.x + 0.5, from.y + 0.5), QPointF(to.x + 0.5, to.y + 0.5));
    changed();
}

void PictureBox::changed()
{
    m_blank = false;
    if (!m_updatePending) {
        m_updatePending = true;
        update();
    }
}

} // namespace praxel
