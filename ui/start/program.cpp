// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/start/program.h"

#include "ui/form3.h"
#include "ui/start/commandline.h"
#include "ui/start/desktopstart.h"
#include "ui/start/qttranslation.h"

#include <cstdlib>
#include <optional>

namespace praxel {

// Runs the start-up steps in order, then the event loop: command-line answers come first, as they
// need no display, then the application, Qt's Russian strings and the form.
std::variant<int, std::unique_ptr<QApplication>> startProgram(int &argc, char **argv, const char *program)
{
    if (const std::optional<int> status = answerCommandLine(argc, argv, program))
        return *status;
    std::unique_ptr<QApplication> app = startDesktop(argc, argv, program);
    if (!app)
        return EXIT_FAILURE;
    QGuiApplication::setDesktopFileName(QString::fromLatin1(program));
    installQtRussian(*app);
    return app;
}

int runProgram(int argc, char **argv, const char *program, const Theme &theme)
{
    // Declared before the form and so destroyed after it: widgets must not outlive the
    // application, which itself keeps a reference to this function's argc.
    const std::variant<int, std::unique_ptr<QApplication>> started = startProgram(argc, argv, program);
    if (const int *status = std::get_if<int>(&started))
        return *status;
    Form3 form(theme);
    form.show();
    return QApplication::exec();
}

} // namespace praxel
