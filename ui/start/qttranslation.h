// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>

namespace praxel {

// Installs Qt's own Russian strings (context menus, standard buttons) from the system's Qt
// translations. Returns false when they are not installed; the program then runs in English.
bool installQtRussian(QCoreApplication &app);

} // namespace praxel
