// SPDX-License-Identifier: GPL-3.0-or-later
// The plain program's own start, as praxel_plain runs it, ended once its window has been painted.
#include "bench/startup/firstpaint.h"
#include "ui/start/program.h"
#include "ui/theme.h"

// Runs when the program's QApplication is made, inside the start being timed.
static void quitOnFirstPaint()
{
    praxel::QuitOnFirstPaint::install();
}
Q_COREAPP_STARTUP_FUNCTION(quitOnFirstPaint)

int main(int argc, char *argv[])
{
    return praxel::runProgram(argc, argv, "praxel_plain", praxel::Theme::plain());
}
