// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/form3controls.h"

#include "ui/graph/graphbox.h"

#include <QFontDatabase>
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

using Controls = Form3Controls;
using ControlMember = Controls::ControlMember;
using Face = Controls::Face;
template<class Control> using Member = Controls::Member<Control>;

// One control of the form: where it is kept, its name, place, size, caption, tab position and
// font. Places and sizes are in twips, relative to the frame the control is in, or to the
// client area when frame is null.
struct Row
{
    ControlMember member;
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
    {&Controls::Command5, "Command5", nullptr,           3360, 7440, 6495,  375, "Выход",                        23},
    {&Controls::Text8,    "Text8",    nullptr,           6000,  210, 3735,  300, "",                             22, Face::Regular},
    {&Controls::Picture1, "Picture1", nullptr,           3360,  840, 6375, 5895, "",                             20},
    {&Controls::Frame2,   "Frame2",   nullptr,            120, 4080, 3135, 3615, "Построение графика",           10},
    {&Controls::Command4, "Command4", &Controls::Frame2,  960, 3000, 1095,  375, "ОК",                           19},
    {&Controls::Text7,    "Text7",    &Controls::Frame2,  120, 2520, 2895,  285, "",                             18},
    {&Controls::Text6,    "Text6",    &Controls::Frame2,  120, 1800, 2895,  285, "",                             16},
    {&Controls::Text5,    "Text5",    &Controls::Frame2,  120, 1080, 2895,  285, "",                             14},
    {&Controls::Text4,    "Text4",    &Controls::Frame2,  120,  480, 2895,  285, "",                             12},
    {&Controls::Label7,   "Label7",   &Controls::Frame2,  120, 2280, 2775,  255, "Шаг",                          17},
    {&Controls::Label6,   "Label6",   &Controls::Frame2,  120, 1560, 2895,  255, "Срок кредита",                 15},
    {&Controls::Label5,   "Label5",   &Controls::Frame2,  120,  840, 2895,  255, "непрерывная ставка наращения", 13},
    {&Controls::Label4,   "Label4",   &Controls::Frame2,  120,  240, 2295,  255, "Сумма кредита",                11},
    {&Controls::Command2, "Command2", nullptr,            120, 3720, 3135,  375, "Построение графика",           8},
    {&Controls::Frame1,   "Frame1",   nullptr,            120,  480, 3135, 2895, "Расчет показателя",            1},
    {&Controls::Command3, "Command3", &Controls::Frame1,  960, 2280, 1095,  375, "ОК",                           9},
    {&Controls::Text3,    "Text3",    &Controls::Frame1,  120, 1800, 2895,  285, "",                             7},
    {&Controls::Text1,    "Text1",    &Controls::Frame1,  120,  480, 2895,  285, "",                             3},
    {&Controls::Text2,    "Text2",    &Controls::Frame1,  120, 1080, 2895,  285, "",                             6},
    {&Controls::Label3,   "Label3",   &Controls::Frame1,  120, 1560, 2655,  255, "Срок кредита",                 5},
    {&Controls::Label1,   "Label1",   &Controls::Frame1,  120,  240, 1575,  255, "Сумма кредита",                4},
    {&Controls::Label2,   "Label2",   &Controls::Frame1,  120,  840, 2895,  255, "непрерывная ставка наращения", 2},
    {&Controls::Command1, "Command1", nullptr,            120,  120, 3135,  375, "Расчет показателя",            0},
    {&Controls::Label10,  "Label10",  nullptr,           3720, 6960, 2655,  375, "наращенная сумма",             25},
    {&Controls::Label9,   "Label9",   nullptr,           7200, 6960, 2055,  375, "",                             24},
    {&Controls::Label8,   "Label8",   nullptr,           3600,  210, 2295,  255, "Наращенная сумма",             21, Face::Bold},
});

// Each label names the field below it.
constexpr auto kBuddies = std::to_array<std::pair<Member<QLabel>, Member<QLineEdit>>>({
    {&Controls::Label1, &Controls::Text1}, {&Controls::Label2, &Controls::Text2},
    {&Controls::Label3, &Controls::Text3}, {&Controls::Label4, &Controls::Text4},
    {&Controls::Label5, &Controls::Text5}, {&Controls::Label6, &Controls::Text6},
    {&Controls::Label7, &Controls::Text7}, {&Controls::Label8, &Controls::Text8},
});
// clang-format on

QWidget *makeControl(QPushButton *&kept, QWidget *parent, const QString &caption)
{
    kept = new QPushButton(caption, parent);
    // Outside a dialog Qt presses a focused button on Enter only when it is an auto-default one.
    kept->setAutoDefault(true);
    return kept;
}

