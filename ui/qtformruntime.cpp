// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/qtformruntime.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

#include <algorithm>
#include <utility>

namespace praxel {

namespace {

// The width a window manager needs for the title: the text set bold, as title bars commonly are,
// in the wider of the window's font and the desktop's (whose font the title bar may use), and
// room for the rest of the bar. A bar is about as high as that font and 8 pixels; its icon, three
// buttons and the padding around them and the text take nearly six bar heights in openbox's
// default theme, so six are allowed: with four, a short title lost its middle to an ellipsis.
int titleWidth(const QString &title, const QFont &windowFont)
{
    constexpr int kBarsBesideTitle = 6;
    int width = 0;
    for (QFont font : {windowFont, QApplication::font()}) {
        font.setBold(true);
        const QFontMetrics metrics(font);
        width = std::max(width, metrics.horizontalAdvance(title) + kBarsBesideTitle * (metrics.height() + 8));
    }
    return width;
}

// QMessageBox sizes itself by its text and buttons alone; a spacer across the bottom row of its
// grid makes it at least width wide.
void widenTo(QMessageBox &box, int width)
{
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    if (!grid)
        return;
    const QMargins margins = grid->contentsMargins();
    grid->addItem(new QSpacerItem(width - margins.left() - margins.right(), 0, QSizePolicy::Minimum,
                                  QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

} // namespace

QtFormRuntime::QtFormRuntime(QWidget *window, std::optional<QPalette> palette)
    : m_window(window)
    , m_palette(std::move(palette))
{
    // QCoreApplication::exec() clears a quit request made before it started, and a nested loop
    // started afterwards would outlive one. So after the end the request is repeated on every
    // pass of whichever loop runs, until the main one has returned.
    m_exitTimer.setInterval(0);
    QObject::connect(&m_exitTimer, &QTimer::timeout, &m_exitTimer,
                     [this] { QCoreApplication::exit(static_cast<int>(*m_end)); });
}

void QtFormRuntime::messageBox(std::string_view prompt, std::string_view title, MessageStyle style)
{
    const QMessageBox::Icon icon = style == MessageStyle::Exclamation ? QMessageBox::Warning
                                                                      : QMessageBox::NoIcon;
    QMessageBox box(icon, QString::fromUtf8(title.data(), qsizetype(title.size())),
                    QString::fromUtf8(prompt.data(), qsizetype(prompt.size())), QMessageBox::Ok, m_window);
    box.setTextFormat(Qt::PlainText);
    // In Cyrillic, as on the form's own buttons: a screen reader then says the same word for both.
    box.button(QMessageBox::Ok)->setText(QStringLiteral("ОК"));
    if (m_palette) {
        box.setPalette(*m_palette);
        if (m_window)
            box.setFont(m_window->font());
    }
    widenTo(box, titleWidth(box.windowTitle(), m_window ? m_window->font() : box.font()));
    box.exec();
}

void QtFormRuntime::endProgram(EndStatus status)
{
    // The window closing as the program ends after an overflow must not turn its failure into a
    // success.
    if (!m_end)
        m_end = status;
    if (m_window)
        m_window->hide();
    QCoreApplication::exit(static_cast<int>(*m_end));
    m_exitTimer.start();
}

} // namespace praxel
