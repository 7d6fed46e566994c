// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/theme.h"

#include "ui/flatframestyle.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace praxel {

namespace {

const QString kFallbackFamily = QStringLiteral("Liberation Sans");

using C = Form3Controls;

// Text8 is disabled only so that it cannot be edited: in every theme its text keeps the normal
// colour.
void keepResultReadable(QLineEdit *result)
{
    QPalette palette = result->palette();
    palette.setColor(QPalette::Disabled, QPalette::Text, palette.color(QPalette::Active, QPalette::Text));
    result->setPalette(palette);
}

} // namespace

Theme::Theme(QList<Look> looks)
    : m_looks(std::move(looks))
{
}

Theme Theme::plain()
{
    return Theme({});
}

Theme Theme::colour()
{
    const QColor orange(255, 192, 128);
    const QColor peach(255, 224, 192);
    const QColor white(255, 255, 255);
    const QColor green(0, 128, 0);

    QList<Look> looks;
    // One look per control, whatever number of settings it collects.
    auto on = [&looks](std::optional<C::Slot> control) -> Look & {
        const auto found = std::find_if(looks.begin(), looks.end(),
                                        [&](const Look &look) { return look.control == control; });
        if (found != looks.end())
            return *found;
        Look look;
        look.control = std::move(control);
        looks.append(look);
        return looks.back();
    };
    using Slots = std::initializer_list<C::Slot>;
    const Slots labelsWithText = {&C::Label1, &C::Label2, &C::Label3, &C::Label4, &C::Label5,
                                  &C::Label6, &C::Label7, &C::Label8, &C::Label10};

    on(std::nullopt).background = orange;
    for (const C::Slot &control : Slots{&C::Picture1, &C::Label9})
        on(control).background = orange;
    for (const C::Slot &control : Slots{&C::Frame1, &C::Frame2, &C::Command1})
        on(control).background = peach;
    for (const C::Slot &control :
         Slots{&C::Text1, &C::Text2, &C::Text3, &C::Text4, &C::Text5, &C::Text6, &C::Text7, &C::Text8})
        on(control).background = white;
    for (const C::Slot &control : labelsWithText) {
        on(control).background = green;
        on(control).text = white;
    }
    for (const C::Slot &control : Slots{&C::Command3, &C::Command4, &C::Command5, &C::Label1, &C::Label3,
                                        &C::Label4, &C::Label6, &C::Label7, &C::Label10})
        on(control).formFont = true;
    on(&C::Label10).alignment = Qt::AlignHCenter | Qt::AlignVCenter;
    for (const C::Slot &control : Slots{&C::Label1, &C::Label3, &C::Label4, &C::Label7})
        on(control).widthTwips = 2895;

    return Theme(looks);
}

void Theme::applyTo(QWidget &window, const Form3Controls &controls) const
{
    if (!m_looks.isEmpty()) {
        // Each control has colours of its own, as on the form: none is taken over from its
        // container, so the controls the theme leaves alone keep the defaults.
        for (QWidget *control : controls.controls()) {
            QPalette palette = QApplication::palette(control);
            palette.setResolveMask(~QPalette::ResolveMask(0));
            control->setPalette(palette);
        }

        FlatFrameStyle *frameStyle = nullptr;
        for (const Look &look : m_looks) {
            QWidget *control = look.control ? controls.control(*look.control) : &window;
            if (look.background || look.text) {
                QPalette palette = control->palette();
                if (look.background) {
                    palette.setColor(control->backgroundRole(), *look.background);
                    // A control that paints every pixel itself has no background to fill.
                    if (control->backgroundRole() == QPalette::Window
                        && !control->testAttribute(Qt::WA_OpaquePaintEvent))
                        control->setAutoFillBackground(true);
                }
                if (look.text) {
                    // The disabled text keeps the style's grey, so a disabled label still looks
                    // disabled.
                    palette.setColor(QPalette::Active, control->foregroundRole(), *look.text);
                    palette.setColor(QPalette::Inactive, control->foregroundRole(), *look.text);
                }
                control->setPalette(palette);
                if (look.background && qobject_cast<QGroupBox *>(control)) {
                    if (!frameStyle) {
                        frameStyle = new FlatFrameStyle;
                        frameStyle->setParent(&window);
                    }
                    control->setStyle(frameStyle);
                }
            }
            if (look.formFont)
                control->setFont(msSansSerif(false));
            if (look.alignment) {
                if (auto *label = qobject_cast<QLabel *>(control))
                    label->setAlignment(*look.alignment);
            }
            if (look.widthTwips)
                control->resize(Form3Controls::pixels(*look.widthTwips), control->height());
        }
    }
    keepResultReadable(controls.Text8);
}

QFont Theme::defaultFont()
{
    QFont font;
    font.setFamilies({kFallbackFamily, font.family()});
    font.setPointSizeF(9);
    return font;
}

QFont Theme::msSansSerif(bool bold)
{
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), kFallbackFamily, QFont().family()});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(9.75);
    font.setBold(bold);
    return font;
}

} // namespace praxel
