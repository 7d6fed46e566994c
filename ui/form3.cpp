// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/form3.h"

#include "ui/flatframestyle.h"
#include "ui/picturebox.h"
#include "ui/qtformruntime.h"

#include "model/accrual.h"
#include "model/entry.h"
#include "model/growthgraph.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

#include <algorithm>
#include <array>
#include <limits>
#include <utility>
#include <variant>
#include <vector>

namespace praxel {

namespace {

constexpr std::string_view kEntryTitle = "Ошибка при задании параметров";
constexpr std::string_view kNotSet = "Не заданы параметры для расчета";
constexpr std::string_view kTermTooLarge = "Срок кредита слишком велик";
constexpr std::string_view kTermTooSmall = "Срок кредита слишком мал для графика";
constexpr std::string_view kAmountTooSmall = "Сумма кредита слишком мала для графика";
constexpr std::string_view kStepTooSmall = "Шаг слишком мал для заданного срока";

constexpr int kEnter = 13;

std::u16string_view textOf(const QLineEdit *field)
{
    const QString &text = field->text();
    return {reinterpret_cast<const char16_t *>(text.utf16()), static_cast<std::size_t>(text.size())};
}

double valueOf(const QLineEdit *field)
{
    return readField(textOf(field));
}

// The form is laid out in twips; at 96 dpi a device-independent pixel is 15 of them.
constexpr int kTwipsPerPixel = 15;
constexpr int pixels(int twips)
{
    return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel;
}

enum class Face {
    Default,
    Regular, // "MS Sans Serif" 9.75 pt
    Bold,    // "MS Sans Serif" 9.75 pt, bold
};

// Where a control of the form is kept.
template<class Control> using Member = Control *Form3::*;

using Slot = std::variant<Member<QPushButton>, Member<QLineEdit>, Member<QLabel>, Member<QGroupBox>,
                          Member<PictureBox>>;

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

QWidget *makeControl(PictureBox *&slot, QWidget *parent, const QString & /*caption*/)
{
    slot = new PictureBox(parent);
    slot->setFocusPolicy(Qt::StrongFocus);
    slot->setBackgroundRole(QPalette::Window);
    slot->setAutoFillBackground(true);
    slot->setAccessibleName(QStringLiteral("График наращенной суммы"));
    slot->setAccessibleDescription(
        QStringLiteral("Рост наращенной суммы от начала до конца срока кредита с заданным шагом"));
    return slot;
}

bool takesFocus(const Slot &slot)
{
    return !std::holds_alternative<Member<QLabel>>(slot) && !std::holds_alternative<Member<QGroupBox>>(slot);
}

} // namespace

Form3::Form3(const Theme &theme, FormRuntime *runtime, QWidget *parent)
    : QWidget(parent,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                  | Qt::WindowCloseButtonHint)
    , m_runtime(runtime)
{
    if (!m_runtime) {
        m_ownRuntime = std::make_unique<QtFormRuntime>(this);
        m_runtime = m_ownRuntime.get();
    }
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Практикум по информатике"));
    setFixedSize(pixels(9975), pixels(7890));
    setFont(Theme::defaultFont());

    createControls();
    applyTheme(theme);
    makeResultReadable();
    connectHandlers();
}

Form3::~Form3() = default;

void Form3::createControls()
{
    // clang-format off
    static constexpr auto rows = std::to_array<Row>({
        {&Form3::Command5, "Command5", nullptr,       3360, 7440, 6495,  375, "Выход", 23},
        {&Form3::Text8,    "Text8",    nullptr,       6000,  210, 3735,  300, "", 22, Face::Regular},
        {&Form3::Picture1, "Picture1", nullptr,       3360,  840, 6375, 5895, "", 20},
        {&Form3::Frame2,   "Frame2",   nullptr,        120, 4080, 3135, 3615, "Построение графика", 10},
        {&Form3::Command4, "Command4", &Form3::Frame2, 960, 3000, 1095,  375, "ОК", 19},
        {&Form3::Text7,    "Text7",    &Form3::Frame2, 120, 2520, 2895,  285, "", 18},
        {&Form3::Text6,    "Text6",    &Form3::Frame2, 120, 1800, 2895,  285, "", 16},
        {&Form3::Text5,    "Text5",    &Form3::Frame2, 120, 1080, 2895,  285, "", 14},
        {&Form3::Text4,    "Text4",    &Form3::Frame2, 120,  480, 2895,  285, "", 12},
        {&Form3::Label7,   "Label7",   &Form3::Frame2, 120, 2280, 2775,  255, "Шаг", 17},
        {&Form3::Label6,   "Label6",   &Form3::Frame2, 120, 1560, 2895,  255, "Срок кредита", 15},
        {&Form3::Label5,   "Label5",   &Form3::Frame2, 120,  840, 2895,  255, "непрерывная ставка наращения", 13},
        {&Form3::Label4,   "Label4",   &Form3::Frame2, 120,  240, 2295,  255, "Сумма кредита", 11},
        {&Form3::Command2, "Command2", nullptr,        120, 3720, 3135,  375, "Построение графика", 8},
        {&Form3::Frame1,   "Frame1",   nullptr,        120,  480, 3135, 2895, "Расчет показателя", 1},
        {&Form3::Command3, "Command3", &Form3::Frame1, 960, 2280, 1095,  375, "ОК", 9},
        {&Form3::Text3,    "Text3",    &Form3::Frame1, 120, 1800, 2895,  285, "", 7},
        {&Form3::Text1,    "Text1",    &Form3::Frame1, 120,  480, 2895,  285, "", 3},
        {&Form3::Text2,    "Text2",    &Form3::Frame1, 120, 1080, 2895,  285, "", 6},
        {&Form3::Label3,   "Label3",   &Form3::Frame1, 120, 1560, 2655,  255, "Срок кредита", 5},
        {&Form3::Label1,   "Label1",   &Form3::Frame1, 120,  240, 1575,  255, "Сумма кредита", 4},
        {&Form3::Label2,   "Label2",   &Form3::Frame1, 120,  840, 2895,  255, "непрерывная ставка наращения", 2},
        {&Form3::Command1, "Command1", nullptr,        120,  120, 3135,  375, "Расчет показателя", 0},
        {&Form3::Label10,  "Label10",  nullptr,       3720, 6960, 2655,  375, "наращенная сумма", 25},
        {&Form3::Label9,   "Label9",   nullptr,       7200, 6960, 2055,  375, "", 24},
        {&Form3::Label8,   "Label8",   nullptr,       3600,  210, 2295,  255, "Наращенная сумма", 21, Face::Bold},
    });
    // Each label names the field below it.
    static constexpr auto buddies = std::to_array<std::pair<Member<QLabel>, Member<QLineEdit>>>({
        {&Form3::Label1, &Form3::Text1}, {&Form3::Label2, &Form3::Text2}, {&Form3::Label3, &Form3::Text3},
        {&Form3::Label4, &Form3::Text4}, {&Form3::Label5, &Form3::Text5}, {&Form3::Label6, &Form3::Text6},
        {&Form3::Label7, &Form3::Text7}, {&Form3::Label8, &Form3::Text8},
    });
    // clang-format on

    std::vector<std::pair<int, QWidget *>> tabChain;
    for (const Row &row : rows) {
        QWidget *container = row.frame ? static_cast<QWidget *>(this->*row.frame) : this;
        const QString caption = QString::fromUtf8(row.caption);
        QWidget *control = std::visit([&](auto slot) { return makeControl(this->*slot, container, caption); },
                                      row.slot);
        control->setObjectName(QString::fromLatin1(row.name));
        m_controls.append(control);
        control->setGeometry(pixels(row.left), pixels(row.top), pixels(row.width), pixels(row.height));
        if (row.face != Face::Default)
            control->setFont(Theme::msSansSerif(row.face == Face::Bold));
        if (takesFocus(row.slot))
            tabChain.emplace_back(row.tab, control);
    }

    for (const auto &[label, text] : buddies) {
        (this->*label)->setBuddy(this->*text);
        (this->*text)->setAccessibleName((this->*label)->text());
    }

    std::sort(tabChain.begin(), tabChain.end(),
              [](const auto &a, const auto &b) { return a.first < b.first; });
    for (std::size_t i = 1; i < tabChain.size(); ++i)
        setTabOrder(tabChain[i - 1].second, tabChain[i].second);
    // The window opens with the focus on the first control of the tab order.
    tabChain.front().second->setFocus();

    // The result is shown, never typed.
    Text8->setEnabled(false);
}

void Form3::applyTheme(const Theme &theme)
{
    const QList<Theme::Look> &looks = theme.looks();
    if (looks.isEmpty())
        return;

    // Each control has colours of its own, as on the form: none is taken over from its container,
    // so the controls the theme leaves alone keep the defaults.
    for (QWidget *control : std::as_const(m_controls)) {
        QPalette palette = QApplication::palette(control);
        palette.setResolveMask(~QPalette::ResolveMask(0));
        control->setPalette(palette);
    }

    for (const Theme::Look &look : looks) {
        QWidget *control = look.control == objectName() ? this : findChild<QWidget *>(look.control);
        Q_ASSERT_X(control, "Form3::applyTheme", qPrintable(look.control));
        if (!control)
            continue;

        if (look.background || look.text) {
            QPalette palette = control->palette();
            if (look.background) {
                palette.setColor(control->backgroundRole(), *look.background);
                if (control->backgroundRole() == QPalette::Window)
                    control->setAutoFillBackground(true);
            }
            if (look.text) {
                // The disabled text keeps the style's grey, so a disabled label still looks disabled.
                palette.setColor(QPalette::Active, control->foregroundRole(), *look.text);
                palette.setColor(QPalette::Inactive, control->foregroundRole(), *look.text);
            }
            control->setPalette(palette);
            if (look.background && qobject_cast<QGroupBox *>(control)) {
                if (!m_frameStyle) {
                    m_frameStyle = new FlatFrameStyle;
                    m_frameStyle->setParent(this);
                }
                control->setStyle(m_frameStyle);
            }
        }
        if (look.formFont)
            control->setFont(Theme::msSansSerif(false));
        if (look.alignment) {
            if (auto *label = qobject_cast<QLabel *>(control))
                label->setAlignment(*look.alignment);
        }
        if (look.widthTwips)
            control->resize(pixels(*look.widthTwips), control->height());
    }
}

void Form3::handle(void (Form3::*handler)())
{
    try {
        (this->*handler)();
    } catch (const ProgramEnded &) {
        // The program is ending; the rest of the handler is abandoned on purpose.
    }
}

void Form3::connectHandlers()
{
    const auto clicks = std::to_array<std::pair<QPushButton *, void (Form3::*)()>>({
        {Command1, &Form3::command1Click},
        {Command2, &Form3::command2Click},
        {Command3, &Form3::command3Click},
        {Command4, &Form3::command4Click},
        {Command5, &Form3::command5Click},
    });
    for (const auto &click : clicks) {
        const auto handler = click.second;
        connect(click.first, &QPushButton::clicked, this, [this, handler] { handle(handler); });
    }
    // The filter only ever empties a field, so it cannot end the program and needs no handle().
    for (QLineEdit *field : {Text1, Text2, Text3, Text4, Text5, Text6, Text7}) {
        connect(field, &QLineEdit::textChanged, this, [field] { textChange(field); });
        field->installEventFilter(this);
    }
    // With the focus on a button or the picture, Ctrl+C still copies the result.
    auto *copy = new QShortcut(QKeySequence::Copy, this);
    connect(copy, &QShortcut::activated, this, &Form3::copyResult);
}

bool Form3::eventFilter(QObject *watched, QEvent *event)
{
    auto *field = qobject_cast<QLineEdit *>(watched);
    if (!field || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);

    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        textKeyPress(field, kEnter); // it only moves the focus
        return false;                // the key goes on to the field unchanged
    }
    // The keypad's decimal key types the point, even where the layout makes it a comma.
    if ((key->modifiers() & Qt::KeypadModifier)
        && (key->key() == Qt::Key_Comma || key->key() == Qt::Key_Period)) {
        field->insert(QStringLiteral("."));
        return true;
    }
    // Copy from a field without a selection would copy nothing: copy the result instead.
    if (key->matches(QKeySequence::Copy) && !field->hasSelectedText()) {
        copyResult();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void Form3::showEvent(QShowEvent *event)
{
    // Load: once, before the window is first seen.
    if (!m_loaded) {
        m_loaded = true;
        handle(&Form3::formLoad);
    }
    QWidget::showEvent(event);
}

void Form3::closeEvent(QCloseEvent *event)
{
    event->accept();
    m_runtime->endProgram();
}

void Form3::copyResult()
{
    if (!Text8->text().isEmpty())
        QGuiApplication::clipboard()->setText(Text8->text());
}

void Form3::formLoad()
{
    Picture1->cls();
    for (QLabel *label : {Label1, Label2, Label3, Label4, Label5, Label6, Label7})
        label->setEnabled(false);
    Label9->setText(QString());
    Label10->setVisible(false);
    for (QLineEdit *field : {Text1, Text2, Text3, Text4, Text5, Text6, Text7, Text8})
        field->setText(QString());
    Frame1->setEnabled(false);
    Frame2->setEnabled(false);
}

void Form3::command1Click()
{
    Frame1->setEnabled(true);
    Frame2->setEnabled(false);
    Text1->setFocus();
    Command1->setEnabled(false);
    Command2->setEnabled(false);
    for (QLabel *label : {Label1, Label2, Label3})
        label->setEnabled(true);
    Label9->setText(QString());
    Label10->setVisible(false);
}

void Form3::command2Click()
{
    Frame1->setEnabled(false);
    Frame2->setEnabled(true);
    Text4->setFocus();
    Command1->setEnabled(false);
    Command2->setEnabled(false);
    for (QLabel *label : {Label4, Label5, Label6, Label7})
        label->setEnabled(true);
}

void Form3::command3Click()
{
    if (!fieldsAreSet({Text1, Text2, Text3}))
        return;
    const std::optional<std::int16_t> n = toTerm(valueOf(Text3));
    if (!n) {
        warn(kTermTooLarge, Text3);
        return;
    }
    const float p = toSingle(valueOf(Text1));
    const float del = toSingle(valueOf(Text2));

    Text8->setText(QtFormRuntime::numberText(s(p, del, static_cast<float>(*n), *m_runtime)));
    // A finished calculation wipes the graph.
    Picture1->cls();
    becomeIdle();
}

void Form3::command4Click()
{
    if (!fieldsAreSet({Text4, Text5, Text6, Text7}))
        return;
    const std::optional<std::int16_t> n = toTerm(valueOf(Text6));
    if (!n) {
        warn(kTermTooLarge, Text6);
        return;
    }
    const float p = toSingle(valueOf(Text4));
    const float del = toSingle(valueOf(Text5));
    const double step = valueOf(Text7);
    switch (checkGraphInputs(p, del, *n, step)) {
    case GraphInputProblem::None:
        break;
    case GraphInputProblem::TermTooSmall:
        warn(kTermTooSmall, Text6);
        return;
    case GraphInputProblem::AmountTooSmall:
        warn(kAmountTooSmall, Text4);
        return;
    case GraphInputProblem::StepTooSmall:
        warn(kStepTooSmall, Text7);
        return;
    }

    Picture1->cls();
    const float ymax = drawGrowthGraph(p, del, *n, step, *Picture1, *m_runtime);
    Label9->setText(QtFormRuntime::numberText(ymax));
    Label10->setVisible(true);
    becomeIdle();
}

void Form3::command5Click()
{
    m_runtime->endProgram();
}

void Form3::textChange(QLineEdit *field)
{
    // Emptying the field raises this handler again, which then finds nothing to do.
    if (mustEmpty(textOf(field)))
        field->setText(QString());
}

void Form3::textKeyPress(QLineEdit *field, int keyAscii)
{
    if (keyAscii != kEnter)
        return;
    const auto chain = std::to_array<std::pair<QLineEdit *, QWidget *>>({
        {Text1, Text2},
        {Text2, Text3},
        {Text3, Command3},
        {Text4, Text5},
        {Text5, Text6},
        {Text6, Text7},
        {Text7, Command4},
    });
    for (const auto &[from, to] : chain) {
        if (field == from)
            to->setFocus();
    }
}

bool Form3::fieldsAreSet(std::initializer_list<QLineEdit *> fields)
{
    bool allSet = true;
    for (QLineEdit *field : fields) {
        if (isNotSet(textOf(field))) {
            warn(kNotSet, field);
            allSet = false;
        }
    }
    return allSet;
}

void Form3::warn(std::string_view prompt, QLineEdit *field)
{
    m_runtime->messageBox(prompt, kEntryTitle, MessageStyle::Exclamation);
    field->setFocus();
}

// What a successful "ОК" leaves: both frames closed, the mode buttons open.
void Form3::becomeIdle()
{
    Frame1->setEnabled(false);
    Frame2->setEnabled(false);
    Command1->setEnabled(true);
    Command2->setEnabled(true);
    for (QLabel *label : {Label1, Label2, Label3, Label4, Label5, Label6, Label7})
        label->setEnabled(false);
}

void Form3::makeResultReadable()
{
    // Text8 is disabled only so that it cannot be edited: its text keeps the normal colour.
    QPalette palette = Text8->palette();
    palette.setColor(QPalette::Disabled, QPalette::Text, palette.color(QPalette::Active, QPalette::Text));
    Text8->setPalette(palette);
}

} // namespace praxel
