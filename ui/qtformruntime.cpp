// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/qtformruntime.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace praxel {

QtFormRuntime::QtFormRuntime(QWidget *window)
    : m_window(window)
{
    // QCoreApplication::exec() clears a quit request made before it started, and a nested loop
    // started afterwards would outlive one. So after the end the request is repeated on every
    // pass of whichever loop runs, until the main one has returned.
    m_exitTimer.setInterval(0);
    QObject::connect(&m_exitTimer, &QTimer::timeout, &m_exitTimer, [] { QCoreApplication::exit(0); });
}

void QtFormRuntime::messageBox(std::string_view prompt, std::string_view title, MessageStyle style)
{
    const QMessageBox::Icon icon = style == MessageStyle::Exclamation ? QMessageBox::Warning
                                                                      : QMessageBox::NoIcon;
    QMessageBox box(icon, QString::fromUtf8(title.data(), qsizetype(title.size())),
                    QString::fromUtf8(prompt.data(), qsizetype(prompt.size())), QMessageBox::Ok, m_window);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void QtFormRuntime::endProgram()
{
    if (m_window)
        m_window->hide();
    QCoreApplication::exit(0);
    m_exitTimer.start();
}

} // namespace praxel
