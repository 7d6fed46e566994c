// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QPalette>
#include <QPointer>

#include <optional>

class QTextBrowser;

namespace praxel {

// The help in a window over the form that never reaches past the screen's free area: the text
// scrolls inside it when it is longer. "ОК" and Escape close it, and the focus goes back to the
// control that had it. It is modal to the form, and shown without holding the caller.
class HelpWindow : public QDialog
{
    Q_OBJECT

public:
    // With a palette the window has that palette and the form's font, else the desktop's look.
    HelpWindow(QWidget *form, const std::optional<QPalette> &palette);

    // Sizes and places the window for the form's screen and shows it; it deletes itself once
    // closed.
    static HelpWindow *showOver(QWidget *form, const std::optional<QPalette> &palette);

private:
    void fitOnScreen();

    QTextBrowser *m_text;
    QPointer<QWidget> m_focusBefore;
};

} // namespace praxel
