// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/form3.h"
#include "ui/qttranslation.h"

#include <QApplication>

// Builds the colour-themed form only after Qt's Russian texts are installed, then returns the
// event loop's exit code.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("praxel"));
    praxel::installQtRussian(app);

    praxel::Form3 form(praxel::Theme::colour());
    form.show();
    return QApplication::exec();
}
