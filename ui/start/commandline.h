// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string_view>

namespace praxel {

// The two options every desktop program answers without a window: --version prints the program's
// name and version, --help (or -h) what the program is and where its manual is. Either is
// answered on standard output without a display. Returns the exit status once an option is
// answered, or nothing when the window is to open; every other argument is left to Qt.
std::optional<int> answerCommandLine(int argc, char **argv, std::string_view program);

// True when the C library's messages are in Russian (LC_ALL, LC_MESSAGES, LANG), so that what
// the program writes before it has a window speaks the user's language.
bool messagesInRussian();

} // namespace praxel
