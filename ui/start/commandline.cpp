// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/start/commandline.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace praxel {

namespace {

// Answers the options that need no window, using only the C and C++ libraries, so it can run
// before a Qt application exists. The arguments are taken in order and the first known option
// settles the result: `--version --help` prints only the version. The help comes in one of two
// languages, picked from the environment, while the version line is the same in both.
std::string helpText(std::string_view program)
{
    const std::string name(program);
    if (messagesInRussian())
        return "Использование: " + name
            + " [параметры Qt]\n"
              "Практикум по информатике: наращенная сумма при непрерывном начислении процентов\n"
              "p·e^(del·n) и график ее роста, в окне с русскими надписями.\n"
              "\n"
              "  -h, --help   показать эту справку и выйти\n"
              "  --version    показать версию и выйти\n"
              "\n"
              "Принимаются и стандартные параметры Qt, например -display дисплей, -platform имя.\n"
              "Для окна нужен графический сеанс (X11 или Wayland).\n"
              "Подробно: man "
            + name + "\n";
    return "Usage: " + name
        + " [Qt options]\n"
          "Continuous compounding practice: the accrued sum p·e^(del·n) and its growth graph,\n"
          "in a window with Russian captions.\n"
          "\n"
          "  -h, --help   show this help and exit\n"
          "  --version    show the version and exit\n"
          "\n"
          "Qt's standard options are accepted too, such as -display DISPLAY and -platform NAME.\n"
          "The window needs a desktop session (X11 or Wayland).\n"
          "The manual: man "
        + name + "\n";
}

} // namespace

bool messagesInRussian()
{
    // The first of them that is set decides, as for the C library; no Qt application is needed.
    for (const char *variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char *value = std::getenv(variable);
        // An empty variable counts as unset and the next is tried, but a set one ends the search:
        // LC_ALL=C with LANG=ru_RU.UTF-8 gives false.
        if (value && *value)
            return std::string_view(value).starts_with("ru");
    }
    return false;
}

std::optional<int> answerCommandLine(int argc, char **argv, std::string_view program)
{
    // Starts past argv[0]. A "--" ends the search, so a --help after it is not answered.
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument(argv[i]);
        std::string answer;
        if (argument == "--version")
            answer = std::string(program) + " " PRAXEL_VERSION "\n";
        else if (argument == "--help" || argument == "-h")
            answer = helpText(program);
        else if (argument == "--")
            break;
        else
            continue;
        // The flush matters: fputs may only fill the buffer, and a full disk would show up after
        // the status was chosen.
        const bool written = std::fputs(answer.c_str(), stdout) >= 0 && std::fflush(stdout) == 0;
        return written ? EXIT_SUCCESS : EXIT_FAILURE;
    }
    return std::nullopt;
}

} // namespace praxel
