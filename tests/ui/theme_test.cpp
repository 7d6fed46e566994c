// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/window/formfixture.h"
#include "tests/support/window/imageanalysis.h"
#include "ui/form3.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QStyleHints>
#include <QTest>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <utility>

using praxel::Form3;
using praxel::Theme;
using namespace praxel::test;

namespace {

// Paints praxel's window under its colour and plain themes and checks the pixels, palettes and
// focus marks that come out. A _data slot fills the rows which the slot of the same name without
// the suffix then fetches, once per row. A test builds a FormFixture, finds controls by object
// name, maps their positions into the form and reads the picture there. Step names the states of
// the window that a test can ask for, and reach() clicks and types its way to them from idle.
// Where the desktop's colours matter, they are set before the window is built.
enum class Step {
    Idle,
    CalculationEntry,
    GraphEntry,
    AfterCalculation,
    AfterGraph
};

// Takes the idle window to step as a user would: a mode button, the fields typed, "ОК".
void reach(FormFixture &window, Step step)
{
    if (step == Step::CalculationEntry || step == Step::AfterCalculation) {
        window.click("Command1");
        // The decimals need a point: Form3 empties a field for a character it does not take, and
        // "ОК" then warns instead of calculating.
        window.fill(QStringList{"1000", "0.1", "10"});
    }
    // The graph reads four fields, Text4 to Text7, where the calculation reads three; the fourth
    // is the step, here 0.5.
    if (step == Step::GraphEntry || step == Step::AfterGraph) {
        window.click("Command2");
        window.fill(QStringList{"1000", "0.1", "10", "0.5"});
    }
    // "ОК" must come after the fields are filled. A successful one leaves the result in Text8,
    // closes both frames and puts the focus back on Command1.
    if (step == Step::AfterCalculation)
        window.click("Command3");
    // This leaves the graph in Picture1, its maximum in Label9, Label10 visible and the focus on
    // Command2.
    if (step == Step::AfterGraph)
        window.click("Command4");
}

// The controls plainKeepsTheDefaults() compares with the application's defaults. A control added
// to the form is not covered there until its name is added here.
constexpr std::array kControls = {
    "Command1", "Command2", "Command3", "Command4", "Command5", "Text1",  "Text2",  "Text3",    "Text4",
    "Text5",    "Text6",    "Text7",    "Text8",    "Label1",   "Label2", "Label3", "Label4",   "Label5",
    "Label6",   "Label7",   "Label8",   "Label9",   "Label10",  "Frame1", "Frame2", "Picture1",
};

} // namespace

// Lets Step travel as a column of test data. The macro specialises a Qt template, so it stands at
// global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Step)

class ThemeTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void colourBackgrounds_data();
    void colourBackgrounds();
    void colourLabelTextIsWhite();
    void colourDisabledLabelIsGreyed();
    void colourTintsCommand1();
    void command2KeepsTheDefaultLook();
    void plainKeepsTheDefaults();
    void plainFramesLoadNoImagePlugin();
    void resultIsReadable_data();
    void resultIsReadable();
    void colourLabel10IsCentred();
    void colourIsTheSameOnAnyDesktop_data();
    void colourIsTheSameOnAnyDesktop();
    void plainFollowsTheDesktop_data();
    void plainFollowsTheDesktop();
    void colourFocusMarkStandsOut_data();
    void colourFocusMarkStandsOut();
};

