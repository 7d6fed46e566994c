// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/theme.h"

#include "ui/graph/colours.h"
#include "ui/graph/graphbox.h"
#include "ui/stylepixmaps.h"
#include "ui/themestyle.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolTip>

#include <array>
#include <utility>

namespace praxel {

namespace {

using Controls = Form3Controls;
using Face = Controls::Face;

constexpr QRgb kOrange = 0xffffc080;
constexpr QRgb kPeach = 0xffffe0c0;
constexpr QRgb kWhite = 0xffffffff;
constexpr QRgb kGreen = 0xff008000;
constexpr QRgb kBlack = 0xff000000;
constexpr Qt::Alignment kCentred = Qt::AlignHCenter | Qt::AlignVCenter;

// The colour theme, a row for each control it changes (the first one is the window): background,
// text colour, font, alignment and width in twips; {} leaves the control's own.
// clang-format off
constexpr auto kColourLooks = std::to_array<Theme::Look>({
    {std::nullopt,        kOrange, {},     {},            {},       {}},
    {&Controls::Picture1, kOrange, {},     {},            {},       {}},
    {&Controls::Label9,   kOrange, {},     {},            {},       {}},
    {&Controls::Frame1,   kPeach,  {},     {},            {},       {}},
    {&Controls::Frame2,   kPeach,  {},     {},            {},       {}},
    {&Controls::Command1, kPeach,  {},     {},            {},       {}},
    {&Controls::Text1,    kWhite,  {},     {},            {},       {}},
    {&Controls::Text2,    kWhite,  {},     {},            {},       {}},
    {&Controls::Text3,    kWhite,  {},     {},            {},       {}},
    {&Controls::Text4,    kWhite,  {},     {},            {},       {}},
    {&Controls::Text5,    kWhite,  {},     {},            {},       {}},
    {&Controls::Text6,    kWhite,  {},     {},            {},       {}},
    {&Controls::Text7,    kWhite,  {},     {},            {},       {}},
    {&Controls::Text8,    kWhite,  {},     {},            {},       {}},
    {&Controls::Label1,   kGreen,  kWhite, Face::Regular, {},       2895},
    {&Controls::Label2,   kGreen,  kWhite, {},            {},       {}},
    {&Controls::Label3,   kGreen,  kWhite, Face::Regular, {},       2895},
    {&Controls::Label4,   kGreen,  kWhite, Face::Regular, {},       2895},
    {&Controls::Label5,   kGreen,  kWhite, {},            {},       {}},
    {&Controls::Label6,   kGreen,  kWhite, Face::Regular, {},       {}},
    {&Controls::Label7,   kGreen,  kWhite, Face::Regular, {},       2895},
    {&Controls::Label8,   kGreen,  kWhite, {},            {},       {}},
    {&Controls::Label10,  kGreen,  kWhite, Face::Regular, kCentred, {}},
    {&Controls::Command3, {},      {},     Face::Regular, {},       {}},
    {&Controls::Command4, {},      {},     Face::Regular, {},       {}},
    {&Controls::Command5, {},      {},     Face::Regular, {},       {}},
});
// clang-format on

// Text8 is disabled only so that it cannot be edited: in every theme its text keeps the normal
// colour.
void keepResultReadable(QLineEdit *result)
{
    QPalette palette = result->palette();
    palette.setColor(QPalette::Disabled, QPalette::Text, palette.color(QPalette::Active, QPalette::Text));
    result->setPalette(palette);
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

Theme::Theme(std::optional<QPalette> palette, QList<Look> looks, std::optional<QRgb> focusMark)
    : m_palette(std::move(palette))
    , m_looks(std::move(looks))
    , m_focusMark(focusMark)
{
}

Theme Theme::plain()
{
    return {std::nullopt, {}, std::nullopt};
}

// The focus is marked in the theme's text colour, black, which stands out at 3:1 or more from
// everything it lies on or beside: the green label just above each field (4.1:1), the orange
// window and picture (13:1), the peach frames (17:1), the buttons' light grey and the white
// fields. The labels' green would vanish beside them.
Theme Theme::colour()
{
    return {lightPalette(), QList<Look>(kColourLooks.begin(), kColourLooks.end()), kBlack};
}

void Theme::applyTo(QWidget &window, const Form3Controls &controls) const
{
    if (m_palette) {
        // Each control is given the palette itself: none takes its colours over from its
        // container, so the controls the theme leaves alone keep the palette's.
        window.setPalette(*m_palette);
        for (QWidget *control : controls.controls())
            control->setPalette(*m_palette);
        // Qt keeps one palette for every tooltip of the application: the program has one window.
        QToolTip::setPalette(*m_palette);
    }

    for (const Look &look : m_looks) {
        QWidget *control = look.control ? controls.control(*look.control) : &window;
        if (look.background || look.text)
            applyColours(*control, look);
        if (look.face)
            control->setFont(controls.fontOf(*look.face));
        if (auto *label = qobject_cast<QLabel *>(control); label && look.alignment)
            label->setAlignment(*look.alignment);
        if (look.widthTwips)
            control->resize(Form3Controls::pixels(*look.widthTwips), control->height());
    }
    // The theme's own frames and focus marks: one style for the frames, the buttons and the
    // fields, and the picture's mark in the same colour.
    if (m_focusMark) {
        auto *style = new ThemeStyle(QColor(*m_focusMark));
        style->setParent(&window);
        for (QWidget *control : controls.controls()) {
            if (qobject_cast<QGroupBox *>(control) || qobject_cast<QPushButton *>(control))
                control->setStyle(style);
            // Each label reaches a pixel down over its field: the field goes on top, so that the
            // mark shows whole round it.
            if (qobject_cast<QLineEdit *>(control)) {
                control->setStyle(style);
                control->raise();
            }
        }
        controls.Picture1->setFocusMark(QColor(*m_focusMark), ThemeStyle::kFocusMarkWidth);
    }
    keepResultReadable(controls.Text8);

    // The frames the theme leaves to the application's style are drawn by it at the first paint.
    for (QWidget *control : controls.controls()) {
        if (qobject_cast<QGroupBox *>(control) && control->style() == QApplication::style()) {
            preloadFramePixmaps();
            break;
        }
    }
}

void Theme::applyColours(QWidget &control, const Look &look)
{
    QPalette palette = control.palette();
    if (look.background) {
        palette.setColor(control.backgroundRole(), QColor(*look.background));
        // A control that paints every pixel itself has no background to fill.
        if (control.backgroundRole() == QPalette::Window && !control.testAttribute(Qt::WA_OpaquePaintEvent))
            control.setAutoFillBackground(true);
    }
    if (look.text) {
        palette.setColor(QPalette::Active, control.foregroundRole(), QColor(*look.text));
        palette.setColor(QPalette::Inactive, control.foregroundRole(), QColor(*look.text));
        // Greyed, so that a disabled label still looks disabled, yet readable: a quarter of the
        // way from the text colour to the background.
        palette.setColor(QPalette::Disabled, control.foregroundRole(),
                         mix(QColor(*look.text), palette.color(control.backgroundRole()), 0.25));
    }
    control.setPalette(palette);
}

} // namespace praxel
