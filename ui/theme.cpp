// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/theme.h"

#include "ui/flatframestyle.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolTip>

#include <algorithm>
#include <array>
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

// The colour a fraction of the way from one colour to another.
QColor mix(const QColor &from, const QColor &to, double fraction)
{
    auto channel = [fraction](int a, int b) { return qRound(a + (b - a) * fraction); };
    return {channel(from.red(), to.red()), channel(from.green(), to.green()),
            channel(from.blue(), to.blue())};
}

// The classic light desktop colours the form was designed for: dark text on light grey windows
// and buttons, black on white fields, and a grey for disabled text that stays readable on the
// colour theme's backgrounds.
QPalette lightPalette()
{
    struct Role
    {
        QPalette::ColorRole role;
        QRgb enabled;
        QRgb disabled;
    };
    // Qt's own light grey for disabled text is too faint on white (1.9:1); this grey reaches
    // 3:1 even on the peach of the frames.
    constexpr QRgb greyText = 0xff808080;
    constexpr auto roles = std::to_array<Role>({
        {QPalette::WindowText, 0xff000000, greyText},
        {QPalette::Button, 0xffefefef, 0xffefefef},
        {QPalette::Light, 0xffffffff, 0xffffffff},
        {QPalette::Midlight, 0xffcacaca, 0xffcacaca},
        {QPalette::Dark, 0xff9f9f9f, 0xffbebebe},
        {QPalette::Mid, 0xffb8b8b8, 0xffb8b8b8},
        {QPalette::Text, 0xff000000, greyText},
        {QPalette::BrightText, 0xffffffff, 0xffffffff},
        {QPalette::ButtonText, 0xff000000, greyText},
        {QPalette::Base, 0xffffffff, 0xffefefef},
        {QPalette::Window, 0xffefefef, 0xffefefef},
        {QPalette::Shadow, 0xff767676, 0xffb1b1b1},
        {QPalette::Highlight, 0xff308cc6, 0xff919191},
        {QPalette::HighlightedText, 0xffffffff, 0xffffffff},
        {QPalette::Link, 0xff0000ff, 0xff0000ff},
        {QPalette::LinkVisited, 0xffff00ff, 0xffff00ff},
        {QPalette::AlternateBase, 0xfff7f7f7, 0xfff7f7f7},
        {QPalette::NoRole, 0xff000000, 0xff000000},
        {QPalette::ToolTipBase, 0xffffffdc, 0xffffffdc},
        {QPalette::ToolTipText, 0xff000000, 0xff000000},
        {QPalette::PlaceholderText, 0x80000000, 0x80000000},
    });
    QPalette palette;
    for (const Role &role : roles) {
        palette.setColor(QPalette::Active, role.role, QColor::fromRgba(role.enabled));
        palette.setColor(QPalette::Inactive, role.role, QColor::fromRgba(role.enabled));
        palette.setColor(QPalette::Disabled, role.role, QColor::fromRgba(role.disabled));
    }
    palette.setResolveMask(~QPalette::ResolveMask(0));
    return palette;
}

} // namespace

Theme::Theme(std::optional<QPalette> palette, QList<Look> looks)
    : m_palette(std::move(palette))
    , m_looks(std::move(looks))
{
}

Theme Theme::plain()
{
    return {std::nullopt, {}};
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
        look.control = control;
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

    return {lightPalette(), looks};
}

void Theme::applyTo(QWidget &window, const Form3Controls &controls) const
{
    if (m_palette) {
        // Each control has colours of its own, as on the form: none is taken over from its
        // container, so the controls the theme leaves alone keep the palette's.
        window.setPalette(*m_palette);
        for (QWidget *control : controls.controls())
            control->setPalette(*m_palette);
        // Qt keeps one palette for every tooltip of the application: the program has one window.
        QToolTip::setPalette(*m_palette);
    }

    FlatFrameStyle *frameStyle = nullptr;
    for (const Look &look : m_looks) {
        QWidget *control = look.control ? controls.control(*look.control) : &window;
        if (look.background || look.text)
            applyColours(*control, look);
        if (look.background && qobject_cast<QGroupBox *>(control)) {
            if (!frameStyle) {
                frameStyle = new FlatFrameStyle;
                frameStyle->setParent(&window);
            }
            control->setStyle(frameStyle);
        }
        if (look.formFont)
            control->setFont(msSansSerif(false));
        if (auto *label = qobject_cast<QLabel *>(control); label && look.alignment)
            label->setAlignment(*look.alignment);
        if (look.widthTwips)
            control->resize(Form3Controls::pixels(*look.widthTwips), control->height());
    }
    keepResultReadable(controls.Text8);
}

void Theme::applyColours(QWidget &control, const Look &look)
{
    QPalette palette = control.palette();
    if (look.background) {
        palette.setColor(control.backgroundRole(), *look.background);
        // A control that paints every pixel itself has no background to fill.
        if (control.backgroundRole() == QPalette::Window && !control.testAttribute(Qt::WA_OpaquePaintEvent))
            control.setAutoFillBackground(true);
    }
    if (look.text) {
        palette.setColor(QPalette::Active, control.foregroundRole(), *look.text);
        palette.setColor(QPalette::Inactive, control.foregroundRole(), *look.text);
        // Greyed, so that a disabled label still looks disabled, yet readable: a quarter of the
        // way from the text colour to the background.
        palette.setColor(QPalette::Disabled, control.foregroundRole(),
                         mix(*look.text, palette.color(control.backgroundRole()), 0.25));
    }
    control.setPalette(palette);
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