// Qt Test runs this slot by its name, once, before the first test. The flash time belongs to the
// application, so it holds for each window built later.
void ThemeTest::initTestCase()
{
    // A steady text cursor, so that two pictures of the same state are the same.
    QGuiApplication::styleHints()->setCursorFlashTime(0);
}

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
    // Row name and object name agree, from "Text1" to "Text8"; the result field Text8 must be as
    // white as the input fields.
    for (int i = 1; i <= 8; ++i)
        QTest::addRow("Text%d", i) << QStringLiteral("Text%1").arg(i) << QPoint(150, 10) << white;
    // Near the right end of each label's width in the colour theme, in twips at 15 to a pixel:
    // Label1, 3, 4 and 7 are wider there than in the plain theme, as wide as their fields.
    const std::pair<int, int> labelWidths[] = {{1, 2895}, {2, 2895}, {3, 2895}, {4, 2895}, {5, 2895},
                                               {6, 2895}, {7, 2895}, {8, 2295}, {10, 2655}};
    // For Label1, 2895 / 15 = 193 pixels wide, so the point is x = 190; for Label8, 2295 / 15 =
    // 153 gives 150. Label9 is not in the list because it is orange, not green, and has its own
    // row.
    for (const auto &[i, width] : labelWidths)
        QTest::addRow("Label%d", i) << QStringLiteral("Label%1").arg(i) << QPoint(width / 15 - 3, 8) << green;
}

void ThemeTest::colourBackgrounds()
{
    QFETCH(QString, name);
    QFETCH(QPoint, at);
    QFETCH(QColor, colour);

    FormFixture window(Theme::colour(), FormFixture::Hidden);
    Form3 &form = window.form();
    const QImage image = rendered(form);
    QWidget *widget = window.control(name);
    // The centre marker is resolved first, since its x is negative too. Another negative x counts
    // from the right edge: -5 in a control 100 pixels wide becomes 95.
    QPoint point = at == QPoint(-1, -1) ? widget->rect().center() : at;
    if (point.x() < 0)
        point.setX(widget->width() + point.x());
    // A point on the form is already in the picture's coordinates; mapTo() is for a widget below
    // the form.
    const QPoint onForm = widget == &form ? point : widget->mapTo(&form, point);
    QCOMPARE(image.pixelColor(onForm), colour);
}

void ThemeTest::colourLabelTextIsWhite()
{
    FormFixture window(Theme::colour(), FormFixture::Hidden);
    Form3 &form = window.form();
    const QImage image = rendered(form);
    // White is the look of an enabled label. Form3::formLoad() disables Label1 to Label7 and hides
    // Label10, so this check needs a window that has not been through it. The limit of 250 leaves
    // room for smoothed glyph edges.
    for (int i : {1, 2, 3, 4, 5, 6, 7, 8, 10}) {
        QWidget *label = window.control(QStringLiteral("Label%1").arg(i));
        QVERIFY2(whitest(image, areaOf(form, label)) >= 250, qPrintable(label->objectName()));
    }
}

// The disabled labels of the idle window must look disabled: no longer white on green.
void ThemeTest::colourDisabledLabelIsGreyed()
{
    FormFixture window(Theme::colour(), FormFixture::Hidden);
    Form3 &form = window.form();
    QWidget *label = window.control("Label1");
    label->setEnabled(false);
    const QImage image = rendered(form);
    const QRect area = areaOf(form, label);
    // Only the text may change when the label is disabled: near its right end the background must
    // still be the full green.
    QCOMPARE(image.pixelColor(area.right() - 2, area.center().y()), QColor(0, 128, 0));
    const int text = whitest(image, area);
    // The lower bound shows that the text can still be seen, the upper one that it has left the
    // near white, 250 or more, of an enabled label.
    QVERIFY2(text > 128 && text < 240, qPrintable(QString::number(text)));
}

