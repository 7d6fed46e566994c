// SPDX-License-Identifier: GPL-3.0-or-later
// F1's help as a learner meets it: a window that fits on the screen in the free area beside its
// panels, whatever the screen, its scale and the desktop's colours and font; a page with the two
// tasks under their headings and the keys in a table; "ОК", Escape and Enter close it, and the
// focus is back where it was, with nothing of the form changed.
#include "tests/support/window/formfixture.h"
#include "tests/support/window/imageanalysis.h"
#include "ui/form3.h"
#include "ui/graph/graphbox.h"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextTable>

#include <cmath>
#include <tuple>

using praxel::Theme;
using praxel::test::FormFixture;

namespace {

// The help window F1 opened, once it shows and has the keyboard; nullptr when none came.
QDialog *openHelp()
{
    QTest::keyClick(FormFixture::focused(), Qt::Key_F1);
    auto *help = qobject_cast<QDialog *>(QApplication::activeModalWidget());
    // The window system makes it active first, the application a little later.
    return help && QTest::qWaitFor([help] { return QApplication::activeWindow() == help; }, 5000) ? help
                                                                                                  : nullptr;
}

QTextBrowser *pageOf(QDialog *help)
{
    return help->findChild<QTextBrowser *>();
}

QPushButton *okOf(QDialog *help)
{
    return help->findChild<QPushButton *>();
}

QString sizeText(const QRect &r)
{
    return QStringLiteral("%1x%2 at (%3, %4)").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

// A desktop as the test sets it: its colours and, where it has one, its font.
struct Desktop
{
    bool dark = false;
    qreal pointSize = 0; // 0: Qt's own
};

} // namespace

Q_DECLARE_METATYPE(Desktop)

class HelpWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void fitsTheScreen_data();
    void fitsTheScreen();
    void closesAndGivesTheFocusBack_data();
    void closesAndGivesTheFocusBack();
    void readsAsAPage();
    void inTheProgramsLook_data();
    void inTheProgramsLook();
};

void HelpWindowTest::initTestCase()
{
    // A run meant for a screen of a given size and scale must have it, or it proves nothing: the
    // screen is as many device pixels wide and high, give or take the rounding of its size to
    // whole pixels at that scale.
    const QStringList expected = QString::fromLatin1(qgetenv("PRAXEL_EXPECT_SCREEN")).split(QLatin1Char(' '));
    if (expected.size() != 2)
        return;
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QSizeF device = QSizeF(screen->geometry().size()) * screen->devicePixelRatio();
    const QStringList size = expected[0].split(QLatin1Char('x'));
    const QString seen = QStringLiteral("%1x%2 at %3")
                             .arg(device.width())
                             .arg(device.height())
                             .arg(screen->devicePixelRatio());
    QVERIFY2(std::abs(device.width() - size[0].toDouble()) <= 1
                 && std::abs(device.height() - size[1].toDouble()) <= 1
                 && screen->devicePixelRatio() == expected[1].toDouble(),
             qPrintable(seen));
}

void HelpWindowTest::cleanup()
{
    if (QWidget *modal = QApplication::activeModalWidget())
        modal->close();
}

void HelpWindowTest::fitsTheScreen_data()
{
    QTest::addColumn<bool>("colour");
    QTest::addColumn<Desktop>("desktop");
    QTest::newRow("praxel, light desktop") << true << Desktop{};
    QTest::newRow("praxel, dark desktop, 12 pt") << true << Desktop{true, 12};
    QTest::newRow("praxel_plain, light desktop") << false << Desktop{};
    QTest::newRow("praxel_plain, dark desktop") << false << Desktop{true, 0};
    QTest::newRow("praxel_plain, dark desktop, 12 pt") << false << Desktop{true, 12};
}

