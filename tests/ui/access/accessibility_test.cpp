// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader finds on Form3 as a learner uses it from the keyboard: the answers on the
// buttons that take the focus, the readout at every cursor key, the words of the picture's keys
// while no graph is drawn, the empty maximum without a name, and the fields, selected and in one
// piece, as the focus reaches them.
#include "tests/support/window/formfixture.h"
#include "ui/form3.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolTip>

#include <memory>

using praxel::Form3;
using praxel::Theme;
using praxel::test::FormFixture;

class AccessibilityTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void answersFollowTheWindow();
    void emptyMaximumHasNoName();
    void everyCursorKeyIsHeard_data();
    void everyCursorKeyIsHeard();
    void emptyPictureAnswers_data();
    void emptyPictureAnswers();
    void fieldArrivesSelected_data();
    void fieldArrivesSelected();
    void fieldTextIsOneRun_data();
    void fieldTextIsOneRun();

private:
    // What the button says as the focus arrives: its name, and its description, which must stay
    // empty so that no answer is said twice or out of date.
    QString said(const char *name)
    {
        QAccessibleInterface *button = QAccessible::queryAccessibleInterface(
            m_window->control(QLatin1String(name)));
        const QString description = button->text(QAccessible::Description);
        return description.isEmpty() ? button->text(QAccessible::Name)
                                     : button->text(QAccessible::Name) + QLatin1String(" / ") + description;
    }
    static QString nameOf(QWidget *widget)
    {
        return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
    }
    // Opens a task by its mode button and presses its "ОК" with these values.
    void run(const char *mode, const QStringList &values)
    {
        m_window->click(QLatin1String(mode));
        FormFixture::fill(values);
        FormFixture::enter();
    }

    std::unique_ptr<FormFixture> m_window;
};

void AccessibilityTest::init()
{
    m_window = std::make_unique<FormFixture>(Theme::plain());
}

void AccessibilityTest::cleanup()
{
    m_window.reset();
}

// The button that takes the focus after "ОК" says its task's answer, as long as the window shows
// that answer, and no longer.
void AccessibilityTest::answersFollowTheWindow()
{
    QCOMPARE(said("Command1"), QStringLiteral("Расчет показателя"));
    QCOMPARE(said("Command2"), QStringLiteral("Построение графика"));

    run("Command1", {"1000", "0.1", "10"});
    QCOMPARE(FormFixture::focused(), m_window->control(QStringLiteral("Command1")));
    QCOMPARE(said("Command1"), QStringLiteral("Расчет показателя. Наращенная сумма 2718.282"));
    run("Command1", {"1000", "0.1", "5"});
    QCOMPARE(said("Command1"),
             QStringLiteral("Расчет показателя. Наращенная сумма ") + m_window->text(8)->text());
    QCOMPARE(m_window->text(8)->text(), QStringLiteral("1648.721"));

    // A refused calculation changes nothing shown, and nothing said.
    m_window->click("Command1");
    m_window->text(3)->clear();
    m_window->click("Command3");
    QCOMPARE(m_window->runtime().messages().size(), std::size_t{1});
    QCOMPARE(said("Command1"), QStringLiteral("Расчет показателя. Наращенная сумма 1648.721"));
    m_window->text(3)->setText(QStringLiteral("5"));
    m_window->click("Command3");

    run("Command2", {"1000", "0.1", "10", "0.5"});
    QCOMPARE(FormFixture::focused(), m_window->control(QStringLiteral("Command2")));
    QCOMPARE(said("Command2"),
             QStringLiteral("Построение графика. наращенная сумма 2718.282; график построен"));
    QCOMPARE(said("Command1"), QStringLiteral("Расчет показателя. Наращенная сумма 1648.721"));
    // Opening the graph again keeps the maximum and the picture, and so the words.
    m_window->click("Command2");
    QCOMPARE(said("Command2"),
             QStringLiteral("Построение графика. наращенная сумма 2718.282; график построен"));
    m_window->click("Command4");

    // Opening the calculation empties the maximum, and the calculation wipes the picture.
    m_window->click("Command1");
    QCOMPARE(said("Command2"), QStringLiteral("Построение графика"));
    m_window->click("Command3");
    QCOMPARE(said("Command2"), QStringLiteral("Построение графика"));
    QCOMPARE(said("Command1"),
             QStringLiteral("Расчет показателя. Наращенная сумма ") + m_window->text(8)->text());
}

