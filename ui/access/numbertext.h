// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/numbertext.h"

#include <QString>

namespace praxel {

// The program's text form of a Single, for the window's captions and the picture's readouts.
inline QString numberText(float value)
{
    return QString::fromStdString(toText(value));
}

} // namespace praxel