// Fusion shades a button's colour into a gradient, so Command1 shows a warm tint, not exactly it.
void ThemeTest::colourTintsCommand1()
{
    // The plain theme is the counter-check: it shows that the tint comes from the colour theme and
    // not from the style itself.
    for (bool colour : {false, true}) {
        FormFixture window(colour ? Theme::colour() : Theme::plain(), FormFixture::Hidden);
        Form3 &form = window.form();
        const QImage image = rendered(form);
        QWidget *button = window.control("Command1");
        const QColor face = image.pixelColor(
            button->mapTo(&form, QPoint(button->width() - 12, button->height() / 2)));
        // A warm tint has red above green above blue. Peach (255, 224, 192) itself would give a
        // difference of 63 between red and blue, a neutral grey gives 0; the limits 16 and 8 keep
        // the two cases apart.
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
    FormFixture plainWindow(Theme::plain(), FormFixture::Hidden);
    Form3 &plain = plainWindow.form();
    FormFixture colourWindow(Theme::colour(), FormFixture::Hidden);
    Form3 &colour = colourWindow.form();
    QWidget *plainButton = plainWindow.control("Command2");
    QWidget *colourButton = colourWindow.control("Command2");
    // The outermost pixels are the rounded corners, where the window shows through.
    const QRect inner = areaOf(plain, plainButton).adjusted(2, 2, -2, -2);
    // One rectangle cuts both pictures, so the two buttons must first be shown to lie in the same
    // place.
    QCOMPARE(areaOf(colour, colourButton).adjusted(2, 2, -2, -2), inner);
    QCOMPARE(rendered(colour).copy(inner), rendered(plain).copy(inner));
}

void ThemeTest::plainKeepsTheDefaults()
{
    FormFixture window(Theme::plain(), FormFixture::Hidden);
    Form3 &form = window.form();
    for (const QString &name : kControls) {
        QWidget *widget = window.control(name);
        QPalette palette = widget->palette();
        // The disabled text colour of Text8 may differ, because the result must stay readable. It
        // is set back to the default in this copy only, so the rest of the palette is still
        // compared.
        if (name == QLatin1String("Text8"))
            palette.setColor(QPalette::Disabled, QPalette::Text,
                             QApplication::palette(widget).color(QPalette::Disabled, QPalette::Text));
        // The application may hold a different default palette for each widget class, so the
        // comparison asks for the one that belongs to this widget.
        QVERIFY2(palette == QApplication::palette(widget), qPrintable(name));
        QVERIFY(!widget->autoFillBackground());
        QCOMPARE(widget->style(), QApplication::style());
    }
    // A freshly made QLabel supplies the default alignment, so no value is fixed here.
    QCOMPARE(form.findChild<QLabel *>("Label10")->alignment(), QLabel().alignment());

    const QImage image = rendered(form);
    const QPalette defaults = QApplication::palette();
    // The same spot that the "Form3" row of colourBackgrounds_data() expects to be orange.
    QCOMPARE(image.pixelColor(228, 40), defaults.color(QPalette::Window));
    QWidget *picture = window.control("Picture1");
    QCOMPARE(image.pixelColor(picture->mapTo(&form, picture->rect().center())),
             defaults.color(QPalette::Window));
    QWidget *text = window.control("Text1");
    QCOMPARE(image.pixelColor(text->mapTo(&form, QPoint(150, 10))), defaults.color(QPalette::Base));
    QWidget *label = window.control("Label10");
    QCOMPARE(image.pixelColor(label->mapTo(&form, QPoint(170, 12))), defaults.color(QPalette::Window));
    QVERIFY(whitest(image, areaOf(form, label)) >= 230); // no coloured label background
}

// The style's frames are drawn from a picture read as a PNG, not by asking every image plugin Qt
// has whether it reads it: no plugin is loaded to paint the window. Each test function runs in a
// process of its own, so nothing before it has loaded one.
void ThemeTest::plainFramesLoadNoImagePlugin()
{
    FormFixture window(Theme::plain());
    // grab() makes the window paint itself, so it has to come before the list of loaded files is
    // read.
    const QImage painted = window.form().grab().toImage();
    QVERIFY(!painted.isNull());
    // On Linux this lists the files mapped into the running process. A loaded image plugin appears
    // by its path, which has an imageformats directory in it, possibly on several lines.
    QFile maps(QStringLiteral("/proc/self/maps"));
    QVERIFY(maps.open(QIODevice::ReadOnly));
    QByteArrayList plugins;
    const QByteArrayList lines = maps.readAll().split('\n');
    for (const QByteArray &line : lines) {
        if (line.contains("/imageformats/"))
            plugins.append(line);
    }
    QVERIFY2(plugins.isEmpty(), plugins.join('\n').constData());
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
    FormFixture window(colour ? Theme::colour() : Theme::plain(), FormFixture::Hidden);
    Form3 &form = window.form();
    auto *result = form.findChild<QLineEdit *>("Text8");
    // Form3 filters only Text1 to Text7, so a value set here stays as it is.
    result->setText(QStringLiteral("2718.282"));
    QVERIFY(!result->isEnabled());

    const QImage image = rendered(form);
    // The field's border is cut off; a dark border pixel would otherwise be taken for the text.
    const QRect area = areaOf(form, result).adjusted(3, 3, -3, -3);
    const QColor background = image.pixelColor(area.right() - 2, area.center().y());
    // Starting from the background means that a field with no visible text gives a contrast of 1:1
    // and fails. The search takes the text to be darker than the field.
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
    FormFixture window(Theme::colour(), FormFixture::Hidden);
    Form3 &form = window.form();
    auto *label = form.findChild<QLabel *>("Label10");
    QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);

    // The text's ink starts and ends about equally far from the label's edges.
    const QImage image = rendered(form);
    const QRect area = areaOf(form, label);
    // The bounds start crossed over, so if no pixel differs from the green, first stays right of
    // last and the check after the loop fails.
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
    // In a label 177 pixels wide, ink from 30 to 145 leaves 30 pixels on the left and 176 - 145 =
    // 31 on the right, which passes with a difference of 1.
    QVERIFY2(std::abs((first - area.left()) - (area.right() - last)) <= 2,
             qPrintable(QStringLiteral("%1..%2").arg(first).arg(last)));
}

