// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/entryhint.h"

#include <QLineEdit>
#include <QToolTip>

namespace praxel {

namespace {

const char *const kEntryHint = "Число стерто: дробь пишется с точкой, например 0.1";

} // namespace

void showEntryHint(QLineEdit &field)
{
    // Qt puts a tooltip 2 pixels right of and 16 below the point it is given: from this point the
    // hint stands level with the field, just right of it, and hides neither the field nor the
    // label of the next one. It goes away with the focus.
    QToolTip::showText(field.mapToGlobal(QPoint(field.width() + 2, -16)), QString::fromUtf8(kEntryHint),
                       &field);
}

} // namespace praxel
