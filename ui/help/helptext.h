// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace praxel {

// The help's page as rich text: each task under its heading with a worked example, what the
// inputs mean and where their limits are, in numbers a learner can type, what single precision
// does to the digits, the keys as a table, and what the program is.
QString helpText();

} // namespace praxel
