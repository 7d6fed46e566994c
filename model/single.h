// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace praxel {

// A double rounded to the nearest Single; beyond the Single range it is infinite.
float toSingle(double value);

} // namespace praxel
