// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/graph/graphtable.h"

#include "ui/graph/readouttext.h"

#include <optional>

namespace praxel {

namespace {

// A number's cell. Its text is the readout's; the attributes give a spreadsheet's HTML import the
// value apart from the locale: sdval is read with a point in any locale, and sdnum's language 1033
// (English) with no format code makes it a number in the standard format. Without them a Calc
// with a decimal comma takes "1648.721" for text, and a German one for 1648721.
QString numberCell(const QString &text)
{
    return QStringLiteral("<td sdval=\"%1\" sdnum=\"1033;\">%1</td>").arg(text.toHtmlEscaped());
}

} // namespace

GraphTable graphTable(const GraphReadout &readout)
{
    GraphTable table;
    table.html = QStringLiteral("<table>\n<tr><th>t</th><th>s</th></tr>\n");
    table.text = QStringLiteral("t\ts\n");
    for (std::optional<DrawnRound> round = readout.first(); round; round = readout.after(*round)) {
        const RoundTexts texts = roundTexts(*round);
        table.html += QStringLiteral("<tr>%1%2</tr>\n").arg(numberCell(texts.t), numberCell(texts.s));
        table.text += QStringLiteral("%1\t%2\n").arg(texts.t, texts.s);
    }
    table.html += QStringLiteral("</table>\n");
    return table;
}

} // namespace praxel
