// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/drawingsurface.h"
#include "model/graphreadout.h"
#include "model/growthgraph.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <cstdint>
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
    int drawWidth() const override;
    void line(float x1, float y1, float x2, float y2, Rgb colour) override;
    void line(float x, float y) override;
    void pset(float x, float y) override;
    float currentX() const override;
    float currentY() const override;
    void setCurrentX(float x) override;
    void setCurrentY(float y) override;
    std::optional<PixelGrid> pixelGridFor(float x1, float y1, float x2, float y2) const override;

    // What is drawn, one image pixel per device pixel; its device pixel ratio is the widget's.
    QImage image();

    // The graph just drawn on the picture. The picture then describes it to a screen reader and
    // can be read back, under the pointer and along the curve by the keys; cls() forgets it and
    // the description of a blank picture comes back.
    void setGraph(const DrawnGraph &graph);
    // The drawn graph as it can be read on the picture now, or null while there is none.
    const GraphReadout *readout() const { return m_readout ? &*m_readout : nullptr; }
    // The round the keys have put the cursor on, or nothing before the first key.
    std::optional<ReadRound> cursor() const { return m_cursor; }
    // The cursor's readout, or "" without a cursor.
    QString cursorReadout() const;
    // A round as the readout writes it: "t = 5; s = 1648.721", in the program's number form.
    static QString readoutText(const ReadRound &round);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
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
    void fitImage();
    void updateGrid();
    PixelGrid gridFor(const std::optional<Scale> &scale) const;
    QSize deviceSize() const;
    int deviceWidth(int width) const;
    void drawLine(DevicePixel from, DevicePixel to, const QColor &colour);
    void changed();
    std::int32_t columnAt(QPoint point) const;
    void moveCursor(const std::optional<ReadRound> &to);
    void paintCursor(QPainter &p, const GraphReadout &readout) const;

    QImage m_image;
    qreal m_ratio = 1.0;
    std::unique_ptr<QPainter> m_painter; // open only while drawing, between two paint events
    std::optional<Scale> m_scale;        // none: one unit is one device-independent pixel
    PixelGrid m_grid;
    int m_drawWidth = 1;
    float m_x = 0.0f;
    float m_y = 0.0f;
    bool m_blank = true; // nothing drawn yet, so a new background may simply replace it
    bool m_updatePending = false;
    std::optional<GraphReadout> m_readout; // on the grid of the picture as it is now
    std::optional<ReadRound> m_cursor;
};

} // namespace praxel
