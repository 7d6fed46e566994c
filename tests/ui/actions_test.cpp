// SPDX-License-Identifier: GPL-3.0-or-later
// Drives Form3 as a user does, by keys and clicks, with the message boxes and the end of the
// program recorded instead of shown.
#include "tests/support/window/formfixture.h"
#include "tests/support/window/imageanalysis.h"
#include "ui/form3.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

using praxel::Form3;
using praxel::MessageStyle;
using praxel::Theme;
using praxel::test::FormFixture;
using praxel::test::FormState;
using praxel::test::isBlank;
using praxel::test::RecordingRuntime;
using Message = RecordingRuntime::Message;

namespace {

// Title shared by the input warnings. The overflow message has a title of its own, so the two
// kinds of message can't be mistaken for each other in a comparison.
constexpr std::string_view kEntryTitle = "Ошибка при задании параметров";
constexpr std::string_view kNotSet = "Не заданы параметры для расчета";

// Builds the whole expected message, so that refusedInputsWarn checks title and style along with
// the prompt.
Message entryWarning(const std::string &prompt)
{
    return {prompt, std::string(kEntryTitle), MessageStyle::Exclamation};
}

// Expected when a result leaves the number range. Unlike an entry warning, it is followed by the
// end of the program with a failure status.
const Message kOverflow{"Ошибка при вычислении!", "Переполнение", MessageStyle::OkOnly};

} // namespace

// Lets FormState be a column of a data table, as in modeButtonsOpenTheirFrames_data. The macro has
// to stand at global scope, outside the anonymous namespace above.
Q_DECLARE_METATYPE(FormState)

class ActionsTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init and cleanup around each test function and, for a function with a _data
    // slot, around each of its rows. No row therefore sees the fields, messages or picture of
    // another.
    void init();
    void cleanup();

    void loadLeavesTheWindowIdle();
    void modeButtonsOpenTheirFrames_data();
    void modeButtonsOpenTheirFrames();
    void enterChainOnlyMovesTheFocus();
    void calculation_data();
    void calculation();
    void refusedInputsWarn_data();
    void refusedInputsWarn();
    void graph();
    void againFromTheKeyboard_data();
    void againFromTheKeyboard();
    void pictureDescribesTheGraph();
    void resultsOutliveTheModes();
    void filterEmptiesTheField_data();
    void filterEmptiesTheField();
    void pastedHundredThousandDigits();
    void overflowEndsTheProgram_data();
    void overflowEndsTheProgram();
    void keypadDecimalTypesAPoint();
    void copyTakesTheResult();
    void exitAndCloseEndTheProgram();

private:
    // The "ОК" of the frame that a mode button opens.
    static QString okOf(const QString &mode) { return mode == "Command1" ? "Command3" : "Command4"; }
    // Returns the image by value, so a copy kept in a test stays as it was when the form draws
    // again or clears the picture.
    QImage picture() { return m_window->picture()->image(); }
    void drawAGraph()
    {
        // Draws with a term of 10 and leaves 2718.282 as the maximum in label 9. Tests call this
        // first when they need to show that a later action clears the picture or leaves it alone;
        // on a blank picture neither would be visible.
        m_window->drawGraph({"1000", "0.1", "10", "0.5"});
        QVERIFY(!isBlank(picture()));
    }

    // Empty between tests: init builds a new window and cleanup destroys it. Code outside a
    // running test must not dereference it.
    std::optional<FormFixture> m_window;
};

void ActionsTest::init()
{
    m_window.emplace(Theme::colour());
}

void ActionsTest::cleanup()
{
    m_window.reset();
}

void ActionsTest::loadLeavesTheWindowIdle()
{
    // differenceFrom gives an empty string when the window is in the given state. Comparing with
    // QString() instead of testing a bool puts the difference itself into the failure output.
    QCOMPARE(m_window->differenceFrom(FormState::Idle), QString());
    for (int i = 1; i <= 8; ++i)
        QVERIFY(m_window->text(i)->text().isEmpty());
    QVERIFY(m_window->label(9)->text().isEmpty());
    QVERIFY(!m_window->label(10)->isVisible());
    QVERIFY(isBlank(picture()));
    QCOMPARE(m_window->focused(), m_window->control("Command1"));
    QVERIFY(m_window->runtime().messages().empty());
}

