// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/form3.h"

#include "ui/access/announcement.h"
#include "ui/access/fieldaccessible.h"
#include "ui/entryhint.h"
#include "ui/graph/graphaccessible.h"
#include "ui/graph/graphbox.h"
#include "ui/help/helpwindow.h"
#include "ui/qtformruntime.h"

#include "model/accrual.h"
#include "model/entry.h"
#include "model/growthgraph.h"
#include "model/numbertext.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QShortcut>

#include <array>
#include <utility>

namespace praxel {

namespace {

constexpr std::string_view kEntryTitle = "Ошибка при задании параметров";
constexpr std::string_view kNotSet = "Не заданы параметры для расчета";
constexpr std::string_view kTermTooLarge = "Срок кредита слишком велик";
constexpr std::string_view kTermTooSmall = "Срок кредита слишком мал для графика";
constexpr std::string_view kAmountTooSmall = "Сумма кредита слишком мала для графика";
constexpr std::string_view kStepTooSmall = "Шаг слишком мал для заданного срока";

constexpr std::string_view kGraphDrawn = "график построен";

constexpr int kEnter = 13;

// A view of the text, valid while the text is: QLineEdit::text() gives a copy, which may be the
// only owner of its characters (an emptied field gives a fresh ""), so the caller keeps it.
std::u16string_view viewOf(const QString &text)
{
    return {reinterpret_cast<const char16_t *>(text.utf16()), static_cast<std::size_t>(text.size())};
}

} // namespace

Form3::Form3(const Theme &theme, FormRuntime *runtime, QWidget *parent)
    : QWidget(parent,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                  | Qt::WindowCloseButtonHint)
    , m_runtime(runtime)
    , m_helpPalette(theme.palette())
{
    if (!m_runtime) {
        m_ownRuntime = std::make_unique<QtFormRuntime>(this, theme.palette());
        m_runtime = m_ownRuntime.get();
    }
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Практикум по информатике"));
    setFixedSize(pixels(9975), pixels(7890));
    setFont(fontOf(Face::Default));

    // Before any control is made: Qt keeps the interface it makes for a widget when its name or
    // description is set, and a screen reader then reads each field's text whole and the picture
    // as a graph.
    FieldAccessible::install();
    GraphAccessible::install();
    // A field lays out its empty text once as it is made, in the application's font: made in the
    // form's, it does not load a font the window never shows (Qt's default, DejaVu Sans on Debian).
    const QFont desktopFont = QApplication::font();
    QApplication::setFont(font());
    createControls(this);
    QApplication::setFont(desktopFont);
    theme.applyTo(*this, *this);
    connectHandlers();
}

Form3::~Form3() = default;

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
    // With the focus on a button, Ctrl+C still copies the result; on the picture, the graph.
    auto *copy = new QShortcut(QKeySequence::Copy, this);
    connect(copy, &QShortcut::activated, this, &Form3::copyResult);
    auto *copyTable = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), this);
    connect(copyTable, &QShortcut::activated, this, &Form3::copyGraphTable);
    auto *help = new QShortcut(QKeySequence::HelpContents, this);
    connect(help, &QShortcut::activated, this, &Form3::formHelp);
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
    m_runtime->endProgram(EndStatus::Success);
}

void Form3::copyResult()
{
    // On the picture, the graph as it is seen; elsewhere the result.
    if (Picture1->hasFocus()) {
        if (std::unique_ptr<QMimeData> graph = Picture1->copied(Label9->text())) {
            QGuiApplication::clipboard()->setMimeData(graph.release());
            return;
        }
    }
    if (!Text8->text().isEmpty())
        QGuiApplication::clipboard()->setText(Text8->text());
}

// The graph's values for a spreadsheet, from the picture only: elsewhere there is no table to take.
void Form3::copyGraphTable()
{
    if (!Picture1->hasFocus())
        return;
    if (std::unique_ptr<QMimeData> table = Picture1->copiedTable())
        QGuiApplication::clipboard()->setMimeData(table.release());
}

