// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/start/program.h"

#include "ui/form3.h"
#include "ui/start/commandline.h"
#include "ui/start/desktopstart.h"
#include "ui/start/qttranslation.h"

#include <cstdlib>
#include <memory>
#include <optional>

namespace praxel {

int runProgram(int argc, char **argv, const char *program, const Theme &theme)
{
    if (const std::optional<int> status = answerCommandLine(argc, argv, program))
        return *status;
    const std::unique_ptr<QApplication> app = startDesktop(argc, argv, program);
    if (!app)
        return EXIT_FAILURE;
    QGuiApplication::setDesktopFileName(QString::fromLatin1(program));
    installQtRussian(*app);

    Form3 form(theme);
    form.show();
    return QApplication::exec();
}

} // namespace praxel
