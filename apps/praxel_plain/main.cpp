// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/commandline.h"
#include "ui/desktopstart.h"
#include "ui/form3.h"
#include "ui/qttranslation.h"

#include <cstdlib>

int main(int argc, char *argv[])
{
    if (const std::optional<int> status = praxel::answerCommandLine(argc, argv, "praxel_plain"))
        return *status;
    const std::unique_ptr<QApplication> app = praxel::startDesktop(argc, argv, "praxel_plain");
    if (!app)
        return EXIT_FAILURE;
    QGuiApplication::setDesktopFileName(QStringLiteral("praxel_plain"));
    praxel::installQtRussian(*app);

    praxel::Form3 form(praxel::Theme::plain());
    form.show();
    return QApplication::exec();
}
