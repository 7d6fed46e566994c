// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/graph/graphaccessible.h"

#include "ui/graph/graphbox.h"

#include <optional>

namespace praxel {

namespace {

QAccessibleInterface *pictureFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String(GraphBox::staticMetaObject.className()) && object->isWidgetType())
        return new GraphAccessible(static_cast<GraphBox *>(object));
    return nullptr;
}

} // namespace

GraphAccessible::GraphAccessible(GraphBox *graph)
    : QAccessibleWidget(graph, QAccessible::Graphic)
{
}

void GraphAccessible::install()
{
    static const bool installed = [] {
        QAccessible::installFactory(pictureFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

GraphBox *GraphAccessible::graph() const
{
    return static_cast<GraphBox *>(widget());
}

void *GraphAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface *>(this);
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString GraphAccessible::text(QAccessible::Text type) const
{
    if (type == QAccessible::Value)
        return graph()->spokenReadout();
    return QAccessibleWidget::text(type);
}

// The value is the sum at the cursor, between the sums at the first and the last round.
QVariant GraphAccessible::currentValue() const
{
    if (const std::optional<DrawnRound> cursor = graph()->cursor())
        return static_cast<double>(cursor->s);
    return {};
}

void GraphAccessible::setCurrentValue(const QVariant & /*value*/)
{
    // The value is read from the graph; only the keys and the pointer move the cursor.
}

QVariant GraphAccessible::maximumValue() const
{
    if (const GraphReadout *readout = graph()->readout())
        return static_cast<double>(readout->last().s);
    return {};
}

QVariant GraphAccessible::minimumValue() const
{
    if (const GraphReadout *readout = graph()->readout())
        return static_cast<double>(readout->first().s);
    return {};
}

QVariant GraphAccessible::minimumStepSize() const
{
    return 0.0;
}

// The text is the readout as it is spoken, read only, with the caret at its start. It is all
// selected, as the readout is what Ctrl+C copies (in the box's words); and a screen reader speaks a
// change of the focused widget's text when the new text is the selected one, which makes every
// cursor key heard.
void GraphAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = 0;
    *endOffset = selectionIndex == 0 ? characterCount() : 0;
}

int GraphAccessible::selectionCount() const
{
    return characterCount() > 0 ? 1 : 0;
}

void GraphAccessible::addSelection(int /*startOffset*/, int /*endOffset*/)
{
}

void GraphAccessible::removeSelection(int /*selectionIndex*/)
{
}

void GraphAccessible::setSelection(int /*selectionIndex*/, int /*startOffset*/, int /*endOffset*/)
{
}

int GraphAccessible::cursorPosition() const
{
    return 0;
}

void GraphAccessible::setCursorPosition(int /*position*/)
{
}

QString GraphAccessible::text(int startOffset, int endOffset) const
{
    const QString readout = graph()->spokenReadout();
    if (endOffset < 0 || endOffset > readout.size())
        endOffset = static_cast<int>(readout.size());
    if (startOffset < 0 || startOffset >= endOffset)
        return {};
    return readout.mid(startOffset, endOffset - startOffset);
}

int GraphAccessible::characterCount() const
{
    return static_cast<int>(graph()->spokenReadout().size());
}

QRect GraphAccessible::characterRect(int /*offset*/) const
{
    return {};
}

int GraphAccessible::offsetAtPoint(const QPoint & /*point*/) const
{
    return -1;
}

void GraphAccessible::scrollToSubstring(int /*startIndex*/, int /*endIndex*/)
{
}

QString GraphAccessible::attributes(int offset, int *startOffset, int *endOffset) const
{
    *startOffset = offset;
    *endOffset = offset;
    return {};
}

} // namespace praxel
