// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the drawn graph back: the pointer's tooltip, the keyboard's cursor and what a screen
// reader is told of it, and the picture on the clipboard.
#include "tests/support/window/formfixture.h"
#include "tests/support/window/imageanalysis.h"
#include "ui/form3.h"
#include "ui/graph/graphbox.h"

#include "model/numbertext.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QTest>
#include <QToolTip>

#include <bit>
#include <optional>

using praxel::Form3;
using praxel::GraphBox;
using praxel::Theme;
using praxel::test::FormFixture;

namespace {

// Graphs on which the cursor meets the curve in different shapes.
QStringList steep()
{
    return {"1000", "0.5", "10", "0.5"};
}
QStringList rising()
{
    return {"1000", "0.1", "10", "0.5"};
}
QStringList flat()
{
    return {"1000", "0.001", "10", "1"};
}
QStringList dense()
{
    return {"1000", "0.1", "100", "0.001"};
}
// Sums from 10^7 up read in E-notation, the widest readouts: from t = 18.5 on, and over the
// right half of the longest term.
QStringList wide()
{
    return {"1000", "0.5", "30", "0.5"};
}
QStringList wideAndDense()
{
    return {"1000", "0.5", "30", "0.01"};
}
QStringList longest()
{
    return {"1000", "0.001", "32767", "1"};
}

// The readout of a round as the learner reads it, its t and its sum in the program's number form.
QString readoutOf(const praxel::DrawnRound &round)
{
    return QString::fromStdString("t = " + praxel::numberText(round.t)
                                  + "; s = " + praxel::numberText(round.s));
}

} // namespace

class ReadoutTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pointerShowsTheNearestRound_data();
    void pointerShowsTheNearestRound();
    void pointerNamesTheDeviceColumnUnderIt_data();
    void pointerNamesTheDeviceColumnUnderIt();
    void pointerRestingShowsItsColumn();
    void pointerShowsNothingWithoutAGraph();
    void pointerAndKeysShareOneCursor();
    void pointerShowsTheCursorWhileOverThePicture();
    void keysTraceTheCurve_data();
    void keysTraceTheCurve();
    void keysDoNothingWithoutAGraph();
    void tabLeavesThePicture();
    void screenReaderReadsTheCursor();
    void cursorStaysOffThePicture();
    void cursorLineStandsOut_data();
    void cursorLineStandsOut();
    void readoutBoxHidesNoDrawing_data();
    void readoutBoxHidesNoDrawing();
    void readoutBoxMakesWayForTheNextGraph();
    void copyTakesThePicture();
    void copyTableTakesEveryColumn_data();
    void copyTableTakesEveryColumn();

