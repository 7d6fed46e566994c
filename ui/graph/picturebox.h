// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/drawingsurface.h"

#include <QImage>
#include <QPainter>
#include <QPen>
#include <QWidget>

#include <memory>
#include <optional>

namespace praxel {

// The picture box: a widget that keeps what is drawn on it in a backing image at the screen's
// device pixel ratio, so the drawing is crisp and survives being covered, minimised or repainted.
// The foreground colour is the widget's foreground role (the system's text colour unless a theme
// sets it), the background its background role. Widths are in device-independent pixels.
class PictureBox : public QWidget, public DrawingSurface
{
    Q_OBJECT

public:
    explicit PictureBox(QWidget *parent = nullptr);
    ~PictureBox() override;

    void cls() override;
    void scale(float x1, float y1, float x2, float y2) override;
    void setDrawWidth(int width) override;
    void line(float x1, float y1, float x2, float y2, Rgb colour) override;
    void line(float x, float y) override;
    void pset(float x, float y) override;
    float currentX() const override;
    float currentY() const override;
    void setCurrentX(float x) override;
    void setCurrentY(float y) override;
    PixelGrid pixelGridFor(float x1, float y1, float x2, float y2) const override;

    // What is drawn, one image pixel per device pixel; its device pixel ratio is the widget's.
    QImage image();

    // The mark round the edge while the box has the focus: solid, of this colour and width in
    // device-independent pixels. Until it is set, a dotted line of the palette's highlight.
    void setFocusMark(QColor colour, int width);

protected:
    // For what is built on the picture to read it by: the grid on which the picture is drawn now,
    // that of the last scale() at the present size.
    const PixelGrid &grid() const { return m_grid; }

    // The colour the picture was cleared to: wherever it shows, nothing is drawn.
    QColor background() const { return m_background; }

    // Between device pixels and the widget's own coordinates: where the centre of a device pixel
    // lies on the widget, the device pixel under a point of the widget (as exact as the pointer
    // gives it), and the device pixels an area of the widget touches.
    QPointF widgetPointOf(DevicePixel pixel) const;
    DevicePixel devicePixelAt(QPointF point) const;
    QRect devicePixelsUnder(const QRectF &area) const;

    // Called after the grid has changed: a new scale, size or pixel ratio.
    virtual void gridChanged() { }
    // Paints marks over the picture, after the focus mark while the box has the focus.
    virtual void paintMarks(QPainter &painter) const;
    // What is drawn, as image(), while no drawing is under way: for the marks painted over it.
    // Null while nothing has been drawn since the picture was made or resized blank.
    const QImage &drawing() const { return m_image; }

    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    struct Scale
    {
        float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
    };

    QPainter &painter();
    void endPainting();
    // Makes the image fit the widget's size and pixel ratio, keeping what is drawn, and tells
    // gridChanged() when that replaced it.
    void fitImage();
    // The same without telling: whether the image, and with it the grid, was replaced.
    bool refitImage();
    // The image, made blank if there is none: a blank picture box keeps none, as it paints its
    // background alone, so that the window does not hold the box's size in pixels before a drawing.
    QImage &canvas();
    void fill(QImage &image);
    void updateGrid();
    PixelGrid gridFor(const std::optional<Scale> &scale) const;
    QSize deviceSize() const;
    int deviceWidth(int width) const;
    void drawLine(DevicePixel from, DevicePixel to, const QColor &colour);
    void markDrawn();

    QImage m_image;
    QSize m_size; // of the picture in device pixels, which the image has once it is made
    QColor m_background;
    std::optional<QPen> m_focusMark; // none: the highlight, dotted
    qreal m_ratio = 1.0;
    std::unique_ptr<QPainter> m_painter; // open only while drawing, between two paint events
    std::optional<Scale> m_scale;        // none: one unit is one device-independent pixel
    PixelGrid m_grid;
    int m_drawWidth = 1;
    float m_x = 0.0f;
    float m_y = 0.0f;
    bool m_blank = true; // nothing drawn yet, so a new background may simply replace it
    bool m_updatePending = false;
};

} // namespace praxel
