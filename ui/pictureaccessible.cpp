// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/pictureaccessible.h"

#include "ui/picturebox.h"

#include <optional>

namespace praxel {

namespace {

QAccessibleInterface *pictureFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String(PictureBox::staticMetaObject.className()) && object->isWidgetType())
        return new PictureAccessible(static_cast<PictureBox *>(object));
    return nullptr;
}

} // namespace

PictureAccessible::PictureAccessible(PictureBox *picture)
    : QAccessibleWidget(picture, QAccessible::Graphic)
{
}

void PictureAccessible::install()
{
    static const bool installed = [] {
        QAccessible::installFactory(pictureFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

PictureBox *PictureAccessible::picture() const
{
    return static_cast<PictureBox *>(widget());
}

void *PictureAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface *>(this);
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString PictureAccessible::text(QAccessible::Text type) const
{
    if (type == QAccessible::Value)
        return picture()->cursorReadout();
    return QAccessibleWidget::text(type);
}

// The value is the sum at the cursor, between the sums at the first and the last round.
QVariant PictureAccessible::currentValue() const
{
    if (const std::optional<ReadRound> cursor = picture()->cursor())
        return static_cast<double>(cursor->s);
    return {};
}

void PictureAccessible::setCurrentValue(const QVariant & /*value*/)
{
    // The value is read from the graph; only the keys move the cursor.
}

QVariant PictureAccessible::maximumValue() const
{
    if (const GraphReadout *readout = picture()->readout())
        return static_cast<double>(readout->last().s);
    return {};
}

QVariant PictureAccessible::minimumValue() const
{
    if (const GraphReadout *readout = picture()->readout())
        return static_cast<double>(readout->first().s);
    return {};
}

QVariant PictureAccessible::minimumStepSize() const
{
    return 0.0;
}

// The text is the readout, read only, with the caret at its start. It is all selected, as it is
// what Ctrl+C copies; and a screen reader speaks a change of the focused widget's text when the
// new text is the selected one, which makes every cursor key heard.
void PictureAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = 0;
    *endOffset = selectionIndex == 0 ? characterCount() : 0;
}

int PictureAccessible::selectionCount() const
{
    return characterCount() > 0 ? 1 : 0;
}

void PictureAccessible::addSelection(int /*startOffset*/, int /*endOffset*/)
{
}

void PictureAccessible::removeSelection(int /*selectionIndex*/)
{
}

void PictureAccessible::setSelection(int /*selectionIndex*/, int /*startOffset*/, int /*endOffset*/)
{
}

int PictureAccessible::cursorPosition() const
{
    return 0;
}

void PictureAccessible::setCursorPosition(int /*position*/)
{
}

QString PictureAccessible::text(int startOffset, int endOffset) const
{
    const QString readout = picture()->cursorReadout();
    if (endOffset < 0 || endOffset > readout.size())
        endOffset = static_cast<int>(readout.size());
    if (startOffset < 0 || startOffset >= endOffset)
        return {};
    return readout.mid(startOffset, endOffset - startOffset);
}

int PictureAccessible::characterCount() const
{
    return static_cast<int>(picture()->cursorReadout().size());
}

QRect PictureAccessible::characterRect(int /*offset*/) const
{
    return {};
}

int PictureAccessible::offsetAtPoint(const QPoint & /*point*/) const
{
    return -1;
}

void PictureAccessible::scrollToSubstring(int /*startIndex*/, int /*endIndex*/)
{
}

QString PictureAccessible::attributes(int offset, int *startOffset, int *endOffset) const
{
    *startOffset = offset;
    *endOffset = offset;
    return {};
}

} // namespace praxel
