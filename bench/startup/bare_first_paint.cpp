// SPDX-License-Identifier: GPL-3.0-or-later
// The floor of a Qt Widgets program's start: a window of the program's size with one label in it,
// ended once painted.
#include "bench/startup/firstpaint.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char *argv[])
{
    const QApplication app(argc, argv);
    praxel::QuitOnFirstPaint::install();
    QWidget window;
    // Form3's client area, 9975 × 7890 twips at 15 twips a pixel.
    window.setFixedSize(665, 526);
    const QLabel label(QStringLiteral("Практикум по информатике"), &window);
    window.show();
    return QApplication::exec();
}
