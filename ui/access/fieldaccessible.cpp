// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/access/fieldaccessible.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

namespace praxel {

namespace {

// Qt tries the class name of the object first, then those of its base classes, so a subclass of
// QLineEdit gets here too. A null answer passes the question on to the next factory.
QAccessibleInterface *fieldFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String(QLineEdit::staticMetaObject.className()))
        if (auto *field = qobject_cast<QLineEdit *>(object))
            return new FieldAccessible(field);
    return nullptr;
}

} // namespace

FieldAccessible::FieldAccessible(QLineEdit *field)
    : QAccessibleWidget(field, QAccessible::EditableText)
{
    // Objects connected to these two signals are reported as controlled by the field.
    addControllingSignal(QStringLiteral("textChanged(const QString&)"));
    addControllingSignal(QStringLiteral("returnPressed()"));
}

// The static initialiser runs once, so a repeated call doesn't register the factory again.
void FieldAccessible::install()
{
    // Qt asks the factory installed last first, so this one answers before its own.
    static const bool installed = [] {
        QAccessible::installFactory(fieldFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

// The constructor takes nothing but a QLineEdit, so the cast needs no check. Callers use the
// result at once and rely on the widget being alive.
QLineEdit *FieldAccessible::field() const
{
    return static_cast<QLineEdit *>(widget());
}

// Each cast moves the pointer to its own base within the object, which a plain this, turned into
// void *, would not do. Without these answers Qt would not find the text functions below.
void *FieldAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State FieldAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    if (field()->isReadOnly())
        state.readOnly = true;
    else
        state.editable = true;
    state.selectableText = true;
    return state;
}

// The placeholder stands in only for a missing description; the name still comes from the base
// class.
QString FieldAccessible::text(QAccessible::Text type) const
{
    if (type == QAccessible::Value)
        return field()->text();
    QString text = QAccessibleWidget::text(type);
    if (text.isEmpty() && type == QAccessible::Description)
        text = field()->placeholderText();
    return text;
}

void FieldAccessible::setText(QAccessible::Text type, const QString &text)
{
    // QLineEdit::setText also puts the cursor at the end, clears the undo history and sends
    // textChanged but not textEdited. The three editing functions at the end go the same way.
    if (type == QAccessible::Value)
        field()->setText(text);
    else
        QAccessibleWidget::setText(type, text);
}

// A text box has at most one selection, number 0. The end is exclusive: "1000" selected whole
// gives 0 and 4, and no selection gives 0 and 0.
void FieldAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = 0;
    *endOffset = 0;
    if (selectionIndex != 0 || !field()->hasSelectedText())
        return;
    *startOffset = field()->selectionStart();
    *endOffset = *startOffset + static_cast<int>(field()->selectedText().size());
}

int FieldAccessible::selectionCount() const
{
    return field()->hasSelectedText() ? 1 : 0;
}

// With room for one selection, adding one replaces the present one.
void FieldAccessible::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void FieldAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        field()->deselect();
}

void FieldAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    // QLineEdit wants a length, not an end: offsets 1 and 3 become start 1, length 2.
    if (selectionIndex == 0)
        field()->setSelection(startOffset, endOffset - startOffset);
}

int FieldAccessible::cursorPosition() const
{
    return field()->cursorPosition();
}

void FieldAccessible::setCursorPosition(int position)
{
    field()->setCursorPosition(position);
}

QString FieldAccessible::text(int startOffset, int endOffset) const
{
    // A reversed range must stop here: offsets 3 and 2 would make a length of -1, which mid()
    // takes as everything up to the end.
    if (startOffset > endOffset)
        return {};
    return field()->text().mid(startOffset, endOffset - startOffset);
}

// Offset -2 is the caret, as the accessibility bus asks for it.
QString FieldAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                          int *startOffset, int *endOffset) const
{
    // The base class works from text() and characterCount() and cannot know the caret, so -2 has
    // to be replaced before the call; -1, the end of the text, it handles itself.
    return QAccessibleTextInterface::textBeforeOffset(offset == -2 ? cursorPosition() : offset, boundaryType,
                                                      startOffset, endOffset);
}

QString FieldAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                         int *startOffset, int *endOffset) const
{
    return QAccessibleTextInterface::textAfterOffset(offset == -2 ? cursorPosition() : offset, boundaryType,
                                                     startOffset, endOffset);
}

QString FieldAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                      int *startOffset, int *endOffset) const
{
    return QAccessibleTextInterface::textAtOffset(offset == -2 ? cursorPosition() : offset, boundaryType,
                                                  startOffset, endOffset);
}

int FieldAccessible::characterCount() const
{
    // Counted in UTF-16 units, the same as the offsets of the cursor and of mid().
    return static_cast<int>(field()->text().size());
}

// Where a character is on the screen, from the font: a text box shows its text on one line from
// the left of its contents, unscrolled while the text fits, as the form's numbers do.
QRect FieldAccessible::characterRect(int offset) const
{
    const QString text = field()->text();
    // The offset just past the last character has no rectangle, though it is a valid caret
    // position.
    if (offset < 0 || offset >= text.size())
        return {};
    QStyleOptionFrame option;
    option.initFrom(field());
    const QRect contents = field()->style()->subElementRect(QStyle::SE_LineEditContents, &option, field());
    const QFontMetrics metrics(field()->font());
    // The width of the text before the character gives its left edge: for offset 2 in "1000", that
    // of "10".
    const int x = contents.left() + field()->textMargins().left()
        + metrics.horizontalAdvance(text.left(offset));
    const QRect box(x, contents.top() + (contents.height() - metrics.height()) / 2,
                    metrics.horizontalAdvance(text.at(offset)), metrics.height());
    return box.translated(field()->mapToGlobal(QPoint(0, 0)));
}

int FieldAccessible::offsetAtPoint(const QPoint &point) const
{
    // The answer is a cursor position, from 0 to the length of the text.
    return field()->cursorPositionAt(field()->mapFromGlobal(point));
}

void FieldAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    // Moving the caret is what scrolls the field, so it stays at startIndex afterwards and any
    // selection is lost.
    field()->setCursorPosition(endIndex);
    field()->setCursorPosition(startIndex);
}

// One run over the whole text, with nothing to tell: a text box has one font and one colour.
QString FieldAccessible::attributes(int offset, int *startOffset, int *endOffset) const
{
    const int count = characterCount();
    // The offset equal to the length is accepted, since the caret can stand there: in "1000",
    // offset 4 still gets the run 0 to 4.
    if (offset < 0 || offset > count) {
        *startOffset = -1;
        *endOffset = -1;
        return {};
    }
    *startOffset = 0;
    *endOffset = count;
    return {};
}

void FieldAccessible::deleteText(int startOffset, int endOffset)
{
    // The end is exclusive: 1 and 3 on "2718" leave "28".
    field()->setText(field()->text().remove(startOffset, endOffset - startOffset));
}

void FieldAccessible::insertText(int offset, const QString &text)
{
    field()->setText(field()->text().insert(offset, text));
}

void FieldAccessible::replaceText(int startOffset, int endOffset, const QString &text)
{
    // A single setText makes one change of it, so listeners never see the text with the old part
    // gone and the new one not yet in.
    field()->setText(field()->text().replace(startOffset, endOffset - startOffset, text));
}

} // namespace praxel