void ActionsTest::modeButtonsOpenTheirFrames_data()
{
    // Each row gives the button to click, the state it must lead to and the first field of that
    // state, which must receive the focus.
    QTest::addColumn<QString>("button");
    QTest::addColumn<FormState>("state");
    QTest::addColumn<QString>("focus");
    QTest::newRow("calculation") << "Command1" << FormState::Calculation << "Text1";
    QTest::newRow("graph") << "Command2" << FormState::Graph << "Text4";
}

void ActionsTest::modeButtonsOpenTheirFrames()
{
    QFETCH(QString, button);
    QFETCH(FormState, state);
    QFETCH(QString, focus);
    m_window->click(button);
    QCOMPARE(m_window->differenceFrom(state), QString());
    QCOMPARE(m_window->focused()->objectName(), focus);
}

void ActionsTest::enterChainOnlyMovesTheFocus()
{
    m_window->click("Command1");
    // The controls reached by Enter from Text1, in order. Three presses are made, one in each
    // field, and the third ends on the button.
    const char *chain[] = {"Text2", "Text3", "Command3"};
    for (const char *next : chain) {
        m_window->type("1");
        m_window->enter();
        QCOMPARE(m_window->focused()->objectName(), QString::fromLatin1(next));
    }
    // Enter in Text3 put the focus on "ОК" without pressing it.
    QVERIFY(m_window->text(8)->text().isEmpty());
    // Had the last Enter also pressed the button, the form would have computed with 1, 1, 1 and
    // gone back to idle.
    QCOMPARE(m_window->differenceFrom(FormState::Calculation), QString());
    // Other keys in a field do nothing but type.
    m_window->text(1)->setFocus();
    QTest::keyClick(m_window->focused(), Qt::Key_Escape);
    QCOMPARE(m_window->focused(), m_window->text(1));

    m_window->click("Command2");
    QCOMPARE(m_window->differenceFrom(FormState::Calculation),
             QString()); // disabled: still in calculation entry
}

void ActionsTest::calculation_data()
{
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("result");
    // The amount grows by the exponential of rate times term: 1000 * e^(0.1 * 10) = 1000 * e =
    // 2718.282, shown with seven significant digits.
    QTest::newRow("1000 0.1 10") << QStringList{"1000", "0.1", "10"} << "2718.282";
    // The term is rounded to a whole number, with halves going to the even neighbour. Here 2.5
    // becomes 2 and 1000 * e^0.2 = 1221.403; in the next row 3.5 becomes 4 and 1000 * e^0.4 =
    // 1491.825. Rounding halves up would fail this row, and cutting off the fraction would fail
    // the next.
    QTest::newRow("term 2.5 computes with 2") << QStringList{"1000", "0.1", "2.5"} << "1221.403";
    QTest::newRow("term 3.5 computes with 4") << QStringList{"1000", "0.1", "3.5"} << "1491.825";
    // 0.4 rounds to 0, and e^0 leaves the amount unchanged. The calculation accepts a term of 0,
    // while the graph refuses one.
    QTest::newRow("term 0.4 gives the amount") << QStringList{"1000", "0.1", "0.4"} << "1000";
    // The text is read up to the second point, so 0.1.9 counts as 0.1 and gives the same result as
    // the first row.
    QTest::newRow("second point ends the number") << QStringList{"1000", "0.1.9", "10"} << "2718.282";
    // The last digits depend on the rate being a Single. An exact 0.1 would give 5.540622E+37, but
    // the Single nearest to 0.1 is about 0.1000000015; times 800 that adds some 0.0000012 to the
    // exponent, which raises the result to 5.540629E+37. Computing with a double rate would break
    // this row.
    QTest::newRow("large") << QStringList{"1000", "0.1", "800"} << "5.540629E+37";
    QTest::newRow("eight digits in the E form")
        << QStringList{"12345678", "0.0000001", "1"} << "1.234568E+07";
}

