// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QIcon>

#include <memory>

namespace praxel {

// Starts the Qt application of the program named program, as a desktop program starts: it starts
// no session bus where none runs, and its windows carry its own icon. Without a display it writes
// one sentence on standard error and returns null, or, when Qt finds the display it was given
// unusable, ends the process with status 1: never Qt's abort.
std::unique_ptr<QApplication> startDesktop(int &argc, char **argv, const char *program);

// The program's icon, built into the program at the sizes the icon theme has it in.
QIcon programIcon();

// Where no session bus runs, has the D-Bus library report none instead of starting one.
void keepSessionBusFromStarting();

} // namespace praxel
