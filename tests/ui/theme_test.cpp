// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/formcontrol.h"
#include "ui/form3.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <cmath>

using praxel::Form3;
using praxel::Theme;

namespace {

using praxel::test::control;

// What the user sees: the whole window rendered as it is drawn on the screen.
QImage rendered(QWidget &form)
{
    form.ensurePolished();
    return form.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QRect areaOf(QWidget &form, QWidget *widget)
{
    return QRect(widget->mapTo(&form, QPoint(0, 0)), widget->size());
}

double luminance(QColor colour)
{
    auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.red()) + 0.7152 * channel(colour.green())
        + 0.0722 * channel(colour.blue());
}

double contrast(QColor a, QColor b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The brightest pixel by its weakest channel: white text shows as a value near 255.
int whitest(const QImage &image, const QRect &area)
{
    int best = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            best = std::max(best, std::min({c.red(), c.green(), c.blue()}));
        }
    }
    return best;
}

const QStringList kControls = {
    "Command1", "Command2", "Command3", "Command4", "Command5", "Text1",  "Text2",  "Text3",    "Text4",
    "Text5",    "Text6",    "Text7",    "Text8",    "Label1",   "Label2", "Label3", "Label4",   "Label5",
    "Label6",   "Label7",   "Label8",   "Label9",   "Label10",  "Frame1", "Frame2", "Picture1",
};

} // namespace

class ThemeTest : public QObject
{
    Q_OBJECT

private slots:
    void colourBackgrounds_data();
    void colourBackgrounds();
    void colourLabelTextIsWhite();
    void colourDisabledLabelIsGreyed();
    void colourTintsCommand1();
    void command2KeepsTheDefaultLook();
    void plainKeepsTheDefaults();
    void resultIsReadable_data();
    void resultIsReadable();
    void colourLabel10IsCentred();
};

void ThemeTest::colourBackgrounds_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("at"); // inside the control, clear of its caption; (-1, -1) is the centre
    QTest::addColumn<QColor>("colour");

    const QColor orange(255, 192, 128);
    const QColor peach(255, 224, 192);
    const QColor white(255, 255, 255);
    const QColor green(0, 128, 0);
    const QPoint centre(-1, -1);

    QTest::newRow("Form3") << "Form3" << QPoint(228, 40) << orange;
    QTest::newRow("Picture1") << "Picture1" << centre << orange;
    QTest::newRow("Label9") << "Label9" << centre << orange;
    QTest::newRow("Frame1 inside") << "Frame1" << QPoint(180, 165) << peach;
    QTest::newRow("Frame1 title band") << "Frame1" << QPoint(180, 8) << peach;
    QTest::newRow("Frame2 inside") << "Frame2" << QPoint(180, 215) << peach;
    QTest::newRow("Frame2 title band") << "Frame2" << QPoint(180, 8) << peach;
    for (int i = 1; i <= 8; ++i)
        QTest::addRow("Text%d", i) << QStringLiteral("Text%1").arg(i) << QPoint(150, 10) << white;
    // Near the right end: that also shows the colour theme's wider Label1, 3, 4 and 7.
    for (int i : {1, 2, 3, 4, 5, 6, 7, 8, 10})
        QTest::addRow("Label%d", i) << QStringLiteral("Label%1").arg(i) << QPoint(-3, 8) << green;
}

void ThemeTest::colourBackgrounds()
{
    QFETCH(QString, name);
    QFETCH(QPoint, at);
    QFETCH(QColor, colour);

    Form3 form(Theme::colour());
    const QImage image = rendered(form);
    QWidget *widget = control(form, name);
    QPoint point = at == QPoint(-1, -1) ? widget->rect().center() : at;
    if (point.x() < 0)
        point.setX(widget->width() + point.x());
    const QPoint onForm = widget == &form ? point : widget->mapTo(&form, point);
    QCOMPARE(image.pixelColor(onForm), colour);
}

void ThemeTest::colourLabelTextIsWhite()
{
    Form3 form(Theme::colour());
    const QImage image = rendered(form);
    for (int i : {1, 2, 3, 4, 5, 6, 7, 8, 10}) {
        QWidget *label = control(form, QStringLiteral("Label%1").arg(i));
        QVERIFY2(whitest(image, areaOf(form, label)) >= 250, qPrintable(label->objectName()));
    }
}

// The disabled labels of the idle window must look disabled: no longer white on green.
void ThemeTest::colourDisabledLabelIsGreyed()
{
    Form3 form(Theme::colour());
    QWidget *label = control(form, "Label1");
    label->setEnabled(false);
    const QImage image = rendered(form);
    const QRect area = areaOf(form, label);
    QCOMPARE(image.pixelColor(area.right() - 2, area.center().y()), QColor(0, 128, 0));
    const int text = whitest(image, area);
    QVERIFY2(text > 128 && text < 240, qPrintable(QString::number(text)));
}

