// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/graph/picturebox.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPen>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>

namespace praxel {

namespace {

// Where the centre of a device pixel lies on the image: pixel k covers [k, k + 1).
QPointF centreOf(DevicePixel pixel)
{
    return {pixel.x + 0.5, pixel.y + 0.5};
}

} // namespace

PictureBox::PictureBox(QWidget *parent)
    : QWidget(parent)
{
    // Every pixel comes from the backing image; the picture box is in the window's tab order.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    // Only the image and its grid: a subclass is not made yet, so it is not told of the grid.
    refitImage();
}

PictureBox::~PictureBox()
{
    endPainting();
}

void PictureBox::cls()
{
    endPainting();
    fitImage();
    fill(m_image);
    m_x = 0.0f;
    m_y = 0.0f;
    markDrawn();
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
    painter(); // as for any drawing: the image is made, fits the widget and is the painter's alone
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
    markDrawn();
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

PixelGrid PictureBox::pixelGridFor(float x1, float y1, float x2, float y2) const
{
    // Painting is opaque and unsmoothed from whole device pixels, which is what the grid promises.
    return gridFor(Scale{x1, y1, x2, y2});
}

QImage PictureBox::image()
{
    endPainting();
    QImage copy = canvas();
    copy.setDevicePixelRatio(m_ratio);
    return copy;
}

void PictureBox::paintEvent(QPaintEvent * /*event*/)
{
    fitImage(); // the window may have moved to a screen of another pixel ratio
    endPainting();
    m_updatePending = false;
    QPainter p(this);
    if (m_image.isNull())
        p.fillRect(rect(), m_background);
    else
        p.drawImage(QRectF(rect()), m_image);
    // The picture box is in the tab order, so a keyboard user must see when it has the focus.
    // The mark is painted over the picture, never into it; a pen as wide as the mark on a line
    // half its width inside the edge covers whole device pixels at any pixel ratio.
    if (hasFocus() && m_focusMark) {
        const qreal half = m_focusMark->widthF() / 2;
        p.setPen(*m_focusMark);
        p.drawRect(QRectF(rect()).adjusted(half, half, -half, -half));
    } else if (hasFocus()) {
        p.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    paintMarks(p);
}

void PictureBox::setFocusMark(QColor colour, int width)
{
    m_focusMark = QPen(colour, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    update();
}

void PictureBox::paintMarks(QPainter & /*painter*/) const
{
}

// The widget shows the image at the device pixel ratio; these two are the only places where
// the widget's coordinates and the device's meet.
QPointF PictureBox::widgetPointOf(DevicePixel pixel) const
{
    return centreOf(pixel) / m_ratio;
}

// Pixel k covers [k, k + 1) across the device. A pointer on a pixel's left edge may arrive a
// rounding error short of it, after its device position was divided by the ratio; a millionth of
// a pixel brings it back.
DevicePixel PictureBox::devicePixelAt(QPointF point) const
{
    const QPointF device = point * m_ratio + QPointF(1e-6, 1e-6);
    return {PixelGrid::nearest(device.x() - 0.5), PixelGrid::nearest(device.y() - 0.5)};
}

QRect PictureBox::devicePixelsUnder(const QRectF &area) const
{
    const QRectF device(area.topLeft() * m_ratio, area.size() * m_ratio);
    const QPoint first(static_cast<int>(std::floor(device.left())),
                       static_cast<int>(std::floor(device.top())));
    const QPoint last(static_cast<int>(std::ceil(device.right())) - 1,
                      static_cast<int>(std::ceil(device.bottom())) - 1);
    return {first, last};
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
        fill(m_image);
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
        m_painter = std::make_unique<QPainter>(&canvas());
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
    if (refitImage())
        gridChanged();
}

bool PictureBox::refitImage()
{
    const qreal ratio = devicePixelRatioF();
    const QSize size = deviceSize();
    if (size == m_size && ratio == m_ratio)
        return false;
    endPainting();
    if (!m_image.isNull() && !m_blank) {
        // Keep what is drawn, at its place in device-independent pixels, on its own background.
        QImage fresh(size, QImage::Format_RGB32);
        fresh.fill(m_background);
        QPainter p(&fresh);
        p.drawImage(QRectF(0, 0, m_image.width() * ratio / m_ratio, m_image.height() * ratio / m_ratio),
                    m_image);
        m_image = std::move(fresh);
    } else {
        // Blank, it is painted from its background: the image is made when it is drawn on.
        m_image = QImage();
        fill(m_image);
    }
    m_size = size;
    m_ratio = ratio;
    m_grid = gridFor(m_scale);
    return true;
}

QImage &PictureBox::canvas()
{
    if (m_image.isNull()) {
        m_image = QImage(m_size, QImage::Format_RGB32);
        m_image.fill(m_background);
    }
    return m_image;
}

void PictureBox::fill(QImage &image)
{
    m_background = palette().color(backgroundRole());
    image.fill(m_background);
}

void PictureBox::updateGrid()
{
    m_grid = gridFor(m_scale);
    gridChanged();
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
    p.drawLine(centreOf(from), centreOf(to));
    markDrawn();
}

void PictureBox::markDrawn()
{
    m_blank = false;
    if (!m_updatePending) {
        m_updatePending = true;
        update();
    }
}

} // namespace praxel