void Form3::formHelp()
{
    // The help changes nothing; closing it gives the focus back where it was.
    HelpWindow::showOver(this, m_helpPalette);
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
    tellAnswers();
}

void Form3::command1Click()
{
    Frame1->setEnabled(true);
    Frame2->setEnabled(false);
    moveFocus(Text1);
    Command1->setEnabled(false);
    Command2->setEnabled(false);
    for (QLabel *label : {Label1, Label2, Label3})
        label->setEnabled(true);
    Label9->setText(QString());
    Label10->setVisible(false);
    tellAnswers();
}

void Form3::command2Click()
{
    Frame1->setEnabled(false);
    Frame2->setEnabled(true);
    moveFocus(Text4);
    Command1->setEnabled(false);
    Command2->setEnabled(false);
    for (QLabel *label : {Label4, Label5, Label6, Label7})
        label->setEnabled(true);
}

void Form3::command3Click()
{
    if (!fieldsAreSet({Text1, Text2, Text3}))
        return;
    const std::optional<Loan> loan = loanFrom(Text1, Text2, Text3);
    if (!loan)
        return;

    Text8->setText(
        QString::fromStdString(numberText(s(loan->p, loan->del, static_cast<float>(loan->n), *m_runtime))));
    // A finished calculation wipes the graph.
    Picture1->cls();
    becomeIdle();
    tellAnswers();
    // The pressed "ОК" is closed now: the keyboard stays on this task's mode button, where Space
    // or Enter opens it again with the inputs kept.
    Command1->setFocus();
}

void Form3::command4Click()
{
    if (!fieldsAreSet({Text4, Text5, Text6, Text7}))
        return;
    const std::optional<Loan> loan = loanFrom(Text4, Text5, Text6);
    if (!loan)
        return;
    const GraphInputs inputs{loan->p, loan->del, loan->n, readField(viewOf(Text7->text()))};
    switch (checkGraphInputs(inputs)) {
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
    const DrawnGraph graph = drawGrowthGraph(inputs, *Picture1, *m_runtime);
    Picture1->setGraph(graph);
    Label9->setText(QString::fromStdString(numberText(graph.ymax)));
    Label10->setVisible(true);
    becomeIdle();
    tellAnswers();
    Command2->setFocus(); // as after a calculation
}

void Form3::command5Click()
{
    m_runtime->endProgram(EndStatus::Success);
}

void Form3::textChange(QLineEdit *field)
{
    // Emptying the field raises this handler again, which then finds nothing to do.
    if (mustEmpty(viewOf(field->text()))) {
        field->setText(QString());
        showEntryHint(*field);
    }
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
            moveFocus(to);
    }
}

bool Form3::fieldsAreSet(std::initializer_list<QLineEdit *> fields)
{
    bool allSet = true;
    for (QLineEdit *field : fields) {
        if (isNotSet(viewOf(field->text()))) {
            warn(kNotSet, field);
            allSet = false;
        }
    }
    return allSet;
}

std::optional<Loan> Form3::loanFrom(QLineEdit *amount, QLineEdit *rate, QLineEdit *term)
{
    const QString p = amount->text();
    const QString del = rate->text();
    const QString n = term->text();
    const std::optional<Loan> loan = readLoan(viewOf(p), viewOf(del), viewOf(n));
    if (!loan)
        warn(kTermTooLarge, term);
    return loan;
}

void Form3::warn(std::string_view prompt, QLineEdit *field)
{
    m_runtime->messageBox(prompt, kEntryTitle, MessageStyle::Exclamation);
    moveFocus(field);
}

// A screen reader hears each task's answer as the focus comes back to its mode button, which is
// where a successful "ОК" puts it; the words follow the result and the maximum as they are shown.
void Form3::tellAnswers()
{
    setFocusWords(Command1, answerWords(Label8, Text8->text()));
    const QString drawn = Picture1->readout() ? QString::fromUtf8(kGraphDrawn) : QString();
    setFocusWords(Command2, answerWords(Label10, Label9->text(), drawn));
    nameByCaptionWhileShown(Label10, Label9);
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

} // namespace praxel