private:
    GraphBox *picture() { return m_window->picture(); }
    QWidget *control(const char *name) { return m_window->control(name); }
    static QWidget *focused() { return FormFixture::focused(); }
    void drawGraph(const QStringList &values) { m_window->drawGraph(values); }

    // The cursor's readout once the pointer has rested at x across the picture, halfway down, as
    // the application tells it; "" for none. No tooltip shows beside it.
    QString readoutAt(int x)
    {
        QToolTip::hideText();
        m_window->restOnPicture(QPoint(x, picture()->height() / 2));
        return QToolTip::isVisible() ? QStringLiteral("a tooltip: ") + QToolTip::text()
                                     : picture()->cursorReadout();
    }
    // The pointer moved to point on the picture, through the window as the pointer's moves come:
    // its place in the window as exact as the pointer gives it, its place on the screen in whole
    // pixels of the widget, as X11 gives it. It comes from the picture's top-left corner, since
    // the application drops a move that ends in the same whole pixel as the move before.
    void movePointer(QPointF point)
    {
        static int timestamp = 0;
        QWindow *window = m_window->form().windowHandle();
        for (const QPointF at : {QPointF(0, 0), point}) {
            const QPointF local = picture()->mapTo(&m_window->form(), at);
            const QPointF global = window->mapToGlobal(local).toPoint();
            qt_handleMouseEvent(window, local, global, Qt::NoButton, Qt::NoButton, QEvent::MouseMove,
                                Qt::NoModifier, timestamp += 1000);
        }
    }
    // The cursor's readout once the pointer has rested at point after it moved there, asked for
    // in whole pixels of the widget, as the application asks for it.
    QString readoutAt(QPointF point)
    {
        QToolTip::hideText();
        movePointer(point);
        QHelpEvent help(QEvent::ToolTip, point.toPoint(), picture()->mapToGlobal(point.toPoint()));
        QApplication::sendEvent(picture(), &help);
        return QToolTip::isVisible() ? QStringLiteral("a tooltip: ") + QToolTip::text()
                                     : picture()->cursorReadout();
    }
    // The picture grabbed as it is seen with the cursor after the keys, and then → until the
    // cursor's t reaches until, and grabbed again without the cursor, once the focus has left:
    // the cursor's marks between the two.
    praxel::test::CursorMarks cursorAfter(const QList<Qt::Key> &keys, double until = 0.0)
    {
        QTest::keyClick(focused(), Qt::Key_Tab);
        if (focused() != picture())
            return {};
        for (const Qt::Key key : keys)
            QTest::keyClick(picture(), key);
        for (std::optional<praxel::DrawnRound> at = picture()->cursor(); at && at->t < until;) {
            QTest::keyClick(picture(), Qt::Key_Right);
            if (picture()->cursor() == at)
                break;
            at = picture()->cursor();
        }
        const QImage with = picture()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        control("Command5")->setFocus();
        const QImage without = picture()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        return praxel::test::cursorMarks(with, without);
    }
    QString accessibleValue()
    {
        return QAccessible::queryAccessibleInterface(picture())->text(QAccessible::Value);
    }

    std::optional<FormFixture> m_window;
};

void ReadoutTest::initTestCase()
{
    // A run meant for a screen of another pixel density must really have one, or it proves nothing.
    const QByteArray expected = qgetenv("PRAXEL_EXPECT_PIXEL_RATIO");
    GraphBox box;
    if (!expected.isEmpty())
        QCOMPARE(box.devicePixelRatioF(), expected.toDouble());
}

void ReadoutTest::init()
{
    m_window.emplace(Theme::colour());
}

void ReadoutTest::cleanup()
{
    QToolTip::hideText();
    m_window.reset();
}

void ReadoutTest::pointerShowsTheNearestRound_data()
{
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<double>("across"); // where the pointer rests, as a part of the picture's width
    QTest::addColumn<QString>("readout");
    const QStringList yearly{"1000", "0.1", "10", "1"};
    QTest::newRow("middle") << yearly << 0.5 << "t = 5; s = 1648.721";
    QTest::newRow("left edge") << yearly << 0.0 << "t = 0; s = 1000";
    QTest::newRow("right edge") << yearly << 1.0 << "t = 10; s = 2718.282";
    QTest::newRow("nearer the earlier round") << yearly << 0.14 << "t = 1; s = 1105.171";
    // Ten rounds end at t = 0.9000001: the last tenth of the picture has no round of its own.
    const QStringList tenths{"1000", "0.1", "1", "0.1"};
    QTest::newRow("last round of a short curve") << tenths << 0.89 << "t = 0.9000001; s = 1094.174";
    QTest::newRow("past a curve that ends short") << tenths << 0.95 << "";
    QTest::newRow("one round only") << QStringList{"1000", "0.1", "5", "10"} << 0.5 << "";
}

void ReadoutTest::pointerShowsTheNearestRound()
{
    QFETCH(QStringList, inputs);
    QFETCH(double, across);
    QFETCH(QString, readout);
    drawGraph(inputs);
    QCOMPARE(readoutAt(qRound(across * (picture()->width() - 1))), readout);
}