void ActionsTest::calculation()
{
    QFETCH(QStringList, fields);
    QFETCH(QString, result);
    // Gives the calculation a picture to clear; without it the isBlank check below would pass
    // whatever the form did.
    drawAGraph();
    m_window->click("Command1");
    m_window->fill(fields);
    QCOMPARE(m_window->focused(), m_window->control("Command3"));
    m_window->enter(); // presses the focused "ОК"
    QCOMPARE(m_window->text(8)->text(), result);
    QCOMPARE(m_window->differenceFrom(FormState::Idle), QString());
    QCOMPARE(m_window->focused(), m_window->control("Command1"));
    QVERIFY(isBlank(picture()));
    // The fields keep the text as typed, not the value computed with: 2.5 is still 2.5 and 0.1.9
    // is still 0.1.9.
    for (int i = 1; i <= 3; ++i)
        QCOMPARE(m_window->text(i)->text(), fields[i - 1]);
    QVERIFY(m_window->runtime().messages().empty());
}

void ActionsTest::refusedInputsWarn_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QStringList>("prompts");
    QTest::addColumn<QString>("focus");
    // A string_view carries its length and promises no terminating zero, so the size is passed
    // along with the data.
    const QString notSet = QString::fromUtf8(kNotSet.data(), qsizetype(kNotSet.size()));
    const QString tooLarge = "Срок кредита слишком велик";
    const QString stepTooSmall = "Шаг слишком мал для заданного срока";
    const QString tiny = "0." + QString(60, '0') + "1"; // not 0 as a double, but 0 as a Single

    // Fields not set: one warning each, in field order, the focus on the last.
    QTest::newRow("graph, all empty")
        << "Command2" << QStringList{"", "", "", ""} << QStringList(4, notSet) << "Text7";
    QTest::newRow("calculation, all empty")
        << "Command1" << QStringList{"", "", ""} << QStringList(3, notSet) << "Text3";
    // Text that reads as zero counts as not set, just like an empty field: a lone point, a single
    // 0 and a run of zeros each get the warning.
    QTest::newRow("point, zero, zeros")
        << "Command1" << QStringList{".", "0", "000"} << QStringList(3, notSet) << "Text3";
    QTest::newRow("only the amount") << "Command1" << QStringList{"0.000", "0.1", "10"} << QStringList{notSet}
                                     << "Text1";
    // Only the second and fourth fields are at fault. Two warnings appear, and the focus ends on
    // the later field, Text7, not on the first one refused.
    QTest::newRow("rate and step") << "Command2" << QStringList{"5", "", "10", "0"} << QStringList(2, notSet)
                                   << "Text7";
    // Set, but impossible to compute or draw.
    QTest::newRow("calculation, term beyond 16 bits")
        << "Command1" << QStringList{"1000", "0.1", "32767.5"} << QStringList{tooLarge} << "Text3";
    // Far beyond even the double range, yet an oversized term gets the entry warning and not the
    // overflow message. An oversized amount is treated differently, as pastedHundredThousandDigits
    // shows.
    QTest::newRow("calculation, term of 100000 digits")
        << "Command1" << QStringList{"1000", "0.1", QString(100000, '9')} << QStringList{tooLarge} << "Text3";
    // The limit is that of a signed 16-bit integer, 32767, applied to the rounded term: 40000 is
    // plainly over it, and 32767.5 in the calculation row above rounds to 32768.
    QTest::newRow("graph, term beyond 16 bits")
        << "Command2" << QStringList{"1000", "0.1", "40000", "1"} << QStringList{tooLarge} << "Text6";
    // 0.5 lies halfway between 0 and 1 and goes to the even 0, which leaves the graph no length to
    // draw.
    QTest::newRow("graph, term rounding to 0")
        << "Command2" << QStringList{"1000", "0.1", "0.5", "1"}
        << QStringList{"Срок кредита слишком мал для графика"} << "Text6";
    // tiny is 1E-61, while the smallest positive Single is about 1.4E-45. The text is not zero, so
    // this is not the "not set" warning, but the stored amount would be 0.
    QTest::newRow("graph, amount 0 as a Single")
        << "Command2" << QStringList{tiny, "0.1", "10", "1"}
        << QStringList{"Сумма кредита слишком мала для графика"} << "Text4";
    QTest::newRow("graph, step 0 as a Single")
        << "Command2" << QStringList{"1000", "0.1", "10", tiny} << QStringList{stepTooSmall} << "Text7";
    // The step is a valid Single, but too small to add up to the term. Above 2, neighbouring
    // Singles are about 0.00000024 apart, so 2 + 0.0000001 rounds back to 2 and a position
    // advanced this way would never get to 10.
    QTest::newRow("graph, step that never reaches the term")
        << "Command2" << QStringList{"1000", "0.1", "10", "0.0000001"} << QStringList{stepTooSmall}
        << "Text7";
}

