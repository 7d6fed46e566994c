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

// Spoken, the readout goes without its signs, which a screen reader says as words ("равно", "точка
// с запятой"), and opens with a word that sounds at once: a "t" opens with the silence of its stop
// consonant, and so do the numbers that begin with 3, 4 or 5.
QString spokenText(const DrawnRound &round)
{
    const RoundTexts texts = roundTexts(round);
    return QStringLiteral("время %1, сумма %2").arg(texts.t, texts.s);
}

} // namespace praxel
