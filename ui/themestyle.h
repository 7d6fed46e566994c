// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QProxyStyle>

namespace praxel {

// The application's style as the colour theme needs it: a group box frame is a plain outline, for
// Fusion fills it with a translucent shade and a frame's own background colour would never show as
// it is; and a focused button or field carries a mark of the theme's own, two pixels wide round
// its edge, where the base style marks the focus only by a slightly darker border.
class ThemeStyle : public QProxyStyle
{
    Q_OBJECT

public:
    explicit ThemeStyle(QColor focusMark);

    // The mark's width in device-independent pixels.
    static constexpr int kFocusMarkWidth = 2;
    // Draws the focus mark just inside the edge of rect.
    static void drawFocusMark(QPainter &painter, const QRect &rect, const QColor &colour);

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;

private:
    QColor m_focusMark;
};

} // namespace praxel