void AccessibilityTest::emptyMaximumHasNoName()
{
    auto *label9 = m_window->control<QLabel>(QStringLiteral("Label9"));
    QCOMPARE(nameOf(label9), QString());
    QVERIFY(QAccessible::queryAccessibleInterface(label9)->relations(QAccessible::Label).isEmpty());
    run("Command1", {"1000", "0.1", "10"});
    QCOMPARE(nameOf(label9), QString());

    run("Command2", {"1000", "0.1", "10", "0.5"});
    QCOMPARE(nameOf(label9), QStringLiteral("2718.282"));
    const auto labels = QAccessible::queryAccessibleInterface(label9)->relations(QAccessible::Label);
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels.front().first->object(), m_window->control(QStringLiteral("Label10")));
    QCOMPARE(labels.front().first->text(QAccessible::Name), QStringLiteral("наращенная сумма"));

    m_window->click("Command1");
    QCOMPARE(nameOf(label9), QString());
    QVERIFY(QAccessible::queryAccessibleInterface(label9)->relations(QAccessible::Label).isEmpty());
}

void AccessibilityTest::everyCursorKeyIsHeard_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QStringList>("heard");
    QTest::newRow("End twice, Home, Left at the first round")
        << QList<int>{Qt::Key_End, Qt::Key_End, Qt::Key_Home, Qt::Key_Left}
        << QStringList{"время 10, сумма 2718.282", "время 10, сумма 2718.282", "время 0, сумма 1000",
                       "время 0, сумма 1000"};
    QTest::newRow("Right from no cursor, Right, Left")
        << QList<int>{Qt::Key_Right, Qt::Key_Right, Qt::Key_Left}
        << QStringList{"время 0, сумма 1000", "время 0.5, сумма 1051.271", "время 0, сумма 1000"};
    QTest::newRow("Right at the last round")
        << QList<int>{Qt::Key_End, Qt::Key_Right}
        << QStringList{"время 10, сумма 2718.282", "время 10, сумма 2718.282"};
}

// After each key the picture's text is the readout, all of it selected: the text a screen reader
// speaks when it changes. (The events themselves need a running accessibility bus, and are
// checked with the real screen reader, end to end.)
void AccessibilityTest::everyCursorKeyIsHeard()
{
    QFETCH(QList<int>, keys);
    QFETCH(QStringList, heard);
    run("Command2", {"1000", "0.1", "10", "0.5"});
    QWidget *picture = m_window->control(QStringLiteral("Picture1"));
    picture->setFocus();
    QAccessibleTextInterface *readout = QAccessible::queryAccessibleInterface(picture)->textInterface();
    QVERIFY(readout);

    for (qsizetype i = 0; i < keys.size(); ++i) {
        QTest::keyClick(picture, Qt::Key(keys[i]));
        QCOMPARE(readout->text(0, -1), heard[i]);
        int start = -1, end = -1;
        readout->selection(0, &start, &end);
        QCOMPARE(readout->selectionCount(), 1);
        QCOMPARE(start, 0);
        QCOMPARE(end, static_cast<int>(heard[i].size()));
    }

    // A calculation wipes the picture: its readout goes, with nothing left to say.
    run("Command1", {"1000", "0.1", "10"});
    QCOMPARE(readout->characterCount(), 0);
    QCOMPARE(readout->selectionCount(), 0);
}

void AccessibilityTest::emptyPictureAnswers_data()
{
    QTest::addColumn<bool>("wiped"); // a graph was drawn, then a calculation wiped it
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text"); // what the key types
    for (const bool wiped : {false, true}) {
        const char *when = wiped ? "after a calculation" : "before any graph";
        QTest::addRow("H, %s", when) << wiped << int(Qt::Key_H) << "h";
        QTest::addRow("Р of a Russian layout, %s", when) << wiped << int(Qt::Key_unknown) << "р";
        QTest::addRow("Home, %s", when) << wiped << int(Qt::Key_Home) << "";
        QTest::addRow("End, %s", when) << wiped << int(Qt::Key_End) << "";
        QTest::addRow("Left, %s", when) << wiped << int(Qt::Key_Left) << "";
        QTest::addRow("Right, %s", when) << wiped << int(Qt::Key_Right) << "";
    }
}

