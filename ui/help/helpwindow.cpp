// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/help/helpwindow.h"

#include "ui/help/helptext.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <memory>

namespace praxel {

namespace {

// What a window manager adds around the window before it is first shown, when Qt cannot know it
// yet: a title bar about as high as the desktop's font set bold and 8 pixels (as the message
// boxes reckon it), and a border of a few pixels on every side.
QMargins frameBeforeShown()
{
    QFont bold = QApplication::font();
    bold.setBold(true);
    constexpr int kBorder = 4;
    const int bar = QFontMetrics(bold).height() + 8;
    return {kBorder, bar + kBorder, kBorder, kBorder};
}

} // namespace

HelpWindow::HelpWindow(QWidget *form, const std::optional<QPalette> &palette)
    : QDialog(form)
    , m_text(new QTextBrowser(this))
    , m_focusBefore(QApplication::focusWidget())
{
    setObjectName(QStringLiteral("Help"));
    setWindowTitle(QStringLiteral("Справка"));
    if (palette) {
        setPalette(*palette);
        setFont(form->font());
    }
    m_text->setHtml(helpText());
    // Read only, with a caret the keys move, so that a screen reader reads it line by line.
    m_text->setTextInteractionFlags(Qt::TextBrowserInteraction | Qt::TextSelectableByKeyboard);
    m_text->setOpenLinks(false);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    QPushButton *ok = buttons->button(QDialogButtonBox::Ok);
    ok->setText(QStringLiteral("ОК")); // in Cyrillic, as on the form
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addWidget(buttons);

    // The text takes the keys: arrows and Page Down scroll it, and Enter, which it leaves alone,
    // presses "ОК".
    m_text->setFocus();
    // Back where the learner was, whichever way the window closed: the form is asked to be the
    // active window again, as not every window system gives the keyboard back to it by itself.
    connect(this, &QDialog::finished, this, [this] {
        if (!m_focusBefore)
            return;
        m_focusBefore->activateWindow();
        m_focusBefore->setFocus();
    });
}

HelpWindow *HelpWindow::showOver(QWidget *form, const std::optional<QPalette> &palette)
{
    auto *help = new HelpWindow(form, palette);
    help->setAttribute(Qt::WA_DeleteOnClose);
    help->fitOnScreen();
    help->open();
    return help;
}

// As wide as the form, and as tall as the text needs, both with the window manager's frame within
// the free area of the form's screen (what its panels leave); centred on the form as far as that
// area allows.
void HelpWindow::fitOnScreen()
{
    auto *form = parentWidget();
    const QRect free = form->screen()->availableGeometry();
    const QMargins frame = frameBeforeShown();
    const int width = std::min(form->width(), free.width() - frame.left() - frame.right());

    // The text's height at the width its viewport gets, with room for a scroll bar.
    ensurePolished();
    const QMargins margins = layout()->contentsMargins();
    const int border = 2 * m_text->frameWidth();
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_text);
    const std::unique_ptr<QTextDocument> page(m_text->document()->clone());
    page->setTextWidth(width - margins.left() - margins.right() - border - scrollBar);
    const int below = layout()->spacing() + layout()->itemAt(1)->sizeHint().height();
    const int wanted = static_cast<int>(std::ceil(page->size().height())) + border + margins.top()
        + margins.bottom() + below;
    // A Wayland compositor places the window itself, and sway centres the window without its title
    // bar: the bar then needs room above the centred window as well as in its frame.
    const bool placedByCompositor = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    const int reserved = frame.top() + frame.bottom() + (placedByCompositor ? frame.top() : 0);
    const int height = std::min(wanted, free.height() - reserved);
    resize(width, height);

    // A window's place is that of its frame.
    const QSize outer = QSize(width, height).grownBy(frame);
    const QPoint centre = form->frameGeometry().center();
    move(std::clamp(centre.x() - outer.width() / 2, free.left(), free.right() + 1 - outer.width()),
         std::clamp(centre.y() - outer.height() / 2, free.top(), free.bottom() + 1 - outer.height()));
}

} // namespace praxel
