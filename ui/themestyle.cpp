// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/themestyle.h"

#include <QApplication>
#include <QGroupBox>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

namespace praxel {

// Paints the colour theme's own focus marks and group box outlines over a base style, leaving
// other elements to that base. Both draw overrides let the base paint first and then add the mark
// on top, while the group box frame replaces the base drawing entirely. The base is a new instance
// made from the current style's name, because QProxyStyle takes ownership of the style it is
// given; the application must therefore already exist.
ThemeStyle::ThemeStyle(QColor focusMark)
    : QProxyStyle(QStyleFactory::create(QApplication::style()->name()))
    , m_focusMark(focusMark)
{
}

void ThemeStyle::drawFocusMark(QPainter &painter, const QRect &rect, const QColor &colour)
{
    // A pen as wide as the mark on a line half its width inside the edge covers the mark's width
    // exactly, on whole device pixels at any pixel ratio.
    constexpr qreal kHalf = kFocusMarkWidth / 2.0;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(colour, kFocusMarkWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(rect).adjusted(kHalf, kHalf, -kHalf, -kHalf));
    painter.restore();
}

void ThemeStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                               const QWidget *widget) const
{
    if (element == PE_PanelLineEdit) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        if (option->state & State_HasFocus)
            drawFocusMark(*painter, option->rect, m_focusMark);
        return;
    }
    if (element != PE_FrameGroupBox) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // The frame starts below the title, where the base style puts it.
    const auto *box = qobject_cast<const QGroupBox *>(widget);
    // A checkable box keeps its header even without a title, and a missing or different widget
    // counts as titled.
    const bool titled = !box || !box->title().isEmpty() || box->isCheckable();
    const int titleHeight = titled
        ? qMax(pixelMetric(PM_ExclusiveIndicatorHeight, option, widget), option->fontMetrics.height())
        : 0;
    // With a 200 by 100 rect at the origin and titleHeight 16, the outline runs from (0.5, 19.5)
    // to (199.5, 99.5); the half pixel centres the one-pixel pen on pixels, keeping straight edges
    // crisp despite antialiasing.
    const QRectF frame = QRectF(option->rect.adjusted(0, titleHeight + 3, -1, -1)).translated(0.5, 0.5);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(option->palette.window().color().darker(140));
    painter->setBrush(Qt::NoBrush);
    painter->drawRoundedRect(frame, 2, 2);
    painter->restore();
}

void ThemeStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                             const QWidget *widget) const
{
    QProxyStyle::drawControl(element, option, painter, widget);
    if (element == CE_PushButton && (option->state & State_HasFocus))
        drawFocusMark(*painter, option->rect, m_focusMark);
}

} // namespace praxel
