// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QAbstractButton;
class QLabel;
class QObject;
class QWidget;

namespace praxel {

// How the window's answers reach a screen reader. Orca, over Qt 6.4, speaks the name and the
// description of a widget as the focus arrives on it, and the text of the focused widget that
// changes while it is selected; it says nothing when a label's text changes, and a name or
// description change of Qt 6.4 reaches it without the new words. So each answer travels on the
// widget that is focused when the answer appears, in its name: newer Orca keeps a widget's
// description for up to two seconds and may say the old one as the focus comes back, where it reads
// the name afresh at every focus.

// "Наращенная сумма 2718.282": an answer's caption and its value, then more, or "" while the value
// is empty.
QString answerWords(const QLabel *caption, const QString &value, const QString &more = {});

// The words the button says, after its caption, when the focus next arrives on it: its name becomes
// "Расчет показателя. Наращенная сумма 2718.282", or the caption alone for "".
void setFocusWords(QAbstractButton *button, const QString &words);

// The caption names the value only while the value is shown: a label with no text of its own
// would otherwise take the caption for its name, and read out an answer that is not there.
void nameByCaptionWhileShown(QLabel *caption, QLabel *value);

// Tells a screen reader that a widget's whole text, which is all selected, went from before to
// after; an after equal to before has the focused widget's text said again, as when a key cannot
// move a cursor any further.
void sayReplacedText(QObject *source, const QString &before, const QString &after);

// The focus as the program moves it: a field arrives with its text selected, as Tab leaves it,
// so a screen reader reads it whole and typing replaces it.
void moveFocus(QWidget *widget);

} // namespace praxel
