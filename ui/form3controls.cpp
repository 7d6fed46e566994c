// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/form3controls.h"

#include "ui/graphaccessible.h"
#include "ui/graphbox.h"
#include "ui/theme.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <array>
#include <limits>
#include <utility>
#include <vector>

namespace praxel {

namespace {

using C = Form3Controls;
using Slot = C::Slot;
template<class Control> using Member = C::Member<Control>;

enum class Face {
    Default,
    Regular, // "MS Sans Serif" 9.75 pt
    Bold,    // "MS Sans Serif" 9.75 pt, bold
};

// One control as the form stores it. Places and sizes are in twips, relative to the frame
// the control is in, or to the client area when frame is null.
struct Row
{
    Slot slot;
    const char *name;
    Member<QGroupBox> frame;
    int left;
    int top;
    int width;
    int height;
    const char *caption;
    int tab;
    Face face = Face::Default;
};

// clang-format off
constexpr auto kRows = std::to_array<Row>({
    {&C::Command5, "Command5", nullptr,    3360, 7440, 6495,  375, "Выход", 23},
    {&C::Text8,    "Text8",    nullptr,    6000,  210, 3735,  300, "", 22, Face::Regular},
    {&C::Picture1, "Picture1", nullptr,    3360,  840, 6375, 5895, "", 20},
    {&C::Frame2,   "Frame2",   nullptr,     120, 4080, 3135, 3615, "Построение графика", 10},
    {&C::Command4, "Command4", &C::Frame2,  960, 3000, 1095,  375, "ОК", 19},
    {&C::Text7,    "Text7",    &C::Frame2,  120, 2520, 2895,  285, "", 18},
    {&C::Text6,    "Text6",    &C::Frame2,  120, 1800, 2895,  285, "", 16},
    {&C::Text5,    "Text5",    &C::Frame2,  120, 1080, 2895,  285, "", 14},
    {&C::Text4,    "Text4",    &C::Frame2,  120,  480, 2895,  285, "", 12},
    {&C::Label7,   "Label7",   &C::Frame2,  120, 2280, 2775,  255, "Шаг", 17},
    {&C::Label6,   "Label6",   &C::Frame2,  120, 1560, 2895,  255, "Срок кредита", 15},
    {&C::Label5,   "Label5",   &C::Frame2,  120,  840, 2895,  255, "непрерывная ставка наращения", 13},
    {&C::Label4,   "Label4",   &C::Frame2,  120,  240, 2295,  255, "Сумма кредита", 11},
    {&C::Command2, "Command2", nullptr,     120, 3720, 3135,  375, "Построение графика", 8},
    {&C::Frame1,   "Frame1",   nullptr,     120,  480, 3135, 2895, "Расчет показателя", 1},
    {&C::Command3, "Command3", &C::Frame1,  960, 2280, 1095,  375, "ОК", 9},
    {&C::Text3,    "Text3",    &C::Frame1,  120, 1800, 2895,  285, "", 7},
    {&C::Text1,    "Text1",    &C::Frame1,  120,  480, 2895,  285, "", 3},
    {&C::Text2,    "Text2",    &C::Frame1,  120, 1080, 2895,  285, "", 6},
    {&C::Label3,   "Label3",   &C::Frame1,  120, 1560, 2655,  255, "Срок кредита", 5},
    {&C::Label1,   "Label1",   &C::Frame1,  120,  240, 1575,  255, "Сумма кредита", 4},
    {&C::Label2,   "Label2",   &C::Frame1,  120,  840, 2895,  255, "непрерывная ставка наращения", 2},
    {&C::Command1, "Command1", nullptr,     120,  120, 3135,  375, "Расчет показателя", 0},
    {&C::Label10,  "Label10",  nullptr,    3720, 6960, 2655,  375, "наращенная сумма", 25},
    {&C::Label9,   "Label9",   nullptr,    7200, 6960, 2055,  375, "", 24},
    {&C::Label8,   "Label8",   nullptr,    3600,  210, 2295,  255, "Наращенная сумма", 21, Face::Bold},
});

// Each label names the field below it.
constexpr auto kBuddies = std::to_array<std::pair<Member<QLabel>, Member<QLineEdit>>>({
    {&C::Label1, &C::Text1}, {&C::Label2, &C::Text2}, {&C::Label3, &C::Text3}, {&C::Label4, &C::Text4},
    {&C::Label5, &C::Text5}, {&C::Label6, &C::Text6}, {&C::Label7, &C::Text7}, {&C::Label8, &C::Text8},
});
// clang-format on

QWidget *makeControl(QPushButton *&slot, QWidget *parent, const QString &caption)
{
    slot = new QPushButton(caption, parent);
    // Outside a dialog Qt presses a focused button on Enter only when it is an auto-default one.
    slot->setAutoDefault(true);
    return slot;
}

QWidget *makeControl(QLineEdit *&slot, QWidget *parent, const QString & /*caption*/)
{
    slot = new QLineEdit(parent);
    // The form's text boxes have no length limit; Qt's default would stop at 32767.
    slot->setMaxLength(std::numeric_limits<int>::max());
    return slot;
}

QWidget *makeControl(QLabel *&slot, QWidget *parent, const QString &caption)
{
    slot = new QLabel(caption, parent);
    slot->setTextFormat(Qt::PlainText);
    return slot;
}

QWidget *makeControl(QGroupBox *&slot, QWidget *parent, const QString &caption)
{
    slot = new QGroupBox(caption, parent);
    return slot;
}

QWidget *makeControl(GraphBox *&slot, QWidget *parent, const QString & /*caption*/)
{
    // The interface first: Qt keeps the one it makes for a widget when its description is set.
    GraphAccessible::install();
    slot = new GraphBox(parent);
    slot->setAccessibleName(QStringLiteral("График наращенной суммы"));
    return slot;
}

bool takesFocus(const Slot &slot)
{
    return !std::holds_alternative<Member<QLabel>>(slot) && !std::holds_alternative<Member<QGroupBox>>(slot);
}

} // namespace

void Form3Controls::createControls(QWidget *form)
{
    std::vector<std::pair<int, QWidget *>> tabChain;
    for (const Row &row : kRows) {
        QWidget *container = row.frame ? static_cast<QWidget *>(this->*row.frame) : form;
        const QString caption = QString::fromUtf8(row.caption);
        QWidget *widget = std::visit([&](auto slot) { return makeControl(this->*slot, container, caption); },
                                     row.slot);
        widget->setObjectName(QString::fromLatin1(row.name));
        m_controls.append(widget);
        widget->setGeometry(pixels(row.left), pixels(row.top), pixels(row.width), pixels(row.height));
        if (row.face != Face::Default)
            widget->setFont(Theme::msSansSerif(row.face == Face::Bold));
        if (takesFocus(row.slot))
            tabChain.emplace_back(row.tab, widget);
    }

    for (const auto &[label, text] : kBuddies) {
        (this->*label)->setBuddy(this->*text);
        (this->*text)->setAccessibleName((this->*label)->text());
    }
    // Label10 names the maximum in Label9, so a screen reader reads the two together.
    Label10->setBuddy(Label9);

    std::sort(tabChain.begin(), tabChain.end(),
              [](const auto &a, const auto &b) { return a.first < b.first; });
    for (std::size_t i = 1; i < tabChain.size(); ++i)
        QWidget::setTabOrder(tabChain[i - 1].second, tabChain[i].second);
    // The window opens with the focus on the first control of the tab order.
    tabChain.front().second->setFocus();

    // The result is shown, never typed.
    Text8->setEnabled(false);
}

QWidget *Form3Controls::control(const Slot &slot) const
{
    return std::visit([this](auto member) -> QWidget * { return this->*member; }, slot);
}

} // namespace praxel
