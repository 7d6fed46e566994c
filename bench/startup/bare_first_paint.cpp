// SPDX-License-Identifier: GPL-3.0-or-later
// The floor of a Qt Widgets program's start: a window of the program's size with one label in it,
// in the program's own font, ended once painted. Another font would measure the font instead:
// Qt's default, DejaVu Sans, is a larger file with tables that are laid out by HarfBuzz.
#include "bench/startup/firstpaint.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QWidget>

int main(int argc, char *argv[])
{
    const QApplication app(argc, argv);
    praxel::QuitOnFirstPaint::install();
    QWidget window;
    // The form's font (Form3Controls::fontOf).
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(9);
    font.setStyleStrategy(QFont::PreferNoShaping);
    window.setFont(font);
    // Form3's client area, 9975 × 7890 twips at 15 twips a pixel.
    window.setFixedSize(665, 526);
    const QLabel label(QStringLiteral("Практикум по информатике"), &window);
    window.show();
    return QApplication::exec();
}