// Between two whole pixels of the widget, at a pixel ratio other than 1 or from a pointer finer
// than a pixel, the device column under the pointer is the one whose round the cursor goes to.
void ReadoutTest::pointerNamesTheDeviceColumnUnderIt_data()
{
    QTest::addColumn<double>("across"); // where the column lies, as a part of the picture's width
    QTest::addColumn<double>("within"); // where the pointer lies in the column, from its left edge
    for (const double across : {0.1, 0.3, 0.5, 0.7, 0.9}) {
        for (const double within : {0.0, 0.5, 0.9})
            QTest::addRow("%g across, %g into the column", across, within) << across << within;
    }
}

void ReadoutTest::pointerNamesTheDeviceColumnUnderIt()
{
    QFETCH(double, across);
    QFETCH(double, within);
    // Ten thousand rounds: every device column shows a round of its own.
    drawGraph({"1000", "0.1", "10", "0.001"});
    const qreal ratio = picture()->devicePixelRatioF();
    const int column = qRound(across * (picture()->image().width() - 1));
    const QPointF pointer((column + within) / ratio, picture()->height() / 2.0);
    const std::optional<praxel::DrawnRound> round = picture()->readout()->atColumn(column);
    QVERIFY(round);
    QCOMPARE(readoutAt(pointer), readoutOf(*round));
}

// The same through the application's own timing, once the pointer has rested: a third of the
// way into a device column, where whole pixels of the widget would name a neighbour at a pixel
// ratio of 1.5 or 2.
void ReadoutTest::pointerRestingShowsItsColumn()
{
    drawGraph({"1000", "0.1", "10", "0.001"});
    const qreal ratio = picture()->devicePixelRatioF();
    const int column = 101;
    movePointer(QPointF((column + 0.34) / ratio, picture()->height() / 2.0));
    const std::optional<praxel::DrawnRound> round = picture()->readout()->atColumn(column);
    QVERIFY(round);
    QTRY_COMPARE_WITH_TIMEOUT(picture()->cursorReadout(), readoutOf(*round), 5000);
    QVERIFY(!QToolTip::isVisible());
}

void ReadoutTest::pointerShowsNothingWithoutAGraph()
{
    QCOMPARE(readoutAt(picture()->width() / 2), QString()); // before any graph

    drawGraph({"1000", "0.1", "10", "1"});
    QVERIFY(!readoutAt(picture()->width() / 2).isEmpty());

    // A calculation wipes the picture, and the readout with it.
    m_window->click("Command1");
    m_window->fill({"1000", "0.1", "10"});
    m_window->enter();
    QCOMPARE(m_window->text(8)->text(), QStringLiteral("2718.282"));
    QCOMPARE(readoutAt(picture()->width() / 2), QString());
}

// The pointer and the keys share one cursor: with the keys at t = 9, the pointer resting over
// the middle takes the cursor to t = 5, and the keys go on from there. The picture shows one
// readout box and no tooltip.
void ReadoutTest::pointerAndKeysShareOneCursor()
{
    drawGraph({"1000", "0.1", "10", "1"});
    QTest::keyClick(focused(), Qt::Key_Tab);
    QCOMPARE(focused(), picture());
    QTest::keyClick(picture(), Qt::Key_End);
    QTest::keyClick(picture(), Qt::Key_Left);
    QCOMPARE(picture()->cursorReadout(), QStringLiteral("t = 9; s = 2459.603"));

    QCOMPARE(readoutAt(QPointF((picture()->width() - 1) / 2.0, picture()->height() / 2.0)),
             QStringLiteral("t = 5; s = 1648.721"));
    QCOMPARE(accessibleValue(), QStringLiteral("время 5, сумма 1648.721")); // as a screen reader says it
    QTest::keyClick(picture(), Qt::Key_Right);
    QCOMPARE(picture()->cursorReadout(), QStringLiteral("t = 6; s = 1822.119"));

    // One box in the tooltip's colour, over the picture's own pixels: no area of that colour
    // larger than the inside of a letter, but the box.
    const QImage seen = picture()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QColor base = QToolTip::palette().color(QPalette::Inactive, QPalette::ToolTipBase);
    const int letter = qRound(QFontMetricsF(QToolTip::font()).height() * picture()->devicePixelRatioF());
    QCOMPARE(praxel::test::regionsOf(seen, base, letter * letter), 1);
}

