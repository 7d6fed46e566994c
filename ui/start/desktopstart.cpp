// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/start/desktopstart.h"

#include "data/icon/iconpixels.h"
#include "ui/start/commandline.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace praxel {

namespace {

// A message handler is a plain function, so what it needs while the application starts is kept
// here; nothing else reads it.
const char *g_program = "";
QtMessageHandler g_previousHandler = nullptr;

void say(const std::string &sentence)
{
    std::fputs((std::string(g_program) + ": " + sentence + "\n").c_str(), stderr);
    std::fflush(stderr);
}

std::string noDisplaySentence()
{
    return messagesInRussian() ? "нет дисплея, на котором открыть окно: программе нужен графический "
                                 "сеанс рабочего стола (X11 или Wayland)."
                               : "there is no display to open the window on: the program needs a "
                                 "desktop session (X11 or Wayland).";
}

// Qt ends with a fatal message, and then an abort with a core dump, when no platform plugin can
// reach a display. While the application starts, that is the only fatal message there is.
void endWithoutDisplay(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtFatalMsg) {
        if (g_previousHandler)
            g_previousHandler(type, context, message);
        else
            std::fputs(qPrintable(qFormatLogMessage(type, context, message) + u'\n'), stderr);
        return;
    }
    say(messagesInRussian() ? "не удалось открыть окно на дисплее, который указан: программе нужен "
                              "работающий графический сеанс рабочего стола (X11 или Wayland)."
                            : "the window cannot be opened on the display given: the program needs a "
                              "working desktop session (X11 or Wayland).");
    std::_Exit(EXIT_FAILURE);
}

// Whether Qt has any display to try: one named in the environment or on the command line, or a
// platform chosen there (such as offscreen) that needs none.
bool displayNamed(int argc, char **argv)
{
    for (const char *variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        if (!qEnvironmentVariableIsEmpty(variable))
            return true;
    }
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument(argv[i]);
        if (argument == "-display" || argument == "-platform" || argument == "--display"
            || argument == "--platform")
            return true;
    }
    return false;
}

std::string firstLineOf(const char *path)
{
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readLine().trimmed().toStdString();
}

// A bus that the D-Bus library started for this X display earlier, and that may still run: the
// library records its address in ~/.dbus/session-bus/MACHINE-DISPLAY, and finds it again there.
bool busStartedForThisDisplay()
{
    std::string machine = firstLineOf("/etc/machine-id");
    if (machine.empty())
        machine = firstLineOf("/var/lib/dbus/machine-id");
    const std::string display = qEnvironmentVariable("DISPLAY").toStdString();
    const std::size_t colon = display.rfind(':');
    if (machine.empty() || colon == std::string::npos)
        return false;
    const std::string number = display.substr(colon + 1, display.find('.', colon) - colon - 1);
    std::error_code error;
    return std::filesystem::exists(
        QDir::homePath().toStdString() + "/.dbus/session-bus/" + machine + "-" + number, error);
}

// Where no session bus runs, has the D-Bus library report none instead of starting one.
void keepSessionBusFromStarting()
{
    // Found in the environment, or the user's bus in the runtime folder: the library connects to it.
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return;
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    std::error_code error;
    if (!runtime.isEmpty() && std::filesystem::is_socket(runtime.toStdString() + "/bus", error))
        return;
    if (busStartedForThisDisplay())
        return;
    // Otherwise the library would start a bus of its own (dbus-launch), which outlives the program
    // and leaves its address file behind. The program needs no bus for its own work; an address
    // of no transport makes every connection fail at once, and accessibility simply stays off.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

// The program's icon, built into the program at the sizes a window manager shows.
QIcon programIcon()
{
    // Pixels drawn from the SVG when the program was built: an SVG icon would load Qt's SVG
    // library and its icon plugin at every start, looking in the icon theme costs reading it, and
    // a PNG costs decoding it.
    QIcon icon;
    for (const IconPixels &picture : iconPixels()) {
        const QImage image(reinterpret_cast<const uchar *>(picture.pixels), picture.size, picture.size,
                           QImage::Format_ARGB32_Premultiplied);
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

} // namespace

std::unique_ptr<QApplication> startDesktop(int &argc, char **argv, const char *program)
{
    g_program = program;
    if (!displayNamed(argc, argv)) {
        say(noDisplaySentence());
        return nullptr;
    }
    keepSessionBusFromStarting();

    g_previousHandler = qInstallMessageHandler(endWithoutDisplay);
    auto app = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(g_previousHandler);

    QGuiApplication::setWindowIcon(programIcon());
    return app;
}

} // namespace praxel
