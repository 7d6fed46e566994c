// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/flatframestyle.h"

#include <QApplication>
#include <QGroupBox>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

namespace praxel {

FlatFrameStyle::FlatFrameStyle()
    : QProxyStyle(QStyleFactory::create(QApplication::style()->name()))
{
}

void FlatFrameStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                   const QWidget *widget) const
{
    if (element != PE_FrameGroupBox) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // The frame starts below the title, where the base style puts it.
    const auto *box = qobject_cast<const QGroupBox *>(widget);
    const bool titled = !box || !box->title().isEmpty() || box->isCheckable();
    const int titleHeight = titled
        ? qMax(pixelMetric(PM_ExclusiveIndicatorHeight, option, widget), option->fontMetrics.height())
        : 0;
    const QRectF frame = QRectF(option->rect.adjusted(0, titleHeight + 3, -1, -1)).translated(0.5, 0.5);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(option->palette.window().color().darker(140));
    painter->setBrush(Qt::NoBrush);
    painter->drawRoundedRect(frame, 2, 2);
    painter->restore();
}

} // namespace praxel