// While the focus is elsewhere, the cursor the pointer put on the picture shows as long as the
// pointer stays over it, and waits, unseen, once it has left.
void ReadoutTest::pointerShowsTheCursorWhileOverThePicture()
{
    drawGraph({"1000", "0.1", "10", "1"});
    control("Command5")->setFocus();
    const QImage blank = picture()->grab().toImage();
    QCOMPARE(readoutAt(QPointF((picture()->width() - 1) / 2.0, picture()->height() / 2.0)),
             QStringLiteral("t = 5; s = 1648.721"));
    QVERIFY(picture()->grab().toImage() != blank);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(picture(), &leave);
    QCOMPARE(picture()->grab().toImage(), blank);
    QCOMPARE(picture()->cursorReadout(), QStringLiteral("t = 5; s = 1648.721"));
}

void ReadoutTest::keysTraceTheCurve_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("readout");
    QTest::newRow("End") << QList<int>{Qt::Key_End} << "t = 10; s = 2718.282";
    QTest::newRow("Home") << QList<int>{Qt::Key_End, Qt::Key_Home} << "t = 0; s = 1000";
    QTest::newRow("Right first") << QList<int>{Qt::Key_Right} << "t = 0; s = 1000";
    QTest::newRow("Right, Right") << QList<int>{Qt::Key_Right, Qt::Key_Right} << "t = 1; s = 1105.171";
    QTest::newRow("End, Left") << QList<int>{Qt::Key_End, Qt::Key_Left} << "t = 9; s = 2459.603";
    QTest::newRow("Left at the start") << QList<int>{Qt::Key_Home, Qt::Key_Left} << "t = 0; s = 1000";
    QTest::newRow("Right at the end") << QList<int>{Qt::Key_End, Qt::Key_Right} << "t = 10; s = 2718.282";
    QTest::newRow("five to the right") << QList<int>(6, Qt::Key_Right) << "t = 5; s = 1648.721";
    // The keypad's keys with Num Lock off.
    auto keypad = [](Qt::Key key) { return (Qt::KeypadModifier | key).toCombined(); };
    QTest::newRow("keypad End") << QList<int>{keypad(Qt::Key_End)} << "t = 10; s = 2718.282";
    QTest::newRow("keypad Home") << QList<int>{keypad(Qt::Key_End), keypad(Qt::Key_Home)}
                                 << "t = 0; s = 1000";
    QTest::newRow("keypad Right, Right")
        << QList<int>{keypad(Qt::Key_Right), keypad(Qt::Key_Right)} << "t = 1; s = 1105.171";
    QTest::newRow("keypad End, Left")
        << QList<int>{keypad(Qt::Key_End), keypad(Qt::Key_Left)} << "t = 9; s = 2459.603";
}

void ReadoutTest::keysTraceTheCurve()
{
    QFETCH(QList<int>, keys);
    QFETCH(QString, readout);
    drawGraph({"1000", "0.1", "10", "1"});
    QTest::keyClick(focused(), Qt::Key_Tab); // from "Построение графика" to the picture
    QCOMPARE(focused(), picture());
    for (const int key : keys) {
        const QKeyCombination combination = QKeyCombination::fromCombined(key);
        QTest::keyClick(picture(), combination.key(), combination.keyboardModifiers());
    }
    QCOMPARE(picture()->cursorReadout(), readout);
    // A screen reader reads the same round in the words it speaks it in.
    QCOMPARE(accessibleValue(),
             QString(readout)
                 .replace(QStringLiteral("t = "), QStringLiteral("время "))
                 .replace(QStringLiteral("; s = "), QStringLiteral(", сумма ")));
}

