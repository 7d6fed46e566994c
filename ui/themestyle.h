// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProxyStyle>

namespace praxel {

// The application's style, except that a group box frame is a plain outline. Fusion fills the
// frame with a translucent shade, so a frame's own background colour would never show as it is.
class FlatFrameStyle : public QProxyStyle
{
    Q_OBJECT

public:
    FlatFrameStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
};

} // namespace praxel