void ActionsTest::refusedInputsWarn()
{
    QFETCH(QString, mode);
    QFETCH(QStringList, fields);
    QFETCH(QStringList, prompts);
    QFETCH(QString, focus);
    // Puts a picture and a maximum in place, so that the checks at the end can tell "left alone"
    // from "was never there". Both are recorded before the mode button is clicked, because opening
    // the calculation already empties the maximum.
    drawAGraph();
    const QImage before = picture();
    const QString maximum = m_window->label(9)->text();

    m_window->click(mode);
    m_window->fill(fields);
    m_window->click(okOf(mode));

    // The count is compared first, because a failed QCOMPARE returns from the test and so keeps
    // the loop from indexing past the recorded messages.
    QCOMPARE(int(m_window->runtime().messages().size()), int(prompts.size()));
    for (qsizetype i = 0; i < prompts.size(); ++i)
        QVERIFY(m_window->runtime().messages()[std::size_t(i)] == entryWarning(prompts[i].toStdString()));
    QCOMPARE(m_window->runtime().endRequests(), 0);
    QCOMPARE(m_window->focused()->objectName(), focus);
    // Nothing computed, cleared or drawn, and the frame still open.
    QCOMPARE(m_window->differenceFrom(mode == "Command1" ? FormState::Calculation : FormState::Graph),
             QString());
    QCOMPARE(picture(), before);
    QVERIFY(m_window->text(8)->text().isEmpty());
    // Opening the calculation empties the maximum before any input is checked, while opening the
    // graph keeps it. The expected text therefore depends on the mode, not on the refusal.
    QCOMPARE(m_window->label(9)->text(), mode == "Command1" ? QString() : maximum);
}

void ActionsTest::graph()
{
    m_window->click("Command2");
    m_window->fill({"1000", "0.1", "10", "0.5"});
    QCOMPARE(m_window->focused(), m_window->control("Command4"));
    QVERIFY(isBlank(picture())); // Enter in Text7 did not draw
    m_window->enter();
    // The sum grows with time, so the greatest value is the one at the end of the term: 1000 *
    // e^(0.1 * 10) = 2718.282.
    QCOMPARE(m_window->label(9)->text(), QStringLiteral("2718.282"));
    QVERIFY(m_window->label(10)->isVisible());
    QCOMPARE(m_window->differenceFrom(FormState::Idle), QString());
    QCOMPARE(m_window->focused(), m_window->control("Command2"));
    QVERIFY(!isBlank(picture()));
    QVERIFY(m_window->text(8)->text().isEmpty());
    QVERIFY(m_window->runtime().messages().empty());
}

void ActionsTest::againFromTheKeyboard_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("fields");
    QTest::newRow("calculation, Space")
        << "Command1" << int(Qt::Key_Space) << QStringList{"1000", "0.1", "10"};
    QTest::newRow("graph, Enter") << "Command2" << int(Qt::Key_Return)
                                  << QStringList{"1000", "0.1", "10", "0.5"};
}

// After a result the keyboard is on the task's mode button: one key opens the task again with
// the inputs kept, so the amount can be changed and the task run again without the mouse.
void ActionsTest::againFromTheKeyboard()
{
    QFETCH(QString, mode);
    QFETCH(int, key);
    QFETCH(QStringList, fields);
    const bool calculation = mode == "Command1";
    // The calculation uses fields 1 to 3 and the graph fields 4 to 7, so first + i below addresses
    // the i-th input of either mode.
    const int first = calculation ? 1 : 4;
    // Reads the window anew at each call, so the same lambda serves before and after the second
    // run: field 8 for the calculation, the maximum in label 9 for the graph.
    auto result = [&] { return calculation ? m_window->text(8)->text() : m_window->label(9)->text(); };

    m_window->click(mode);
    m_window->fill(fields);
    m_window->enter();
    QCOMPARE(result(), QStringLiteral("2718.282"));
    QCOMPARE(m_window->focused()->objectName(), mode);

    QTest::keyClick(m_window->focused(), Qt::Key(key));
    QCOMPARE(m_window->differenceFrom(calculation ? FormState::Calculation : FormState::Graph), QString());
    QCOMPARE(m_window->focused(), m_window->text(first));
    for (int i = 0; i < fields.size(); ++i)
        QCOMPARE(m_window->text(first + i)->text(), fields[i]);

    // Selects the kept amount so that typing replaces it. Otherwise 2000 could be added to the old
    // 1000.
    QTest::keyClick(m_window->focused(), Qt::Key_A, Qt::ControlModifier);
    m_window->type("2000");
    // One Enter for each field of the mode, three or four, carries the focus from the first field
    // to the button; the Enter after the loop presses it.
    for (qsizetype i = 0; i < fields.size(); ++i)
        m_window->enter();
    m_window->enter(); // on "ОК"
    QCOMPARE(m_window->differenceFrom(FormState::Idle), QString());
    QCOMPARE(m_window->focused()->objectName(), mode);
    // Twice the amount gives twice the result, 2000 * e = 5436.564, which shows that the second
    // run used the new amount and the kept rate and term.
    QCOMPARE(result(), QStringLiteral("5436.564"));
    QVERIFY(m_window->runtime().messages().empty());
}