void ThemeTest::colourIsTheSameOnAnyDesktop_data()
{
    QTest::addColumn<QPalette>("desktop");
    QTest::addColumn<Step>("step");
    const std::pair<const char *, Step> steps[] = {
        {"idle", Step::Idle},
        {"calculation entry", Step::CalculationEntry},
        {"graph entry", Step::GraphEntry},
        {"after a calculation", Step::AfterCalculation},
        {"after a graph", Step::AfterGraph},
    };
    const std::pair<const char *, QPalette> desktops[] = {
        {"light", QApplication::palette()},
        {"dark", darkPalette()},
        {"unusual", unusualPalette()},
    };
    // Three desktops by five steps give 15 rows, named like "dark, graph entry". The "light" rows
    // keep the application's own colours and so show that two windows painted alike do compare
    // equal.
    for (const auto &[desktopName, desktop] : desktops) {
        for (const auto &[stepName, step] : steps)
            QTest::addRow("%s, %s", desktopName, stepName) << desktop << step;
    }
}

// Whatever the desktop's colours, praxel looks the same, and each of its texts reads at 4.5:1,
// a disabled one at 3:1.
void ThemeTest::colourIsTheSameOnAnyDesktop()
{
    QFETCH(QPalette, desktop);
    QFETCH(Step, step);

    // The reference picture is taken under the colours the test started with, and its window is
    // gone before they change.
    QImage designed;
    {
        FormFixture shown(Theme::colour());
        reach(shown, step);
        designed = rendered(shown.form());
    }
    // Kept in a variable declared before the window, so that it lasts until the window has been
    // destroyed.
    const auto restore = desktopColours(desktop);
    FormFixture shown(Theme::colour());
    reach(shown, step);
    // Form3 reports bad input through the runtime's message box. A message would mean that the
    // step was not reached, and two windows stuck in the same wrong state would still look alike.
    QVERIFY(shown.runtime().messages().empty());
    const QImage image = rendered(shown.form());

    const QList<Caption> captions = captionsOf(shown.form());
    // Guards the loop below, which would pass without checking anything if no captions were found.
    QVERIFY(captions.size() >= 14);
    for (const Caption &caption : captions) {
        const Ink ink = inkIn(image, caption.area);
        const double least = caption.enabled ? 4.5 : 3.0;
        QVERIFY2(ink.ratio >= least,
                 qPrintable(QStringLiteral("%1: %2 on %3, %4:1")
                                .arg(caption.control, ink.text.name(), ink.background.name())
                                .arg(ink.ratio, 0, 'f', 2)));
    }
    QVERIFY2(image == designed, qPrintable(firstDifference(image, designed)));
}