// The whole window, its frame included, lies in the screen's free area; the text scrolls inside
// it when it is longer than the window, and "ОК" is always within reach.
void HelpWindowTest::fitsTheScreen()
{
    QFETCH(bool, colour);
    QFETCH(Desktop, desktop);
    const auto colours = praxel::test::desktopColours(desktop.dark ? praxel::test::darkPalette()
                                                                   : QApplication::palette());
    const QFont savedFont = QApplication::font();
    const auto restoreFont = qScopeGuard([savedFont] { QApplication::setFont(savedFont); });
    if (desktop.pointSize > 0) {
        QFont font = savedFont;
        font.setPointSizeF(desktop.pointSize);
        QApplication::setFont(font);
    }
    FormFixture window(colour ? Theme::colour() : Theme::plain());

    QDialog *help = openHelp();
    QVERIFY2(help, "F1 opened no help");
    const QRect free = help->screen()->availableGeometry();
    const QRect frame = help->frameGeometry();
    QVERIFY2(free.contains(frame),
             qPrintable(
                 QStringLiteral("the help is %1 on a free area of %2").arg(sizeText(frame), sizeText(free))));
    QVERIFY2(help->width() <= window.form().width(), "the help is wider than the form");

    QTextBrowser *page = pageOf(help);
    QVERIFY(page);
    QScrollBar *scroll = page->verticalScrollBar();
    const bool longer = page->document()->size().height() > page->viewport()->height();
    QCOMPARE(scroll->isVisible(), longer);
    QCOMPARE(scroll->maximum() > 0, longer);
    // Every line can be reached: the end of the page scrolls into view.
    scroll->setValue(scroll->maximum());
    const QTextBlock last = page->document()->lastBlock();
    const QRect lastLine = page->cursorRect(QTextCursor(last));
    QVERIFY2(page->viewport()->rect().contains(lastLine), "the last line cannot be scrolled into view");

    QPushButton *ok = okOf(help);
    QVERIFY(ok);
    QVERIFY(ok->isVisible());
    QVERIFY2(help->rect().contains(QRect(ok->mapTo(help, QPoint(0, 0)), ok->size())),
             "the help's button is outside it");
}

void HelpWindowTest::closesAndGivesTheFocusBack_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Escape") << "Escape";
    QTest::newRow("Enter in the text") << "Enter";
    QTest::newRow("a click on ОК") << "click";
    QTest::newRow("Tab to ОК, then Space") << "Space";
}

// However it closes, the window goes, and the learner is back in the field they were typing in,
// with every control and the graph as they were.
void HelpWindowTest::closesAndGivesTheFocusBack()
{
    QFETCH(QString, how);
    FormFixture window(Theme::colour());
    window.drawGraph({"1000", "0.1", "10", "1"});
    window.click("Command1");
    FormFixture::type(QStringLiteral("12"));
    QWidget *const before = FormFixture::focused();
    QCOMPARE(before, window.text(1));

    // What the user sees of every control: enabled, visible and its text.
    const auto seen = [&window] {
        QList<std::tuple<QString, bool, bool, QString>> states;
        const QList<QWidget *> controls = window.form().findChildren<QWidget *>(
            QRegularExpression("^(Command|Text|Label|Frame|Picture)"));
        for (const QWidget *control : controls) {
            const auto *label = qobject_cast<const QLabel *>(control);
            const auto *field = qobject_cast<const QLineEdit *>(control);
            states.append({control->objectName(), control->isEnabled(), control->isVisible(),
                           label       ? label->text()
                               : field ? field->text()
                                       : QString()});
        }
        return states;
    };
    const auto states = seen();
    const QImage drawn = window.picture()->image();

    QPointer<QDialog> help = openHelp();
    QVERIFY2(help, "F1 opened no help");
    QCOMPARE(FormFixture::focused(), pageOf(help)); // the keys scroll the text
    if (how == "Escape") {
        QTest::keyClick(FormFixture::focused(), Qt::Key_Escape);
    } else if (how == "Enter") {
        QTest::keyClick(FormFixture::focused(), Qt::Key_Down);
        QTest::keyClick(FormFixture::focused(), Qt::Key_Return);
    } else if (how == "click") {
        QTest::mouseClick(okOf(help), Qt::LeftButton);
    } else {
        QTest::keyClick(FormFixture::focused(), Qt::Key_Tab);
        QCOMPARE(FormFixture::focused(), okOf(help));
        QTest::keyClick(FormFixture::focused(), Qt::Key_Space);
    }
    QTRY_VERIFY2_WITH_TIMEOUT(!help, "the help stayed open", 5000);
    QVERIFY(!QApplication::activeModalWidget());
    QTRY_COMPARE_WITH_TIMEOUT(FormFixture::focused(), before, 5000);
    QCOMPARE(seen(), states);
    QCOMPARE(window.picture()->image(), drawn);
    QVERIFY(window.runtime().messages().empty());
}

