// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QLineEdit;

namespace praxel {

// Tells the learner, in a tooltip at the field, what an input field takes: shown when the field
// has just been emptied for a character it does not take, typically the decimal comma of a
// Russian keyboard. It is not modal and changes neither the field nor the focus.
void showEntryHint(QLineEdit &field);

} // namespace praxel
