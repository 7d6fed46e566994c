// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/form3controls.h"

#include <QList>
#include <QPalette>

#include <optional>

class QWidget;

namespace praxel {

// The look in which the two programs differ, as data: the palette every control starts from,
// and for each control that differs from it, what it sets. The plain theme keeps the desktop's
// palette; the colour theme brings its own, so that no colour of the desktop shows through.
class Theme
{
public:
    struct Look
    {
        std::optional<Form3Controls::ControlMember> control; // none: the window itself
        std::optional<QRgb> background;
        std::optional<QRgb> text;
        std::optional<Form3Controls::Face> face;
        std::optional<Qt::Alignment> alignment;
        std::optional<int> widthTwips;
    };

    // Every control keeps the runtime's defaults, in the desktop's colours.
    static Theme plain();
    // The colours, fonts, alignment and widths of the program `praxel`, on a fixed light palette.
    static Theme colour();

    // Gives window and its controls this look. A fixed palette also colours the program's tooltips;
    // their font stays the desktop's.
    void applyTo(QWidget &window, const Form3Controls &controls) const;
    // The palette of the controls, and of the windows the program opens over them (message boxes),
    // or none where they follow the desktop.
    const std::optional<QPalette> &palette() const { return m_palette; }

private:
    Theme(std::optional<QPalette> palette, QList<Look> looks, std::optional<QRgb> focusMark);
    static void applyColours(QWidget &control, const Look &look);

    std::optional<QPalette> m_palette; // none: the desktop's
    QList<Look> m_looks;
    // The colour of the mark on the focused button, field or picture; none: the desktop's marks.
    std::optional<QRgb> m_focusMark;
};

} // namespace praxel