// Fusion shades a button's colour into a gradient, so Command1 shows a warm tint, not exactly it.
void ThemeTest::colourTintsCommand1()
{
    for (bool colour : {false, true}) {
        Form3 form(colour ? Theme::colour() : Theme::plain());
        const QImage image = rendered(form);
        QWidget *button = control(form, "Command1");
        const QColor face = image.pixelColor(
            button->mapTo(&form, QPoint(button->width() - 12, button->height() / 2)));
        if (colour)
            QVERIFY2(face.red() - face.blue() >= 16 && face.red() > face.green()
                         && face.green() > face.blue(),
                     qPrintable(face.name()));
        else
            QVERIFY2(std::abs(face.red() - face.blue()) <= 8, qPrintable(face.name()));
    }
}

void ThemeTest::command2KeepsTheDefaultLook()
{
    Form3 plain(Theme::plain());
    Form3 colour(Theme::colour());
    QWidget *plainButton = control(plain, "Command2");
    QWidget *colourButton = control(colour, "Command2");
    // The outermost pixels are the rounded corners, where the window shows through.
    const QRect inner = areaOf(plain, plainButton).adjusted(2, 2, -2, -2);
    QCOMPARE(areaOf(colour, colourButton).adjusted(2, 2, -2, -2), inner);
    QCOMPARE(rendered(colour).copy(inner), rendered(plain).copy(inner));
}

void ThemeTest::plainKeepsTheDefaults()
{
    Form3 form(Theme::plain());
    for (const QString &name : kControls) {
        QWidget *widget = control(form, name);
        QPalette palette = widget->palette();
        if (name == QLatin1String("Text8"))
            palette.setColor(QPalette::Disabled, QPalette::Text,
                             QApplication::palette(widget).color(QPalette::Disabled, QPalette::Text));
        QVERIFY2(palette == QApplication::palette(widget), qPrintable(name));
        QVERIFY(!widget->autoFillBackground());
        QCOMPARE(widget->style(), QApplication::style());
    }
    QCOMPARE(form.findChild<QLabel *>("Label10")->alignment(), QLabel().alignment());

    const QImage image = rendered(form);
    const QPalette defaults = QApplication::palette();
    QCOMPARE(image.pixelColor(228, 40), defaults.color(QPalette::Window));
    QWidget *picture = control(form, "Picture1");
    QCOMPARE(image.pixelColor(picture->mapTo(&form, picture->rect().center())),
             defaults.color(QPalette::Window));
    QWidget *text = control(form, "Text1");
    QCOMPARE(image.pixelColor(text->mapTo(&form, QPoint(150, 10))), defaults.color(QPalette::Base));
    QWidget *label = control(form, "Label10");
    QCOMPARE(image.pixelColor(label->mapTo(&form, QPoint(170, 12))), defaults.color(QPalette::Window));
    QVERIFY(whitest(image, areaOf(form, label)) >= 230); // no coloured label background
}

void ThemeTest::resultIsReadable_data()
{
    QTest::addColumn<bool>("colour");
    QTest::newRow("plain") << false;
    QTest::newRow("colour") << true;
}

// Text8 stays disabled, yet its value is as readable as any text: contrast 4.5:1 or better.
void ThemeTest::resultIsReadable()
{
    QFETCH(bool, colour);
    Form3 form(colour ? Theme::colour() : Theme::plain());
    auto *result = form.findChild<QLineEdit *>("Text8");
    result->setText(QStringLiteral("2718.282"));
    QVERIFY(!result->isEnabled());

    const QImage image = rendered(form);
    const QRect area = areaOf(form, result).adjusted(3, 3, -3, -3);
    const QColor background = image.pixelColor(area.right() - 2, area.center().y());
    QColor darkest = background;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (luminance(c) < luminance(darkest))
                darkest = c;
        }
    }
    const double ratio = contrast(darkest, background);
    QVERIFY2(ratio >= 4.5,
             qPrintable(QStringLiteral("%1 on %2: %3").arg(darkest.name(), background.name()).arg(ratio)));
}

void ThemeTest::colourLabel10IsCentred()
{
    Form3 form(Theme::colour());
    auto *label = form.findChild<QLabel *>("Label10");
    QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);

    // The text's ink starts and ends about equally far from the label's edges.
    const QImage image = rendered(form);
    const QRect area = areaOf(form, label);
    int first = area.right();
    int last = area.left();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixelColor(x, y) != QColor(0, 128, 0)) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    QVERIFY(first < last);
    QVERIFY2(std::abs((first - area.left()) - (area.right() - last)) <= 2,
             qPrintable(QStringLiteral("%1..%2").arg(first).arg(last)));
}

QTEST_MAIN(ThemeTest)
#include "theme_test.moc"