void ReadoutTest::keysDoNothingWithoutAGraph()
{
    picture()->setFocus();
    const QImage before = picture()->grab().toImage();
    for (const Qt::Key key : {Qt::Key_End, Qt::Key_Right, Qt::Key_Home})
        QTest::keyClick(picture(), key);
    QCOMPARE(picture()->cursor(), std::nullopt);
    QCOMPARE(accessibleValue(), QString());
    QCOMPARE(picture()->grab().toImage(), before);
}

void ReadoutTest::tabLeavesThePicture()
{
    drawGraph({"1000", "0.1", "10", "1"});
    QTest::keyClick(focused(), Qt::Key_Tab);
    QTest::keyClick(picture(), Qt::Key_End);
    QTest::keyClick(picture(), Qt::Key_Tab);
    QCOMPARE(focused(), control("Command5"));
    QTest::keyClick(focused(), Qt::Key_Backtab);
    QCOMPARE(focused(), picture());
    QCOMPARE(picture()->cursorReadout(), QStringLiteral("t = 10; s = 2718.282")); // the cursor waits
}

// Each move is told to the bridge: the end-to-end test hears it over AT-SPI. Here, what a screen
// reader then reads: the sum as the value, the readout as the text, in the words it is spoken in.
void ReadoutTest::screenReaderReadsTheCursor()
{
    drawGraph({"1000", "0.1", "10", "1"});
    picture()->setFocus();
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(picture());
    QAccessibleValueInterface *value = accessible->valueInterface();
    QAccessibleTextInterface *text = accessible->textInterface();
    QVERIFY(value);
    QVERIFY(text);
    QCOMPARE(text->characterCount(), 0);
    QVERIFY(!value->currentValue().isValid());

    QTest::keyClick(picture(), Qt::Key_End);
    QTest::keyClick(picture(), Qt::Key_Left);
    QTest::keyClick(picture(), Qt::Key_Left);
    QCOMPARE(std::bit_cast<quint64>(value->currentValue().toDouble()),
             std::bit_cast<quint64>(static_cast<double>(2225.541f)));
    QCOMPARE(std::bit_cast<quint64>(value->minimumValue().toDouble()), std::bit_cast<quint64>(1000.0));
    QCOMPARE(std::bit_cast<quint64>(value->maximumValue().toDouble()),
             std::bit_cast<quint64>(static_cast<double>(2718.282f)));
    QCOMPARE(text->text(0, text->characterCount()), QStringLiteral("время 8, сумма 2225.541"));
    QCOMPARE(accessible->text(QAccessible::Value), QStringLiteral("время 8, сумма 2225.541"));
}

void ReadoutTest::cursorStaysOffThePicture()
{
    drawGraph({"1000", "0.1", "10", "1"});
    const QImage drawn = picture()->image();
    const QImage unfocused = picture()->grab().toImage();

    picture()->setFocus();
    QTest::keyClick(picture(), Qt::Key_End);
    QTest::keyClick(picture(), Qt::Key_Left);
    QVERIFY(picture()->grab().toImage() != unfocused); // the mark and the readout are seen
    QCOMPARE(picture()->image(), drawn);               // but drawn over the picture, not into it

    control("Command5")->setFocus();
    QCOMPARE(picture()->grab().toImage(), unfocused);
}

// The line stands out from the picture's background at 3:1, as a graphical mark must, in either
// program and on a light or a dark desktop.
void ReadoutTest::cursorLineStandsOut_data()
{
    QTest::addColumn<bool>("colourTheme");
    QTest::addColumn<bool>("darkDesktop");
    QTest::newRow("colour theme") << true << false;
    QTest::newRow("colour theme on a dark desktop") << true << true;
    QTest::newRow("plain theme on a light desktop") << false << false;
    QTest::newRow("plain theme on a dark desktop") << false << true;
}

