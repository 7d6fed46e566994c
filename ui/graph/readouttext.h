// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/graphreadout.h"

#include <QString>

namespace praxel {

// A round's t and s as the readout writes them, in the program's number form.
struct RoundTexts
{
    QString t;
    QString s;
};
RoundTexts roundTexts(const DrawnRound &round);

// A round as the readout writes it: "t = 5; s = 1648.721".
QString readoutText(const DrawnRound &round);
// The same round as a screen reader speaks it: "время 5, сумма 1648.721".
QString spokenText(const DrawnRound &round);

} // namespace praxel
