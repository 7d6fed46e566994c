// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/entryhint.h"

#include <QLineEdit>
#include <QToolTip>

namespace praxel {

const char *const kEntryHint = "Только цифры и точка, например 0.1";

void showEntryHint(QLineEdit &field)
{
    // Qt puts a tooltip a little below the point it is given: from the field's middle, the hint
    // lands just under the field, clear of what is being typed. It goes away with the focus.
    QToolTip::showText(field.mapToGlobal(QPoint(0, field.height() / 2)), QString::fromUtf8(kEntryHint),
                       &field);
}

} // namespace praxel