QWidget *makeControl(QLineEdit *&kept, QWidget *parent, const QString & /*caption*/)
{
    kept = new QLineEdit(parent);
    // The form's text boxes have no length limit; Qt's default would stop at 32767.
    kept->setMaxLength(std::numeric_limits<int>::max());
    return kept;
}

QWidget *makeControl(QLabel *&kept, QWidget *parent, const QString &caption)
{
    kept = new QLabel(caption, parent);
    kept->setTextFormat(Qt::PlainText);
    return kept;
}

QWidget *makeControl(QGroupBox *&kept, QWidget *parent, const QString &caption)
{
    kept = new QGroupBox(caption, parent);
    return kept;
}

QWidget *makeControl(GraphBox *&kept, QWidget *parent, const QString & /*caption*/)
{
    kept = new GraphBox(parent);
    kept->setAccessibleName(QStringLiteral("График наращенной суммы"));
    return kept;
}

bool takesFocus(const ControlMember &member)
{
    return !std::holds_alternative<Member<QLabel>>(member)
        && !std::holds_alternative<Member<QGroupBox>>(member);
}

} // namespace

void Form3Controls::createControls(QWidget *form)
{
    std::vector<std::pair<int, QWidget *>> tabChain;
    for (const Row &row : kRows) {
        QWidget *container = row.frame ? static_cast<QWidget *>(this->*row.frame) : form;
        const QString caption = QString::fromUtf8(row.caption);
        QWidget *widget = std::visit(
            [&](auto member) { return makeControl(this->*member, container, caption); }, row.member);
        widget->setObjectName(QString::fromLatin1(row.name));
        m_controls.append(widget);
        widget->setGeometry(pixels(row.left), pixels(row.top), pixels(row.width), pixels(row.height));
        if (row.face != Face::Default)
            widget->setFont(fontOf(row.face));
        if (takesFocus(row.member))
            tabChain.emplace_back(row.tab, widget);
    }

    for (const auto &[label, text] : kBuddies) {
        (this->*label)->setBuddy(this->*text);
        (this->*text)->setAccessibleName((this->*label)->text());
    }
    // Label10 names the maximum in Label9 only while there is one (Form3 sets it then): Label9
    // starts empty, and an empty label with a buddy caption would read the caption as its text.

    std::sort(tabChain.begin(), tabChain.end(),
              [](const auto &a, const auto &b) { return a.first < b.first; });
    for (std::size_t i = 1; i < tabChain.size(); ++i)
        QWidget::setTabOrder(tabChain[i - 1].second, tabChain[i].second);
    // The window opens with the focus on the first control of the tab order.
    tabChain.front().second->setFocus();

    // The result is shown, never typed.
    Text8->setEnabled(false);
}

QWidget *Form3Controls::control(const ControlMember &member) const
{
    return std::visit([this](auto kept) -> QWidget * { return this->*kept; }, member);
}

// The form's own font is Liberation Sans 9 pt: Qt's default (DejaVu Sans 9 pt on Debian) is too
// wide for the captions the form was laid out with. Each font names one family: a second one would
// have Qt look up the fallbacks of the first as soon as a text is laid out in it, a fontconfig
// search that costs about a millisecond a font at every start; with one, Qt looks for them only
// when a character is missing from it.
// The captions are Cyrillic and Latin, which need no shaping: without it Qt lays them out from the
// font's own advances, as the form's bitmap font had them, instead of running HarfBuzz over each
// font's kerning and substitution tables, which costs about 0.8 MiB at every start. A caption
// comes out at most two pixels wider or narrower.
QFont Form3Controls::fontOf(Face face) const
{
    QFont font;
    font.setStyleStrategy(QFont::PreferNoShaping);
    if (face == Face::Default) {
        font.setFamily(QStringLiteral("Liberation Sans"));
        font.setPointSizeF(9);
        return font;
    }
    font.setFamily(m_faceFamily);
    font.setPointSizeF(9.75);
    font.setBold(face == Face::Bold);
    return font;
}

// "MS Sans Serif" is asked for only where it is installed: a family that is not there has Qt search
// fontconfig's fallbacks for it at every font made from it. Elsewhere (on most Linux desktops)
// Liberation Sans stands in for it: Cyrillic, and narrow enough for every caption set in it.
// The list of families is read from Qt's font database, which the first text laid out reads
// anyway; QFontDatabase::hasFamily would first have fontconfig resolve the name as an alias, a
// substitution that costs thirty times as much.
QString Form3Controls::faceFamily()
{
    const QString wanted = QStringLiteral("MS Sans Serif");
    return QFontDatabase::families().contains(wanted, Qt::CaseInsensitive)
        ? wanted
        : QStringLiteral("Liberation Sans");
}

} // namespace praxel
