// SPDX-License-Identifier: GPL-3.0-or-later
// What a learner meets around the form's work: the hint at a field the filter empties, the
// message boxes and tooltips in the program's look under a dark desktop, and the icon.
#include "tests/support/window/formfixture.h"
#include "tests/support/window/imageanalysis.h"
#include "ui/form3.h"
#include "ui/graph/graphbox.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <string>

using praxel::Form3;
using praxel::Theme;
using namespace praxel::test;

namespace {

constexpr QStringView kHint = u"Число стерто: дробь пишется с точкой, например 0.1";

} // namespace

class LearnerTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void hintAfterAFilteredKey_data();
    void hintAfterAFilteredKey();
    void boxesInTheProgramsLook_data();
    void boxesInTheProgramsLook();
    void tooltipAndReadoutLookAlike_data();
    void tooltipAndReadoutLookAlike();
};

void LearnerTest::cleanup()
{
    QToolTip::hideText();
}

void LearnerTest::hintAfterAFilteredKey_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("left"); // what the field holds afterwards, as without the hint
    QTest::addColumn<bool>("hint");

    // clang-format off
    QTest::newRow("a decimal comma") << "Text2" << "0,1" << "1" << true;
    QTest::newRow("a letter, in the graph frame") << "Text7" << "0.5x" << "" << true;
    QTest::newRow("a decimal point") << "Text2" << "0.1" << "0.1" << false;
    QTest::newRow("digits") << "Text1" << "1000" << "1000" << false;
    // clang-format on
}

void LearnerTest::hintAfterAFilteredKey()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, left);
    QFETCH(bool, hint);

    FormFixture window(Theme::colour());
    window.click(field == QLatin1String("Text7") ? "Command2" : "Command1");
    auto *text = window.control<QLineEdit>(field);
    text->setFocus();
    QToolTip::hideText();
    FormFixture::type(typed);

    QCOMPARE(text->text(), left);
    QCOMPARE(QToolTip::isVisible(), hint);
    if (hint) {
        QCOMPARE(QToolTip::text(), kHint.toString());
        QCOMPARE(QToolTip::text(), QStringLiteral("Число стерто: дробь пишется с точкой, например 0.1"));
    }
    // Nothing modal, and the learner types on where they were.
    QCOMPARE(FormFixture::focused(), text);
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(window.runtime().messages().empty());
}

void LearnerTest::boxesInTheProgramsLook_data()
{
    QTest::addColumn<bool>("colour");
    QTest::newRow("praxel: its own light look") << true;
    QTest::newRow("praxel_plain: the desktop's dark look") << false;
}

// The warnings under a dark desktop, from their pixels and their geometry.
void LearnerTest::boxesInTheProgramsLook()
{
    QFETCH(bool, colour);
    const auto restore = desktopColours(darkPalette());
    FormFixture window(colour ? Theme::colour() : Theme::plain(), FormFixture::Shown, FormFixture::Real);
    Form3 &form = window.form();

    struct Seen
    {
        QString title;
        QRect geometry;
        Ink ink;
        QFont font;
    };
    QList<Seen> seen;
    // Each box as it comes up is looked at and closed.
    QTimer closer;
    closer.setInterval(10);
    connect(&closer, &QTimer::timeout, &closer, [&seen] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        QVERIFY(label);
        seen.append(
            {box->windowTitle(), box->frameGeometry(), inkIn(rendered(*label), label->rect()), box->font()});
        box->button(QMessageBox::Ok)->click();
    });
    closer.start();

    window.click("Command1");
    window.click("Command3"); // three empty fields: three warnings
    QCOMPARE(seen.size(), 3);

    const QString warning = QStringLiteral("Ошибка при задании параметров");
    for (const Seen &box : seen) {
        const QByteArray what = box.title.toUtf8();
        QVERIFY2(box.ink.ratio >= 4.5, what);
        QCOMPARE(luminance(box.ink.background) > 0.5, colour);
        // The whole title fits, set bold as title bars have it, in the window's font and in the
        // desktop's, beside an icon and three buttons: squares as high as a title bar, a line of
        // the font and 8 pixels (openbox cut the title of a box sized by its prompt alone).
        for (QFont font : {form.font(), QApplication::font()}) {
            font.setBold(true);
            const QFontMetrics metrics(font);
            const int title = metrics.horizontalAdvance(box.title);
            QVERIFY2(box.geometry.width() >= title + 4 * (metrics.height() + 8),
                     qPrintable(QStringLiteral("%1: %2 px wide for a title of %3 px in %4")
                                    .arg(box.title)
                                    .arg(box.geometry.width())
                                    .arg(title)
                                    .arg(font.family())));
        }
        if (colour)
            QCOMPARE(box.font, form.font());
    }
    QCOMPARE(seen.front().title, warning);
}

void LearnerTest::tooltipAndReadoutLookAlike_data()
{
    boxesInTheProgramsLook_data();
}

// The picture's tooltip and the cursor's readout look the same under a dark desktop, light in
// praxel and the desktop's in praxel_plain.
void LearnerTest::tooltipAndReadoutLookAlike()
{
    QFETCH(bool, colour);
    const auto restore = desktopColours(darkPalette());
    FormFixture window(colour ? Theme::colour() : Theme::plain());
    window.drawGraph({"1000", "0.1", "10", "0.5"});
    praxel::GraphBox *picture = window.picture();
    QVERIFY(picture->readout());

    const QImage blank = rendered(*picture);
    picture->setFocus();
    QTest::keyClick(picture, Qt::Key_Home);
    const QImage withReadout = rendered(*picture);
    // The readout is where the picture changed and is not the curve's colours: its box.
    QRect box;
    for (int y = 0; y < blank.height(); ++y) {
        for (int x = 0; x < blank.width(); ++x) {
            if (blank.pixel(x, y) != withReadout.pixel(x, y))
                box |= QRect(x, y, 1, 1);
        }
    }
    QVERIFY(!box.isEmpty());
    const QColor readoutBase = QToolTip::palette().color(QPalette::Inactive, QPalette::ToolTipBase);
    QRect inside;
    for (int y = 0; y < withReadout.height(); ++y) {
        for (int x = 0; x < withReadout.width(); ++x) {
            if (withReadout.pixelColor(x, y) == readoutBase && blank.pixel(x, y) != withReadout.pixel(x, y))
                inside |= QRect(x, y, 1, 1);
        }
    }
    QVERIFY2(inside.width() > 20, "no readout box in the tooltip's colour");
    const Ink readout = inkIn(withReadout, inside);

    // The picture's own tooltip: its words once a calculation has wiped the graph.
    window.click("Command1");
    window.fill({"1000", "0.1", "10"});
    FormFixture::enter();
    picture->setFocus();
    QTest::keyClick(picture, Qt::Key_H);
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral("График еще не построен"));
    QWidget *tip = FormFixture::shownTooltip();
    QVERIFY(tip);
    const QImage tipImage = rendered(*tip);
    const Ink tooltip = inkIn(tipImage, tipImage.rect().adjusted(1, 1, -2, -2));

    QCOMPARE(readout.background, tooltip.background);
    QCOMPARE(readout.text, tooltip.text);
    QCOMPARE(luminance(tooltip.background) > 0.5, colour);
    QVERIFY2(tooltip.ratio >= 4.5, qPrintable(QString::number(tooltip.ratio)));
    QCOMPARE(tip->font(), QToolTip::font());
}

QTEST_MAIN(LearnerTest)
#include "learner_test.moc"
