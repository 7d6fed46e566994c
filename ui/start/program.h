// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>

#include <memory>
#include <variant>

namespace praxel {

class Theme;

// The program's start up to its window: answers --version and --help, or starts the Qt application
// as a desktop program (or says why it cannot) with Qt's own strings in Russian. Holds the exit
// status when the program ends without a window, else the application to show the window in.
std::variant<int, std::unique_ptr<QApplication>> startProgram(int &argc, char **argv, const char *program);

// Runs the program named program as a desktop program: starts it, and shows Form3 in the theme
// until the program ends. Returns the exit status.
int runProgram(int argc, char **argv, const char *program, const Theme &theme);

} // namespace praxel