// The two tasks under headings of their own, the keys as a table, the title, the Cyrillic "ОК",
// and the program's version.
void HelpWindowTest::readsAsAPage()
{
    FormFixture window(Theme::plain());
    QDialog *help = openHelp();
    QVERIFY2(help, "F1 opened no help");
    QCOMPARE(help->windowTitle(), QStringLiteral("Справка"));
    QCOMPARE(okOf(help)->text(), QStringLiteral("\u041e\u041a"));
    QCOMPARE(QAccessible::queryAccessibleInterface(okOf(help))->text(QAccessible::Name),
             QStringLiteral("\u041e\u041a"));

    const QTextDocument *page = pageOf(help)->document();
    QStringList headings;
    for (QTextBlock block = page->begin(); block != page->end(); block = block.next()) {
        if (block.blockFormat().headingLevel() > 0)
            headings.append(block.text());
    }
    for (const QString &task : {QStringLiteral("Расчет показателя"), QStringLiteral("Построение графика")})
        QVERIFY2(headings.contains(task), qPrintable(headings.join(" | ")));
    QVERIFY2(headings.contains(QStringLiteral("Клавиши")), qPrintable(headings.join(" | ")));

    // The keys: one row each, the key in the first cell and what it does in the second.
    const QTextCursor found = page->find(QStringLiteral("Shift+Tab"));
    QVERIFY(!found.isNull());
    QTextTable *keys = found.currentTable();
    QVERIFY2(keys, "the keys are not in a table");
    QCOMPARE(keys->columns(), 2);
    QStringList named;
    for (int row = 0; row < keys->rows(); ++row) {
        const QTextTableCell key = keys->cellAt(row, 0);
        named.append(QTextCursor(key.firstCursorPosition()).block().text());
    }
    for (const char *key : {"Tab", "Enter", "Пробел", "Ctrl+C", "Ctrl+Shift+C", "←", "Home", "H", "F1"}) {
        QVERIFY2(std::any_of(named.cbegin(), named.cend(),
                             [key](const QString &cell) { return cell.contains(QString::fromUtf8(key)); }),
                 key);
    }
    const QString text = page->toPlainText();
    QVERIFY(text.contains(QStringLiteral("GNU GPL")));
    QVERIFY(text.contains(QStringLiteral("praxel " PRAXEL_VERSION)));
}

void HelpWindowTest::inTheProgramsLook_data()
{
    QTest::addColumn<bool>("colour");
    QTest::newRow("praxel: its own light look") << true;
    QTest::newRow("praxel_plain: the desktop's dark look") << false;
}

// Under a dark desktop the page is light in praxel, in the form's font, as its message boxes are,
// and dark in praxel_plain; readable in both.
void HelpWindowTest::inTheProgramsLook()
{
    QFETCH(bool, colour);
    const auto restore = praxel::test::desktopColours(praxel::test::darkPalette());
    FormFixture window(colour ? Theme::colour() : Theme::plain());
    QDialog *help = openHelp();
    QVERIFY2(help, "F1 opened no help");
    QWidget *page = pageOf(help)->viewport();
    const praxel::test::Ink ink = praxel::test::inkIn(praxel::test::rendered(*page), page->rect());
    QVERIFY2(ink.ratio >= 4.5, qPrintable(QString::number(ink.ratio)));
    QCOMPARE(praxel::test::luminance(ink.background) > 0.5, colour);
    if (colour)
        QCOMPARE(help->font(), window.form().font());
    else
        QCOMPARE(help->font(), QApplication::font());
}

QTEST_MAIN(HelpWindowTest)
#include "helpwindow_test.moc"
