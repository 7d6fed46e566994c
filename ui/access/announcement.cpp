// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/access/announcement.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

namespace praxel {

QString answerWords(const QLabel *caption, const QString &value, const QString &more)
{
    if (value.isEmpty())
        return {};
    QString words = caption->text() + QLatin1Char(' ') + value;
    if (!more.isEmpty())
        words += QLatin1String("; ") + more;
    return words;
}

void setFocusWords(QAbstractButton *button, const QString &words)
{
    QString name = button->text();
    if (!words.isEmpty())
        name += QLatin1String(". ") + words;
    // Each change is an accessibility event; an unchanged answer sends none.
    if (button->accessibleName() != name)
        button->setAccessibleName(name);
}

void nameByCaptionWhileShown(QLabel *caption, QLabel *value)
{
    caption->setBuddy(value->text().isEmpty() ? nullptr : value);
}

void sayReplacedText(QObject *source, const QString &before, const QString &after)
{
    // A new text is only inserted: the removal of the old one, which was selected, would be heard
    // as the selection deleted, and the words that matter cut short.
    if (after.isEmpty()) {
        QAccessibleTextRemoveEvent removed(source, 0, before);
        QAccessible::updateAccessibility(&removed);
        return;
    }
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // From Qt 6.8 there is an event made for words to be said, and newer screen readers no longer
    // speak the inserted text of a graphic.
    QAccessibleAnnouncementEvent announcement(source, after);
    QAccessible::updateAccessibility(&announcement);
#else
    QAccessibleTextInsertEvent inserted(source, 0, after);
    QAccessible::updateAccessibility(&inserted);
#endif
}

void moveFocus(QWidget *widget)
{
    // Selected before the focus arrives, as Tab selects it: a screen reader then reads the
    // selection whole as the field is reached.
    if (auto *field = qobject_cast<QLineEdit *>(widget))
        field->selectAll();
    widget->setFocus();
}

} // namespace praxel