// A screen reader hears in words what the picture shows, and that it is blank again.
void ActionsTest::pictureDescribesTheGraph()
{
    QWidget *graph = m_window->control("Picture1");
    // The description of the empty picture is taken from the window itself, so the test does not
    // depend on its wording, only on its being present and coming back at the end.
    const QString blank = graph->accessibleDescription();
    QVERIFY(!blank.isEmpty());

    m_window->click("Command2");
    // The term of 10.5 rounds to the even 10. The description must name the term that was drawn,
    // 10, and not the typed text.
    m_window->fill({"1000", "0.1", "10.5", "0.5"});
    m_window->enter();
    QCOMPARE(graph->accessibleDescription(),
             QStringLiteral("Рост наращенной суммы: сумма кредита 1000, непрерывная ставка наращения 0.1, "
                            "срок кредита 10, шаг 0.5, наибольшее значение 2718.282"));

    m_window->click("Command1"); // opening the calculation leaves the picture
    QCOMPARE(graph->accessibleDescription().right(8), QStringLiteral("2718.282"));
    m_window->fill({"1000", "0.1", "10"});
    m_window->enter();
    QCOMPARE(graph->accessibleDescription(), blank);
}

void ActionsTest::resultsOutliveTheModes()
{
    drawAGraph();
    const QImage graph = picture();

    m_window->click("Command2"); // graph entry leaves the picture and the maximum
    QCOMPARE(m_window->label(9)->text(), QStringLiteral("2718.282"));
    QVERIFY(m_window->label(10)->isVisible());
    QCOMPARE(picture(), graph);
    // Empties the inputs kept from the first graph. The press that follows is then refused, and
    // the form stays in graph entry.
    m_window->fill({"", "", "", ""});
    m_window->click("Command4");
    QCOMPARE(m_window->differenceFrom(FormState::Graph), QString());
    // The refusal left the focus on Text7, and fill starts at the focused field, so the four
    // fields are set directly here.
    m_window->text(4)->setText("1000");
    m_window->text(5)->setText("0.1");
    m_window->text(6)->setText("10");
    m_window->text(7)->setText("0.5");
    // Draws again from the same inputs as drawAGraph. The new picture must equal the first one,
    // which is why the comparisons with graph below still hold.
    m_window->click("Command4");
    QCOMPARE(m_window->differenceFrom(FormState::Idle), QString());

    m_window->click("Command1"); // calculation entry empties the maximum, but the picture stays
    QVERIFY(m_window->label(9)->text().isEmpty());
    QVERIFY(!m_window->label(10)->isVisible());
    QCOMPARE(picture(), graph);
    m_window->click("Command3"); // fails: nothing set
    QCOMPARE(picture(), graph);
    // The refused press left the focus on Text3. The click brings it back to Text1, where fill has
    // to start.
    QTest::mouseClick(m_window->text(1), Qt::LeftButton);
    m_window->fill({"1000", "0.1", "10"});
    m_window->click("Command3");
    QVERIFY(isBlank(picture()));
    QVERIFY(m_window->label(9)->text().isEmpty());
    QCOMPARE(m_window->text(8)->text(), QStringLiteral("2718.282"));
}

