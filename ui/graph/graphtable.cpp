// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/graph/graphtable.h"

#include "ui/access/numbertext.h"

#include <optional>

namespace praxel {

RoundTexts roundTexts(const DrawnRound &round)
{
    return {numberText(round.t), numberText(round.s)};
}

GraphTable graphTable(const GraphReadout &readout)
{
    GraphTable table;
    table.html = QStringLiteral("<table>\n<tr><th>t</th><th>s</th></tr>\n");
    table.text = QStringLiteral("t\ts\n");
    for (std::optional<DrawnRound> round = readout.first(); round; round = readout.after(*round)) {
        const RoundTexts texts = roundTexts(*round);
        table.html += QStringLiteral("<tr><td>%1</td><td>%2</td></tr>\n")
                          .arg(texts.t.toHtmlEscaped(), texts.s.toHtmlEscaped());
        table.text += QStringLiteral("%1\t%2\n").arg(texts.t, texts.s);
    }
    table.html += QStringLiteral("</table>\n");
    return table;
}

} // namespace praxel
