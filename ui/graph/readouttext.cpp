// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/graph/readouttext.h"

#include "model/numbertext.h"

namespace praxel {

RoundTexts roundTexts(const DrawnRound &round)
{
    return {QString::fromStdString(numberText(round.t)), QString::fromStdString(numberText(round.s))};
}

QString readoutText(const DrawnRound &round)
{
    const RoundTexts texts = roundTexts(round);
    return QStringLiteral("t = %1; s = %2").arg(texts.t, texts.s);
}

} // namespace praxel