// With no graph on it, the picture's keys answer that there is none in a tooltip at each press,
// and its description says so as the focus reaches it. (What a screen reader is told goes over the
// accessibility bus: the end-to-end calculation hears it once a press.)
void AccessibilityTest::emptyPictureAnswers()
{
    QFETCH(bool, wiped);
    QFETCH(int, key);
    QFETCH(QString, text);
    const QString none = QStringLiteral("График еще не построен");
    if (wiped) {
        run("Command2", {"1000", "0.1", "10", "0.5"});
        run("Command1", {"1000", "0.1", "10"});
    }
    QWidget *picture = m_window->control(QStringLiteral("Picture1"));
    picture->setFocus();
    QVERIFY2(QAccessible::queryAccessibleInterface(picture)->text(QAccessible::Description).startsWith(none),
             qPrintable(QAccessible::queryAccessibleInterface(picture)->text(QAccessible::Description)));

    // Each press replaces whatever tooltip was there with the words.
    for (int press = 1; press <= 2; ++press) {
        QToolTip::showText(picture->mapToGlobal(QPoint(0, 0)), QStringLiteral("before"), picture);
        QTest::sendKeyEvent(QTest::Press, picture, Qt::Key(key), text, Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, picture, Qt::Key(key), text, Qt::NoModifier);
        QVERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), none);
    }
    // Another key says nothing: a tooltip shown before stays as it was.
    QToolTip::showText(picture->mapToGlobal(QPoint(0, 0)), QStringLiteral("before"), picture);
    QTest::keyClick(picture, Qt::Key_X);
    QCOMPARE(QToolTip::text(), QStringLiteral("before"));
}

void AccessibilityTest::fieldArrivesSelected_data()
{
    QTest::addColumn<int>("field");
    QTest::newRow("Command1 to Text1") << 1;
    QTest::newRow("Command2 to Text4") << 4;
    QTest::newRow("Enter from Text1 to Text2") << 2;
    QTest::newRow("Enter from Text6 to Text7") << 7;
    QTest::newRow("a warning to Text3") << 3;
}

// However the program moves the focus into a field, the field's text is selected, so it is read
// whole and what is typed replaces it; the Enter chain still presses nothing.
void AccessibilityTest::fieldArrivesSelected()
{
    QFETCH(int, field);
    // "0" reads as not set: in Text3 it brings the warning, and then the focus, to Text3.
    for (int i = 1; i <= 7; ++i)
        m_window->text(i)->setText(QString::fromLatin1(i == 3 && field == 3 ? "0" : "1000"));
    const QString value = m_window->text(field)->text();
    switch (field) {
    case 1:
    case 4:
        m_window->click(field == 1 ? "Command1" : "Command2");
        break;
    case 2:
    case 7:
        m_window->click(field == 2 ? "Command1" : "Command2");
        m_window->text(field - 1)->setFocus();
        FormFixture::enter();
        break;
    case 3:
        m_window->click("Command1");
        m_window->click("Command3");
        QCOMPARE(m_window->runtime().messages().size(), std::size_t{1});
        QCOMPARE(m_window->runtime().messages().front().prompt,
                 std::string("Не заданы параметры для расчета"));
        break;
    }
    QLineEdit *arrived = m_window->text(field);
    QCOMPARE(FormFixture::focused(), arrived);
    QCOMPARE(arrived->selectedText(), value);
    QTest::keyClicks(arrived, QStringLiteral("5"));
    QCOMPARE(arrived->text(), QStringLiteral("5"));
    QCOMPARE(m_window->runtime().messages().size(), static_cast<std::size_t>(field == 3 ? 1 : 0));
}
void AccessibilityTest::fieldTextIsOneRun_data()
{
    QTest::addColumn<QString>("value");
    QTest::newRow("1000") << QStringLiteral("1000");
    QTest::newRow("one digit") << QStringLiteral("5");
    QTest::newRow("empty") << QString();
}

// A screen reader puts a field's line together from its attribute runs: one run over the whole
// text at every offset, so no character is left out.
void AccessibilityTest::fieldTextIsOneRun()
{
    QFETCH(QString, value);
    m_window->text(1)->setText(value);
    QAccessibleTextInterface *field =
        QAccessible::queryAccessibleInterface(m_window->text(1))->textInterface();
    QVERIFY(field);
    QCOMPARE(field->text(0, field->characterCount()), value);
    for (int offset = 0; offset <= value.size(); ++offset) {
        int start = -1, end = -1;
        QCOMPARE(field->attributes(offset, &start, &end), QString());
        QCOMPARE(start, 0);
        QCOMPARE(end, static_cast<int>(value.size()));
    }
}

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