void ReadoutTest::cursorLineStandsOut()
{
    QFETCH(bool, colourTheme);
    QFETCH(bool, darkDesktop);
    const QPalette desktop = darkDesktop ? praxel::test::darkPalette() : QApplication::palette();
    const auto restore = praxel::test::desktopColours(desktop);
    m_window.reset();
    m_window.emplace(colourTheme ? Theme::colour() : Theme::plain());
    drawGraph(rising());
    const praxel::test::CursorMarks marks = cursorAfter(
        {Qt::Key_Home, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right});
    QVERIFY2(marks.lineColumn >= 0, "no line down the picture");
    QVERIFY2(marks.lineContrast >= 3.0,
             qPrintable(QStringLiteral("%1 on %2: %3:1")
                            .arg(marks.line.name(), marks.background.name())
                            .arg(marks.lineContrast, 0, 'f', 2)));
}

// Wherever the cursor is on the curve, at its start, in its middle or at its end, the readout box
// lies on the picture's background and inside the picture.
void ReadoutTest::readoutBoxHidesNoDrawing_data()
{
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QList<Qt::Key>>("keys");
    QTest::addColumn<double>("until"); // then → until the cursor's t reaches it
    const QList<Qt::Key> home{Qt::Key_Home};
    const QList<Qt::Key> end{Qt::Key_End};
    QTest::newRow("rising, four rounds in") << rising() << (home + QList<Qt::Key>(4, Qt::Key_Right)) << 0.0;
    const std::pair<const char *, QStringList> graphs[] = {
        {"steep", steep()},    {"rising", rising()}, {"flat", flat()},
        {"dense", dense()},    {"wide", wide()},     {"wide and dense", wideAndDense()},
        {"longest", longest()}};
    for (const auto &[name, inputs] : graphs) {
        QTest::addRow("%s, first round", name) << inputs << home << 0.0;
        QTest::addRow("%s, middle round", name) << inputs << home << inputs[2].toDouble() / 2;
        QTest::addRow("%s, last round", name) << inputs << end << 0.0;
    }
    // Near the middle of these, the readout in E-notation is too wide for the room on either side
    // of the line: the box goes above or below the point.
    QTest::newRow("most rounds, middle round")
        << QStringList{"1000", "0.001", "32767", "0.0009765626"} << home << 16383.5;
    QTest::newRow("E-notation from the middle on") << QStringList{"1000", "0.6", "30", "0.1"} << home << 15.5;
    QTest::newRow("E-notation just past the middle")
        << QStringList{"100000", "0.1", "100", "0.1"} << home << 48.0;
}

void ReadoutTest::readoutBoxHidesNoDrawing()
{
    QFETCH(QStringList, inputs);
    QFETCH(QList<Qt::Key>, keys);
    QFETCH(double, until);
    drawGraph(inputs);
    const praxel::test::CursorMarks marks = cursorAfter(keys, until);
    QVERIFY2(!marks.box.isEmpty(), "no readout box");
    QVERIFY2(marks.underBox.isEmpty(),
             qPrintable(QStringLiteral("under the box at (%1, %2) %3 x %4: %5")
                            .arg(marks.box.x())
                            .arg(marks.box.y())
                            .arg(marks.box.width())
                            .arg(marks.box.height())
                            .arg(marks.underBox)));
}

// A box placed on one graph is placed again on the next: the flat curve left the top of the
// picture free where the rising one runs.
void ReadoutTest::readoutBoxMakesWayForTheNextGraph()
{
    drawGraph(flat());
    QVERIFY(!cursorAfter({Qt::Key_End}).box.isEmpty());
    drawGraph(rising());
    const praxel::test::CursorMarks marks = cursorAfter({Qt::Key_End});
    QVERIFY2(!marks.box.isEmpty(), "no readout box");
    QVERIFY2(marks.underBox.isEmpty(), qPrintable(marks.underBox));
}

