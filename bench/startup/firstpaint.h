// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

namespace praxel {

// Ends the program as soon as its first window has been painted, so that timing the whole process
// times its start: the quit is queued behind the paint, which Qt flushes to the screen before it
// returns to the event loop.
class QuitOnFirstPaint : public QObject
{
public:
    using QObject::QObject;

    // Installs the filter on the running application.
    static void install() { qApp->installEventFilter(new QuitOnFirstPaint(qApp)); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->isWindow()) {
            qApp->removeEventFilter(this);
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        }
        return false;
    }
};

} // namespace praxel
