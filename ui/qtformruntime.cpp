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

// Where the compositor draws no title bars (as on GNOME and weston), Qt's Wayland plugin draws its
// own: the title set 14 pixels high in the application's font, but placed as if centred at the
// application font's size, so a title drawn larger reaches further right; the bar cuts it 77
// pixels before its right end (three buttons and their gaps) and 35 after its left (the icon).
// The bar spans the box and Qt's 3-pixel frame on either side. A few pixels more on the right allow
// for the drawn title to come out wider than its measure.
int qtDrawnTitleWidth(const QString &title)
{
    constexpr int kCutBeforeRight = 77 + 6;
    constexpr int kCutAfterLeft = 35;
    constexpr int kFrame = 3;
    const QFont measured = QApplication::font();
    QFont drawn = measured;
    drawn.setPixelSize(14);
    const int measuredWidth = QFontMetrics(measured).horizontalAdvance(title);
    const int drawnWidth = QFontMetrics(drawn).horizontalAdvance(title);
    // Left end at (bar - measured) / 2, right end that plus drawn.
    const int bar = std::max({2 * drawnWidth - measuredWidth + 2 * kCutBeforeRight,
                              measuredWidth + 2 * kCutAfterLeft, drawnWidth + 2 * kCutBeforeRight});
    return bar - 2 * kFrame;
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
    int width = titleWidth(box.windowTitle(), m_window ? m_window->font() : box.font());
    if (QGuiApplication::platformName() == QLatin1String("wayland"))
        width = std::max(width, qtDrawnTitleWidth(box.windowTitle()));
    widenTo(box, width);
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