void ReadoutTest::copyTakesThePicture()
{
    drawGraph({"1000", "0.1", "10", "1"});
    QClipboard *clipboard = QGuiApplication::clipboard();

    picture()->setFocus();
    clipboard->clear();
    QTest::keyClick(picture(), Qt::Key_C, Qt::ControlModifier); // no cursor yet: the maximum
    QCOMPARE(clipboard->text(), QStringLiteral("2718.282"));
    const QImage copied = clipboard->image();
    QCOMPARE(copied.size(), picture()->image().size());
    QCOMPARE(copied.convertToFormat(QImage::Format_RGB32),
             picture()->image().convertToFormat(QImage::Format_RGB32));

    QTest::keyClick(picture(), Qt::Key_Home);
    QTest::keyClick(picture(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboard->text(), QStringLiteral("t = 0; s = 1000"));

    // Elsewhere Ctrl+C takes what it took before: with no result yet, nothing.
    control("Command5")->setFocus();
    clipboard->clear();
    QTest::keyClick(focused(), Qt::Key_C, Qt::ControlModifier);
    QVERIFY(clipboard->text().isEmpty());
    const QMimeData *data = clipboard->mimeData();
    QVERIFY(!data || !data->hasImage());
}

// Ctrl+Shift+C on the picture takes the graph's values for a spreadsheet: a header and the round
// of every column the cursor can show, as the readout writes them, both as HTML and as text.
void ReadoutTest::copyTableTakesEveryColumn_data()
{
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QString>("start"); // how the table starts and ends
    QTest::addColumn<QString>("end");
    QTest::addColumn<bool>("everyColumn"); // one round in every device column of the picture
    QTest::newRow("yearly") << QStringList{"1000", "0.1", "10", "1"} << "t\ts\n0\t1000\n1\t1105.171\n"
                            << "9\t2459.603\n10\t2718.282\n"
                            << false;
    QTest::newRow("in E-notation") << wide() << "t\ts\n0\t1000\n0.5\t1284.025\n"
                                   << "30\t3.269017E+09\n"
                                   << false;
    QTest::newRow("a round in every column") << QStringList{"1000", "0.1", "10", "0.001"} << "t\ts\n0\t1000\n"
                                             << "" << true;
}

void ReadoutTest::copyTableTakesEveryColumn()
{
    QFETCH(QStringList, inputs);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(bool, everyColumn);
    drawGraph(inputs);
    QClipboard *clipboard = QGuiApplication::clipboard();
    QTest::keyClick(focused(), Qt::Key_Tab);
    QCOMPARE(focused(), picture());
    QTest::keyClick(picture(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    const QMimeData *data = clipboard->mimeData();
    QVERIFY(data && data->hasHtml() && data->hasText());
    QVERIFY(!data->hasImage());
    const QString text = data->text();
    const QString html = data->html();

    // What the cursor shows, column by column, is the table's rows.
    QStringList rows{QStringLiteral("t\ts")};
    QStringList cells{QStringLiteral("t"), QStringLiteral("s")};
    static const QRegularExpression readout(QStringLiteral("^t = (\\S+); s = (\\S+)$"));
    const QStringList readouts = m_window->cursorReadouts();
    for (const QString &shown : readouts) {
        const QRegularExpressionMatch values = readout.match(shown);
        QVERIFY2(values.hasMatch(), qPrintable(shown));
        rows.append(values.captured(1) + '\t' + values.captured(2));
        cells << values.captured(1) << values.captured(2);
    }
    QCOMPARE(text, rows.join('\n') + '\n');
    QVERIFY2(text.startsWith(start), qPrintable(text.left(start.size())));
    QVERIFY2(text.endsWith(end), qPrintable(text.right(end.size())));
    if (everyColumn)
        QCOMPARE(readouts.size(), picture()->image().width());
    QStringList htmlCells;
    static const QRegularExpression cell(QStringLiteral("<t[hd][^>]*>([^<]*)</t[hd]>"));
    for (const QRegularExpressionMatch &match : cell.globalMatch(html))
        htmlCells.append(match.captured(1));
    QCOMPARE(htmlCells, cells);
    QCOMPARE(html.count(QStringLiteral("<tr>")), rows.size());

    // Elsewhere it takes nothing.
    clipboard->clear();
    control("Command5")->setFocus();
    QTest::keyClick(focused(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(clipboard->text().isEmpty());
}

QTEST_MAIN(ReadoutTest)
#include "readout_test.moc"
