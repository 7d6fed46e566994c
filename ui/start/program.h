// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace praxel {

class Theme;

// Runs the program named program as a desktop program: answers --version and --help, starts the
// Qt application (or says why it cannot), and shows Form3 in the theme until the program ends.
// Returns the exit status.
int runProgram(int argc, char **argv, const char *program, const Theme &theme);

} // namespace praxel