void ThemeTest::plainFollowsTheDesktop_data()
{
    // There is no row for the default colours: a theme that ignored the desktop would pass it as
    // well.
    QTest::addColumn<QPalette>("desktop");
    QTest::newRow("dark") << darkPalette();
    QTest::newRow("unusual") << unusualPalette();
}

// praxel_plain shows the desktop's own colours: its windows, fields and texts.
void ThemeTest::plainFollowsTheDesktop()
{
    QFETCH(QPalette, desktop);
    const auto restore = desktopColours(desktop);
    FormFixture shown(Theme::plain());
    // Opening the calculation enables Frame1, so Text1 shows its enabled colours and holds "1000"
    // as ink to measure. Command5 serves as the button because Command1 is disabled in this step.
    reach(shown, Step::CalculationEntry);
    const QImage image = rendered(shown.form());

    struct Expected
    {
        const char *control;
        QPalette::ColorRole background;
        QPalette::ColorRole text;
    };
    const QList<Caption> captions = captionsOf(shown.form());
    for (const Expected &expected : {Expected{"Label8", QPalette::Window, QPalette::WindowText},
                                     Expected{"Command5", QPalette::NoRole, QPalette::ButtonText},
                                     Expected{"Text1", QPalette::Base, QPalette::Text}}) {
        const auto caption = std::find_if(captions.cbegin(), captions.cend(),
                                          [&](const Caption &c) { return c.control == expected.control; });
        // Must come before the iterator is used: a control without a caption would leave it at the
        // end of the list.
        QVERIFY(caption != captions.cend());
        const Ink ink = inkIn(image, caption->area);
        if (expected.background != QPalette::NoRole) // a button's face is shaded
            QCOMPARE(ink.background, desktop.color(expected.background));
        // Smoothed glyphs on a shaded button come within a few steps of the text colour.
        const QColor text = desktop.color(expected.text);
        QVERIFY2(
            std::abs(ink.text.red() - text.red()) <= 8 && std::abs(ink.text.green() - text.green()) <= 8
                && std::abs(ink.text.blue() - text.blue()) <= 8,
            qPrintable(QStringLiteral("%1: %2 for %3").arg(expected.control, ink.text.name(), text.name())));
    }
    QWidget *picture = shown.control("Picture1");
    QCOMPARE(image.pixelColor(picture->mapTo(&shown.form(), picture->rect().center())),
             desktop.color(QPalette::Window));
}

void ThemeTest::colourFocusMarkStandsOut_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Step>("step"); // where the control takes the focus
    QTest::newRow("Command1, a peach button on the window") << "Command1" << Step::Idle;
    QTest::newRow("Command2, a plain button on the window") << "Command2" << Step::Idle;
    QTest::newRow("Command5, on the window") << "Command5" << Step::Idle;
    // A control in a disabled frame cannot take the focus, so these rows first open the frame
    // through its mode button.
    QTest::newRow("Command3, in its peach frame") << "Command3" << Step::CalculationEntry;
    QTest::newRow("Command4, in its peach frame") << "Command4" << Step::GraphEntry;
    QTest::newRow("Text1, a white field in its frame") << "Text1" << Step::CalculationEntry;
    QTest::newRow("Text7") << "Text7" << Step::GraphEntry;
    QTest::newRow("Picture1, orange on the orange window") << "Picture1" << Step::Idle;
}