void ActionsTest::filterEmptiesTheField_data()
{
    // A character other than a digit 0 to 9 or a point empties the whole field, not just itself.
    // What is typed afterwards starts anew, so "left" holds only what followed the last refused
    // character.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("cursorBack"); // cursor moves left before the last character
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("left");
    QTest::newRow("12a") << "12a" << 0 << ""
                         << "";
    // Types 12, moves the cursor back by one and types a between the digits, which gives 1a2. The
    // digit after the cursor must go too.
    QTest::newRow("1a2, a typed in the middle") << "12a" << 1 << ""
                                                << "";
    // The comma clears the 1 before it, and the 5 then lands in an empty field.
    QTest::newRow("1,5") << "1,5" << 0 << ""
                         << "5";
    QTest::newRow("1.5 stays") << "1.5" << 0 << ""
                               << "1.5";
    QTest::newRow("1.2.3 stays") << "1.2.3" << 0 << ""
                                 << "1.2.3";
    QTest::newRow("minus") << "-1" << 0 << ""
                           << "1";
    QTest::newRow("Cyrillic") << "1д" << 0 << ""
                              << "";
    // U+0663 is a digit to Unicode, and QChar::isDigit accepts it. The row fails if the filter
    // uses that test instead of the range 0 to 9.
    QTest::newRow("Arabic-Indic digit") << QString(QChar(0x0663)) << 0 << ""
                                        << "";
    QTest::newRow("pasted ab") << "" << 0 << "ab"
                               << "";
    QTest::newRow("pasted a12") << "" << 0 << "a12"
                                << "";
    // The space in the pasted text empties the field together with the 12 that was already there.
    QTest::newRow("pasted after digits") << "12" << 0 << "3 4"
                                         << "";
    QTest::newRow("pasted digits") << "12" << 0 << "3.4"
                                   << "123.4";
}

void ActionsTest::filterEmptiesTheField()
{
    QFETCH(QString, typed);
    QFETCH(int, cursorBack);
    QFETCH(QString, pasted);
    QFETCH(QString, left);
    m_window->click("Command1");
    // Everything but the last character goes in first, so that the cursor can be moved before the
    // character under test is typed.
    if (cursorBack) {
        m_window->type(typed.left(typed.size() - 1));
        for (int i = 0; i < cursorBack; ++i)
            QTest::keyClick(m_window->focused(), Qt::Key_Left);
        m_window->type(typed.right(1));
    } else {
        m_window->type(typed);
    }
    if (!pasted.isEmpty()) {
        QGuiApplication::clipboard()->setText(pasted);
        QTest::keyClick(m_window->focused(), Qt::Key_V, Qt::ControlModifier);
    }
    QCOMPARE(m_window->text(1)->text(), left);
}

