// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace praxel {

// The program's text form of a Single, in every caption, readout and description: as printf's "%.7G" writes
// it but always with a point: seven significant digits, trailing zeros dropped, "1.234568E+07" outside 1E-04
// .. 9999999.
std::string numberText(float value);

} // namespace praxel