// The focused button, field or picture carries a mark round its edge, at least 2 pixels wide and
// standing out at 3:1 or more from what lies on either side of it, where the same control without
// the focus shows none.
void ThemeTest::colourFocusMarkStandsOut()
{
    QFETCH(QString, name);
    QFETCH(Step, step);
    FormFixture window(Theme::colour());
    reach(window, step);
    Form3 &form = window.form();
    QWidget *control = window.control(name);
    // The focus needs an enabled control to go to. Form3 never disables Command5, and Command1 is
    // enabled in the idle step, the one used for Command5's own row.
    QWidget *other = window.control(name == QLatin1String("Command5") ? "Command1" : "Command5");

    // The control and a few pixels of what surrounds it, in device pixels.
    constexpr int kAround = 3;
    const QRect area = areaOf(form, control).adjusted(-kAround, -kAround, kAround, kAround);
    control->setFocus();
    // Without this check, a control that refused the focus would be reported as one with a missing
    // mark.
    QVERIFY(control->hasFocus());
    // Both pictures get the same format, so that pixels are compared by colour alone.
    const QImage focused = form.grab(area).toImage().convertToFormat(QImage::Format_RGB32);
    other->setFocus();
    const QImage unfocused = form.grab(area).toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = focused.devicePixelRatio();
    // The picture is in device pixels: at a ratio of 1 the edge is 3 pixels in and the mark at
    // least 2 wide; at 1.5 these become 5 and 3.
    const int edge = qRound(kAround * ratio);
    const int least = qCeil(2 * ratio);

    // From each side's middle inwards: the mark's run of one colour, and what lies beyond it.
    struct Side
    {
        const char *name;
        QPoint start; // the control's outermost pixel
        QPoint inward;
    };
    const int w = focused.width();
    const int h = focused.height();
    // A control 100 by 30 at a ratio of 1 gives a picture of 106 by 36. The left side starts at
    // (3, 18) and walks right, the right side starts at (102, 18) and walks left.
    const Side sides[] = {{"left", {edge, h / 2}, {1, 0}},
                          {"right", {w - 1 - edge, h / 2}, {-1, 0}},
                          {"top", {w / 2, edge}, {0, 1}},
                          {"bottom", {w / 2, h - 1 - edge}, {0, -1}}};
    for (const Side &side : sides) {
        const QColor mark = focused.pixelColor(side.start);
        QVERIFY2(mark != unfocused.pixelColor(side.start), side.name);
        int run = 0;
        QPoint at = side.start;
        // The limit of 10 stops the walk in a control filled with the mark's colour. The pixel it
        // then stands on still has that colour, so the inside contrast is 1:1 and the side fails.
        while (focused.pixelColor(at) == mark && run < 10) {
            at += side.inward;
            ++run;
        }
        // One step outwards from the start is the first pixel beyond the control, which the margin
        // round it keeps inside the picture.
        const QColor outside = focused.pixelColor(side.start - side.inward);
        const QColor inside = focused.pixelColor(at);
        const QString seen = QStringLiteral("%1 side: %2 device pixels of %3 between %4 and %5 (%6:1, %7:1)")
                                 .arg(QLatin1String(side.name))
                                 .arg(run)
                                 .arg(mark.name(), outside.name(), inside.name())
                                 .arg(contrast(mark, outside), 0, 'f', 2)
                                 .arg(contrast(mark, inside), 0, 'f', 2);
        QVERIFY2(run >= least, qPrintable(seen));
        QVERIFY2(contrast(mark, outside) >= 3.0 && contrast(mark, inside) >= 3.0, qPrintable(seen));
    }
}

// Supplies main(), which creates the application before the test slots run. The moc file is
// included after it because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(ThemeTest)
#include "theme_test.moc"
