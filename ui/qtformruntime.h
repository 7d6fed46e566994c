// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/formruntime.h"

#include <QPalette>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <optional>

namespace praxel {

// The form runtime services over Qt Widgets: modal message boxes over the window, and the end of
// the program.
class QtFormRuntime : public FormRuntime
{
public:
    // window: the form; message boxes are modal over it and endProgram() hides it. With a palette
    // they have that palette and the window's font, else the desktop's look.
    explicit QtFormRuntime(QWidget *window, std::optional<QPalette> palette = std::nullopt);

    // Style 0: an "ОК" button, no icon. Style 48: an "ОК" button and the warning (exclamation) icon.
    // The box is at least wide enough for its whole title, so a window manager need not cut it.
    void messageBox(std::string_view prompt, std::string_view title, MessageStyle style) override;
    // Hides the window and makes every running event loop, and the main one once it starts, return;
    // the main one returns the status of the first end asked for.
    void endProgram(EndStatus status) override;

private:
    QPointer<QWidget> m_window;
    std::optional<QPalette> m_palette;
    QTimer m_exitTimer;
    std::optional<EndStatus> m_end;
};

} // namespace praxel
