// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/formruntime.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace praxel {

// The form runtime services over Qt Widgets: modal message boxes over the window, and the end of
// the program.
class QtFormRuntime : public FormRuntime
{
public:
    // window: the form; message boxes are modal over it and endProgram() hides it.
    explicit QtFormRuntime(QWidget *window);

    // Style 0: an OK button, no icon. Style 48: an OK button and the warning (exclamation) icon.
    void messageBox(std::string_view prompt, std::string_view title, MessageStyle style) override;
    // Hides the window and makes every running event loop, and the main one once it starts, return.
    void endProgram() override;

private:
    QPointer<QWidget> m_window;
    QTimer m_exitTimer;
};

} // namespace praxel
