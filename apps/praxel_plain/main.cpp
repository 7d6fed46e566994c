// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/start/program.h"
#include "ui/theme.h"

// Leaves the whole start to runProgram, choosing only name and theme.
int main(int argc, char *argv[])
{
    return praxel::runProgram(argc, argv, "praxel_plain", praxel::Theme::plain());
}
