// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/start/program.h"

#include "ui/form3.h"
#include "ui/start/commandline.h"
#include "ui/start/desktopstart.h"
#include "ui/start/qttranslation.h"

#include <cstdio>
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
    const std::variant<int, std::unique_ptr<QApplication>> started = startProgram(argc, argv, program);
    if (const int *status = std::get_if<int>(&started))
        return *status;
    int status = EXIT_SUCCESS;
    {
        Form3 form(theme);
        form.show();
        status = QApplication::exec();
    }
    // Qt's Wayland client (that of Qt 6.4 at least) can hang as the application closes its
    // display: the main thread waits for the client's reading thread, which waits in turn for a
    // read that the main thread, out of its event loop, never makes (seen on a busy machine, the
    // window already gone). With the window closed there is nothing left to do: the program ends
    // here, and the system closes the connection. Under X11 the application is closed in full: it
    // hands the clipboard over.
    if (QGuiApplication::platformName() == QLatin1String("wayland")) {
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}

} // namespace praxel
