// SPDX-License-Identifier: GPL-3.0-or-later
// The program's start as a desktop starts it, each case in a process of its own: the environment
// and the command line it is given, and what comes of them: an answer and an exit status, or the
// application with the session bus left to the D-Bus library or switched off, the program's icon,
// and Qt's own strings in Russian.
#include "ui/form3.h"
#include "ui/start/program.h"
#include "ui/theme.h"

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <variant>
#include <vector>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// What stands in the home and runtime folders of a case besides the folders themselves.
enum class Bus {
    None,
    InRuntimeFolder,      // a listening socket $XDG_RUNTIME_DIR/bus, the user's bus of a desktop session
    StartedForDisplay110, // ~/.dbus/session-bus/MACHINE-110, where dbus-launch records a bus it started
};

// The case's exit status when the window opens: the process then reports what it started with.
constexpr int kWindow = -1;

QByteArray machineId()
{
    for (const char *path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        QFile file(QString::fromLatin1(path));
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray id = file.readLine().trimmed();
            if (!id.isEmpty())
                return id;
        }
    }
    return {};
}

// A unix socket that listens at path, as a bus does; -1 when it cannot be made.
int listeningSocket(const QString &path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    if (fd < 0 || name.size() >= static_cast<int>(sizeof address.sun_path))
        return -1;
    std::copy(name.begin(), name.end(), address.sun_path);
    if (::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0
        || ::listen(fd, 4) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Runs in the forked process: the program's start with this environment and these arguments, its
// standard output and error into the files given. Reports the window's start into the file
// report and exits 0 there; otherwise exits with the start's status.
[[noreturn]] void startInThisProcess(const QStringList &environment, const QStringList &arguments,
                                     const QByteArray &out, const QByteArray &err, const QByteArray &report)
{
    // Anything that waits for a bus or a display longer than this has gone wrong.
    ::alarm(20);
    // Qt's messages as the program has them, not through this test's own handler.
    qInstallMessageHandler(nullptr);
    for (const QString &setting : environment) {
        const qsizetype equals = setting.indexOf(u'=');
        if (equals < 0)
            ::unsetenv(qPrintable(setting));
        else
            ::setenv(qPrintable(setting.left(equals)), qPrintable(setting.mid(equals + 1)), 1);
    }
    const int outFd = ::open(out.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int errFd = ::open(err.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (outFd < 0 || errFd < 0 || ::dup2(outFd, STDOUT_FILENO) < 0 || ::dup2(errFd, STDERR_FILENO) < 0)
        ::_exit(100);

    std::vector<QByteArray> words{QByteArrayLiteral("praxel")};
    for (const QString &argument : arguments)
        words.push_back(argument.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    int argc = static_cast<int>(words.size());

    std::variant<int, std::unique_ptr<QApplication>> started = praxel::startProgram(argc, argv.data(),
                                                                                    "praxel");
    if (const int *status = std::get_if<int>(&started))
        ::_exit(*status);

    QFile file(QString::fromLocal8Bit(report));
    if (!file.open(QIODevice::WriteOnly))
        ::_exit(101);
    const QByteArray bus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    file.write("bus " + (bus.isNull() ? QByteArrayLiteral("unset") : bus) + '\n');
    const QImage icon = QGuiApplication::windowIcon().pixmap(QSize(64, 64), 1.0).toImage();
    // Its colour inside, and at a corner, which the window manager shows the desktop through.
    file.write("icon "
               + (icon.isNull() ? QByteArrayLiteral("none")
                                : icon.pixelColor(32, 20).name().toLatin1() + " corner "
                          + icon.pixelColor(0, 0).name(QColor::HexArgb).toLatin1()));
    const QList<QSize> sizes = QGuiApplication::windowIcon().availableSizes();
    for (const QSize &size : sizes)
        file.write(' ' + QByteArray::number(size.width()) + 'x' + QByteArray::number(size.height()));
    file.write("\n");
    // The right-click menu of a field, as the learner meets it in the window.
    praxel::Form3 form(praxel::Theme::plain());
    const std::unique_ptr<QMenu> menu(
        form.findChild<QLineEdit *>(QStringLiteral("Text1"))->createStandardContextMenu());
    const QList<QAction *> actions = menu->actions();
    for (const QAction *action : actions) {
        if (!action->isSeparator())
            file.write("menu " + action->text().toUtf8() + '\n');
    }
    file.close();
    ::_exit(0);
}

struct Outcome
{
    int status = 0; // or kWindow
    QString out;
    QString err;
    QStringList report;
};

// The start of the program in a process of its own, forked from this one, where no application
// has been made yet.
Outcome start(const QStringList &environment, const QStringList &arguments, const QString &folder,
              bool outputFull)
{
    const QByteArray out = QFile::encodeName(outputFull ? QStringLiteral("/dev/full") : folder + "/out");
    const QByteArray err = QFile::encodeName(folder + "/err");
    const QByteArray report = QFile::encodeName(folder + "/report");
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = ::fork();
    if (child == 0)
        startInThisProcess(environment, arguments, out, err, report);
    int waited = 0;
    if (child < 0 || ::waitpid(child, &waited, 0) != child)
        qFatal("the start's process could not be run");
    auto read = [](const QString &path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    Outcome outcome;
    outcome.status = WIFEXITED(waited) ? WEXITSTATUS(waited) : 128 + WTERMSIG(waited);
    if (!outputFull)
        outcome.out = read(folder + "/out");
    outcome.err = read(folder + "/err");
    if (outcome.status == 0 && QFile::exists(folder + "/report")) {
        outcome.status = kWindow;
        outcome.report = read(folder + "/report").split(u'\n', Qt::SkipEmptyParts);
    }
    return outcome;
}

bool cyrillic(const QString &text)
{
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.script() == QChar::Script_Cyrillic; });
}

} // namespace

Q_DECLARE_METATYPE(Bus)

class ProgramTest : public QObject
{
    Q_OBJECT

private slots:
    void startsAsADesktopProgram_data();
    void startsAsADesktopProgram();
};

void ProgramTest::startsAsADesktopProgram_data()
{
    QTest::addColumn<QStringList>("environment"); // NAME=value sets, a bare NAME unsets
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Bus>("bus");
    QTest::addColumn<bool>("outputFull"); // standard output into /dev/full
    QTest::addColumn<int>("status");      // or kWindow
    // How standard output begins, or what standard error holds; for the window, Qt's warning on
    // standard error, which the start lets through.
    QTest::addColumn<QString>("said");
    QTest::addColumn<QString>("busAddress"); // for the window: "disabled:", or "unset" for the library

    const QString version = QStringLiteral("praxel " PRAXEL_VERSION "\n");
    const QString usage = QStringLiteral("Usage: praxel ");
    const QString russianUsage = QStringLiteral("Использование: praxel ");
    const QString noDisplay = QStringLiteral("praxel: there is no display to open the window on");
    const QString offscreen = QStringLiteral("QT_QPA_PLATFORM=offscreen");

    QTest::newRow("no display") << QStringList{} << QStringList{} << Bus::None << false << EXIT_FAILURE
                                << noDisplay << QString();
    QTest::newRow("QT_QPA_PLATFORM alone") << QStringList{offscreen} << QStringList{} << Bus::None << false
                                           << kWindow << QString() << "disabled:";
    QTest::newRow("QT_QPA_PLATFORM alone, bus only in the runtime folder")
        << QStringList{offscreen} << QStringList{} << Bus::InRuntimeFolder << false << kWindow << QString()
        << "unset";
    QTest::newRow("DISPLAY with a screen part, bus started for the display")
        << QStringList{offscreen, "DISPLAY=:110.0"} << QStringList{} << Bus::StartedForDisplay110 << false
        << kWindow << QString() << "unset";
    QTest::newRow("-platform alone") << QStringList{} << QStringList{"-platform", "offscreen"} << Bus::None
                                     << false << kWindow << QString() << "disabled:";
    // Qt 6.4 warns of the missing runtime folder as the window opens; Qt 6.8 asks for none there,
    // and the row then checks that the window opens without a word.
    const QString runtimeWarning = QLibraryInfo::version() < QVersionNumber(6, 8)
        ? QStringLiteral("XDG_RUNTIME_DIR not set")
        : QString();
    QTest::newRow("XDG_RUNTIME_DIR unset") << QStringList{offscreen, "XDG_RUNTIME_DIR"} << QStringList{}
                                           << Bus::None << false << kWindow << runtimeWarning << "disabled:";
    QTest::newRow("display that cannot be reached")
        << QStringList{"QT_QPA_PLATFORM=xcb", "DISPLAY=:59999"} << QStringList{} << Bus::None << false
        << EXIT_FAILURE << "praxel: the window cannot be opened on the display given" << QString();
    QTest::newRow("--version") << QStringList{} << QStringList{"--version"} << Bus::None << false
                               << EXIT_SUCCESS << version << QString();
    QTest::newRow("--version into a full device") << QStringList{} << QStringList{"--version"} << Bus::None
                                                  << true << EXIT_FAILURE << QString() << QString();
    QTest::newRow("--help, LANG Russian") << QStringList{"LANG=ru_RU.UTF-8"} << QStringList{"--help"}
                                          << Bus::None << false << EXIT_SUCCESS << russianUsage << QString();
    QTest::newRow("--help, LC_ALL over LANG")
        << QStringList{"LC_ALL=C", "LANG=ru_RU.UTF-8"} << QStringList{"--help"} << Bus::None << false
        << EXIT_SUCCESS << usage << QString();
    QTest::newRow("--help, LC_MESSAGES over LANG")
        << QStringList{"LC_MESSAGES=ru_RU.UTF-8", "LANG=C"} << QStringList{"-h"} << Bus::None << false
        << EXIT_SUCCESS << russianUsage << QString();
    QTest::newRow("--help, LC_ALL over LC_MESSAGES")
        << QStringList{"LC_ALL=C.UTF-8", "LC_MESSAGES=ru_RU.UTF-8"} << QStringList{"--help"} << Bus::None
        << false << EXIT_SUCCESS << usage << QString();
}

void ProgramTest::startsAsADesktopProgram()
{
    QFETCH(QStringList, environment);
    QFETCH(QStringList, arguments);
    QFETCH(Bus, bus);
    QFETCH(bool, outputFull);
    QFETCH(int, status);
    QFETCH(QString, said);
    QFETCH(QString, busAddress);

    // A home and a runtime folder of the case's own, and no icon theme that holds the program's
    // icon, as when it runs from the build tree.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString home = folder.filePath(QStringLiteral("home"));
    const QString runtime = folder.filePath(QStringLiteral("runtime"));
    const QString data = folder.filePath(QStringLiteral("share"));
    QVERIFY(QDir().mkpath(home) && QDir().mkpath(runtime) && QDir().mkpath(data));
    QVERIFY(QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    int socket = -1;
    if (bus == Bus::InRuntimeFolder) {
        socket = listeningSocket(runtime + "/bus");
        QVERIFY(socket >= 0);
    }
    if (bus == Bus::StartedForDisplay110) {
        const QByteArray machine = machineId();
        // A minimal system without D-Bus (a package build's root) has no machine id, and no
        // dbus-launch either, which names its buses by it: there is no such bus to find.
        if (machine.isEmpty())
            QSKIP("no machine id here, so no bus that dbus-launch started can exist");
        QVERIFY(QDir().mkpath(home + "/.dbus/session-bus"));
        QFile address(home + "/.dbus/session-bus/" + QString::fromLatin1(machine) + "-110");
        QVERIFY(address.open(QIODevice::WriteOnly));
        address.write("DBUS_SESSION_BUS_ADDRESS=unix:path=" + QFile::encodeName(runtime) + "/launched\n");
    }
    QStringList settings{"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "DBUS_SESSION_BUS_ADDRESS",
                         "LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE",
                         // Characters in UTF-8, as on every desktop: in a C locale Qt 6.8 warns.
                         "LC_CTYPE=C.UTF-8", "HOME=" + home, "XDG_RUNTIME_DIR=" + runtime,
                         "XDG_DATA_HOME=" + data, "XDG_DATA_DIRS=" + data};
    const Outcome outcome = start(settings + environment, arguments, folder.path(), outputFull);
    if (socket >= 0)
        ::close(socket);

    QCOMPARE(outcome.status, status);
    if (status == kWindow) {
        QVERIFY2(said.isEmpty() ? outcome.err.isEmpty() : outcome.err.contains(said),
                 qPrintable(outcome.err));
        QVERIFY2(outcome.report.size() >= 7, qPrintable(outcome.report.join(u'\n')));
        QCOMPARE(outcome.report[0], "bus " + busAddress);
        // Run from the build tree: the copy of the icon built into the program, its blue square,
        // drawn at the sizes a window manager shows.
        QCOMPARE(outcome.report[1], QStringLiteral("icon #2a64a8 corner #00000000 48x48 64x64"));
        // Qt's own entries of the field's menu (undo, redo, cut, copy, paste, delete, select all).
        const QStringList entries = outcome.report.mid(2);
        for (const QString &entry : entries)
            QVERIFY2(entry.startsWith(u"menu ") && cyrillic(entry), qPrintable(entry));
        return;
    }
    QVERIFY(outcome.report.isEmpty());
    if (status == EXIT_SUCCESS) {
        QVERIFY2(outcome.out.startsWith(said), qPrintable(outcome.out));
        QVERIFY2(outcome.err.isEmpty(), qPrintable(outcome.err));
    } else {
        QVERIFY2(outcome.out.isEmpty(), qPrintable(outcome.out));
        QVERIFY2(outcome.err.contains(said), qPrintable(outcome.err));
    }
}

QTEST_APPLESS_MAIN(ProgramTest)
#include "program_test.moc"