void ActionsTest::pastedHundredThousandDigits()
{
    m_window->click("Command1");
    // A QLineEdit holds 32767 characters by default and cuts off longer text, so the comparison
    // below passes only if the field's limit has been raised.
    const QString digits(100000, '7');
    QGuiApplication::clipboard()->setText(digits);
    QTest::keyClick(m_window->focused(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(m_window->text(1)->text(), digits);
    QTest::keyClick(m_window->focused(), Qt::Key_X);
    QVERIFY(m_window->text(1)->text().isEmpty());

    // An amount beyond the Single range overflows: the message, then the end.
    QTest::keyClick(m_window->focused(), Qt::Key_V, Qt::ControlModifier);
    m_window->enter();
    // Enter has moved the focus to Text2, so these two values go into the rate and the term, and
    // the long amount stays.
    m_window->fill({"0.1", "10"});
    m_window->enter();
    QCOMPARE(int(m_window->runtime().messages().size()), 1);
    QVERIFY(m_window->runtime().messages().front() == kOverflow);
    QCOMPARE(m_window->runtime().endRequests(), 1);
}

void ActionsTest::overflowEndsTheProgram_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QStringList>("fields");
    // 1000 * e^90 is about 1.2E+42: a double holds it, but a Single ends near 3.4E+38.
    QTest::newRow("calculation, beyond the Single range") << "Command1" << QStringList{"1000", "0.1", "900"};
    // e^710 is about 2.2E+308, past the double limit of about 1.8E+308, so the exponential itself
    // overflows before any conversion to Single. Both ways must end in the same message.
    QTest::newRow("calculation, beyond the double range") << "Command1" << QStringList{"1", "1", "710"};
    QTest::newRow("graph, beyond the Single range") << "Command2" << QStringList{"1000", "0.1", "900", "1"};
    QTest::newRow("graph, beyond the double range") << "Command2" << QStringList{"1", "1", "710", "1"};
}

void ActionsTest::overflowEndsTheProgram()
{
    QFETCH(QString, mode);
    QFETCH(QStringList, fields);
    drawAGraph();
    const QString maximum = m_window->label(9)->text();

    m_window->click(mode);
    m_window->fill(fields);
    m_window->click(okOf(mode));

    QCOMPARE(int(m_window->runtime().messages().size()), 1);
    QVERIFY(m_window->runtime().messages().front() == kOverflow);
    QVERIFY(m_window->runtime().ends() == std::vector{praxel::EndStatus::Failure});
    // Nothing of the action ran after the message: no result, no maximum, no return to idle.
    QVERIFY(m_window->text(8)->text().isEmpty());
    QCOMPARE(m_window->differenceFrom(mode == "Command1" ? FormState::Calculation : FormState::Graph),
             QString());
    // Checked for the graph only, since opening the calculation empties the maximum by itself. The
    // old maximum still shows because the overflow came before a new one was written.
    if (mode == "Command2") {
        QVERIFY(isBlank(picture())); // cleared before the overflow showed
        QCOMPARE(m_window->label(9)->text(), maximum);
    }
}

void ActionsTest::keypadDecimalTypesAPoint()
{
    m_window->click("Command1");
    m_window->type("1");
    // With a Russian layout the keypad's decimal key gives a comma.
    QTest::keyClick(m_window->focused(), Qt::Key_Comma, Qt::KeypadModifier);
    m_window->type("5");
    QCOMPARE(m_window->text(1)->text(), QStringLiteral("1.5"));
    // A second point is accepted from the keypad too, as the filter allows more than one; only the
    // reading of the number stops there.
    QTest::keyClick(m_window->focused(), Qt::Key_Period, Qt::KeypadModifier);
    QCOMPARE(m_window->text(1)->text(), QStringLiteral("1.5."));
    // The main keyboard's comma is still filtered.
    QTest::keyClick(m_window->focused(), Qt::Key_Comma);
    QVERIFY(m_window->text(1)->text().isEmpty());
}

void ActionsTest::copyTakesTheResult()
{
    m_window->click("Command1");
    m_window->fill({"1000", "0.1", "10"});
    m_window->enter();
    QCOMPARE(m_window->text(8)->text(), QStringLiteral("2718.282"));
    QClipboard *clipboard = QGuiApplication::clipboard();

    // Cleared before the copy so that text left from earlier cannot satisfy the check.
    clipboard->clear();
    QTest::keyClick(m_window->focused(), Qt::Key_C, Qt::ControlModifier); // the focus is on a button
    QCOMPARE(clipboard->text(), QStringLiteral("2718.282"));

    m_window->click("Command1");
    clipboard->clear();
    QTest::keyClick(m_window->focused(), Qt::Key_C, Qt::ControlModifier); // Text1 arrives all selected
    QCOMPARE(clipboard->text(), QStringLiteral("1000"));
    // End drops the selection with which the field was opened. Ctrl+C then has nothing to take
    // from Text1 and falls back to the result in field 8.
    QTest::keyClick(m_window->focused(), Qt::Key_End);
    clipboard->clear();
    QTest::keyClick(m_window->focused(), Qt::Key_C, Qt::ControlModifier); // in Text1, nothing selected
    QCOMPARE(clipboard->text(), QStringLiteral("2718.282"));

    // Selects the first two characters of 1000. A partial selection in the field takes precedence
    // over the result.
    m_window->text(1)->setSelection(0, 2);
    QTest::keyClick(m_window->focused(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboard->text(), QStringLiteral("10"));
}

void ActionsTest::exitAndCloseEndTheProgram()
{
    m_window->click("Command1");
    m_window->click("Command5"); // disabled frames do not matter: "Выход" is always there
    QCOMPARE(m_window->runtime().endRequests(), 1);
    QVERIFY(m_window->runtime().messages().empty());

    // The runtime only recorded the first end, so the window still exists and can be closed as a
    // second, separate way out.
    m_window->form().close();
    // Both are the learner's ends, successes as the exit status tells them.
    QVERIFY(m_window->runtime().ends() == std::vector(2, praxel::EndStatus::Success));
}

// Creates the QApplication that widgets need before the tests run. The moc include after it is
// required because a class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(ActionsTest)
#include "actions_test.moc"
