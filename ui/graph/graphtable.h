// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/graphreadout.h"

#include <QString>

namespace praxel {

// The drawn graph as a table for a spreadsheet: a header of t and s, then one row for each column
// that shows a round, the round the cursor shows there, with the values as the readout writes
// them. The same table as HTML and as tab-separated lines, so that either pastes as two columns.
struct GraphTable
{
    QString html;
    QString text;
};
GraphTable graphTable(const GraphReadout &readout);

} // namespace praxel
