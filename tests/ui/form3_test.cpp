// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/window/formfixture.h"
#include "ui/form3.h"
#include "ui/start/qttranslation.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QTest>

#include <algorithm>
#include <array>
#include <limits>
#include <memory>

using praxel::Form3;
using praxel::Theme;
using praxel::test::FormFixture;

namespace {

// Twips to device-independent pixels, worked out here rather than taken from the form.
QRect fromTwips(int left, int top, int width, int height)
{
    // Plain integer division is enough because the numbers given in layout_data are multiples of
    // 15: the left edge 6000 becomes 400 and the width 3735 becomes 249. A number that is not a
    // multiple would lose its fraction here.
    return QRect(left / 15, top / 15, width / 15, height / 15);
}

// Tries the four control classes that carry text, one after another; for a widget of another
// class, such as Picture1, it falls through to the empty string.
QString captionOf(QWidget *widget)
{
    if (auto *button = qobject_cast<QPushButton *>(widget))
        return button->text();
    if (auto *label = qobject_cast<QLabel *>(widget))
        return label->text();
    if (auto *frame = qobject_cast<QGroupBox *>(widget))
        return frame->title();
    if (auto *text = qobject_cast<QLineEdit *>(widget))
        return text->text();
    // A null QString compares equal to an empty one, so this matches the "" that the row of
    // Picture1 holds.
    return QString();
}

// Names the control class in the words of the "kind" column. "picture" is what remains when no
// cast succeeds, so it says only that the widget is none of the four classes above it.
QString kindOf(QWidget *widget)
{
    if (qobject_cast<QPushButton *>(widget))
        return QStringLiteral("button");
    if (qobject_cast<QLineEdit *>(widget))
        return QStringLiteral("text");
    if (qobject_cast<QLabel *>(widget))
        return QStringLiteral("label");
    if (qobject_cast<QGroupBox *>(widget))
        return QStringLiteral("frame");
    return QStringLiteral("picture");
}

// The controls that captionsFit measures, once in each theme. Label9 and Picture1 have an empty
// caption in layout_data and are left out. Text1 and Text8 cover the text boxes in two font sizes,
// 9 and 9.75 points.
constexpr std::array kCaptioned = {
    "Command1", "Command2", "Command3", "Command4", "Command5", "Text1",  "Text8",  "Frame1", "Frame2",
    "Label1",   "Label2",   "Label3",   "Label4",   "Label5",   "Label6", "Label7", "Label8", "Label10",
};

} // namespace

// Qt Test finds the tests through the private slots and runs them in the order declared; a slot
// ending in _data fills the table for the slot of the same name. Each test makes its own
// FormFixture, so no form state passes from one to the next. What a test does to the application
// object lasts longer, and has to be undone or come last.
class Form3Test : public QObject
{
    Q_OBJECT

private slots:
    void layout_data();
    void layout();
    void window();
    void properties();
    void tabChain();
    void focusedButtonPresses_data();
    void focusedButtonPresses();
    void fonts_data();
    void fonts();
    void applicationFontStays();
    void captionsFit_data();
    void captionsFit();
    void accessibleNames_data();
    void accessibleNames();
    void accessibleValues();
    // Stays last: it installs a translation in the application object and does not take it out
    // again, so a test declared after it would run with Qt's Russian texts.
    void qtStringsAreRussian();
};

// Each row is named after the control it describes, and layout() looks the widget up by that name.
// A wrong row name therefore checks another control or none.
void Form3Test::layout_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");

    // Positions are relative to the parent, as QWidget::geometry() gives them. Command4 at 960,
    // 3000 twips is at (64, 200) inside Frame2, not inside the form.
    auto row = [](const char *name, const char *kind, const char *parent, int left, int top, int width,
                  int height, const char *caption) {
        // The kind and the parent are plain ASCII, while the captions are Cyrillic and must be
        // decoded as UTF-8; fromLatin1 would turn each of their letters into two wrong ones.
        QTest::newRow(name) << QString::fromLatin1(kind) << QString::fromLatin1(parent)
                            << fromTwips(left, top, width, height) << QString::fromUtf8(caption);
    };
    row("Command5", "button", "Form3", 3360, 7440, 6495, 375, "Выход");
    row("Text8", "text", "Form3", 6000, 210, 3735, 300, "");
    row("Picture1", "picture", "Form3", 3360, 840, 6375, 5895, "");
    // Frame2 starts at 4080 twips, and Command2 above it runs from 3720 to 4095, so the two share
    // one row of pixels: the button covers rows 248 to 272 and the frame starts at row 272.
    row("Frame2", "frame", "Form3", 120, 4080, 3135, 3615, "Построение графика");
    row("Command4", "button", "Frame2", 960, 3000, 1095, 375, "ОК");
    row("Text7", "text", "Frame2", 120, 2520, 2895, 285, "");
    row("Text6", "text", "Frame2", 120, 1800, 2895, 285, "");
    row("Text5", "text", "Frame2", 120, 1080, 2895, 285, "");
    row("Text4", "text", "Frame2", 120, 480, 2895, 285, "");
    row("Label7", "label", "Frame2", 120, 2280, 2775, 255, "Шаг");
    row("Label6", "label", "Frame2", 120, 1560, 2895, 255, "Срок кредита");
    row("Label5", "label", "Frame2", 120, 840, 2895, 255, "непрерывная ставка наращения");
    row("Label4", "label", "Frame2", 120, 240, 2295, 255, "Сумма кредита");
    row("Command2", "button", "Form3", 120, 3720, 3135, 375, "Построение графика");
    row("Frame1", "frame", "Form3", 120, 480, 3135, 2895, "Расчет показателя");
    row("Command3", "button", "Frame1", 960, 2280, 1095, 375, "ОК");
    row("Text3", "text", "Frame1", 120, 1800, 2895, 285, "");
    row("Text1", "text", "Frame1", 120, 480, 2895, 285, "");
    row("Text2", "text", "Frame1", 120, 1080, 2895, 285, "");
    row("Label3", "label", "Frame1", 120, 1560, 2655, 255, "Срок кредита");
    row("Label1", "label", "Frame1", 120, 240, 1575, 255, "Сумма кредита");
    row("Label2", "label", "Frame1", 120, 840, 2895, 255, "непрерывная ставка наращения");
    row("Command1", "button", "Form3", 120, 120, 3135, 375, "Расчет показателя");
    row("Label10", "label", "Form3", 3720, 6960, 2655, 375, "наращенная сумма");
    row("Label9", "label", "Form3", 7200, 6960, 2055, 375, "");
    row("Label8", "label", "Form3", 3600, 210, 2295, 255, "Наращенная сумма");
}

// The plain theme changes no width, so it shows the control table as it is.
void Form3Test::layout()
{
    QFETCH(QString, kind);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);

    FormFixture window(Theme::plain(), FormFixture::Hidden);
    Form3 &form = window.form();
    QWidget *widget = window.control(QString::fromLatin1(QTest::currentDataTag()));
    QCOMPARE(kindOf(widget), kind);
    // For a control outside the frames this compares with the object name of the form itself, so
    // the form must be named "Form3".
    QCOMPARE(widget->parentWidget()->objectName(), parent);
    QCOMPARE(widget->geometry(), geometry);
    QCOMPARE(captionOf(widget), caption);
    // Asks whether the control would show if the form did. isVisible() would be false for every
    // control of a form that is not on the screen.
    QVERIFY(widget->isVisibleTo(&form));
}

void Form3Test::window()
{
    FormFixture window(Theme::colour(), FormFixture::Hidden);
    Form3 &form = window.form();
    QCOMPARE(form.windowTitle(), QStringLiteral("Практикум по информатике"));
    // The size holds the outermost controls of layout_data: Command5 ends at 224 + 433 = 657
    // across and 496 + 25 = 521 down.
    QCOMPARE(form.size(), QSize(665, 526));
    // Equal minimum, maximum and current sizes are what keep the user from resizing the window.
    QCOMPARE(form.minimumSize(), form.size());
    QCOMPARE(form.maximumSize(), form.size());
    QVERIFY(form.isWindow());
    // The masked value is zero only when both bits are absent, so either of the two buttons alone
    // fails the check.
    QVERIFY(!(form.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QVERIFY(form.windowFlags() & Qt::WindowCloseButtonHint);
}

void Form3Test::properties()
{
    FormFixture window(Theme::plain(), FormFixture::Hidden);
    Form3 &form = window.form();
    // The search is recursive, so it also reaches the controls inside Frame1 and Frame2.
    const QList<QWidget *> controls = form.findChildren<QWidget *>();
    int texts = 0;
    for (QWidget *widget : controls) {
        // Children without an object name are passed over; the rules below are for the named
        // controls.
        if (widget->objectName().isEmpty())
            continue;
        // A widget inside a disabled parent counts as disabled too, so this also requires both
        // frames to be enabled in this form. Text8 is the one exception.
        QCOMPARE(widget->isEnabled(), widget->objectName() != QLatin1String("Text8"));
        if (auto *text = qobject_cast<QLineEdit *>(widget)) {
            ++texts;
            QCOMPARE(text->maxLength(), std::numeric_limits<int>::max());
        }
        // Outside a QDialog a push button does not have autoDefault unless it is set. Without it
        // Return and Enter do not press the focused button, which focusedButtonPresses relies on.
        if (auto *button = qobject_cast<QPushButton *>(widget))
            QVERIFY(button->autoDefault());
    }
    // Text1 to Text8. The count also keeps the loop from passing because it found nothing to
    // check.
    QCOMPARE(texts, 8);

    // No length limit in practice either: more than Qt's default of 32767 characters goes in.
    auto *text1 = form.findChild<QLineEdit *>("Text1");
    // setText cuts its argument to maxLength, so a limit left at the default would leave 32767
    // characters here.
    text1->setText(QString(40000, QLatin1Char('1')));
    QCOMPARE(text1->text().size(), 40000);

    // The picture box paints every pixel itself, in the window's background colour.
    QWidget *picture = window.control("Picture1");
    // With this attribute Qt does not clear the widget before a paint event, so a pixel the box
    // left out would keep old content.
    QVERIFY(picture->testAttribute(Qt::WA_OpaquePaintEvent));
    QCOMPARE(picture->backgroundRole(), QPalette::Window);
}

// A real Tab walk, so a control that cannot take the focus or is disabled shows up as a skip.
void Form3Test::tabChain()
{
    // Command1 stands at both ends: thirteen Tabs from the first entry must come round to it
    // again, which proves that the chain closes. Text8 is missing because it is disabled.
    const QStringList expected = {"Command1", "Text1",    "Text2",    "Text3",   "Command2",
                                  "Command3", "Text4",    "Text5",    "Text6",   "Text7",
                                  "Command4", "Picture1", "Command5", "Command1"};

    // Made without Hidden, because the walk follows the application's focus widget, and there is
    // one only while a window of the program is active.
    FormFixture window(Theme::plain());
    Form3 &form = window.form();
    // The order as designed, with both frames open (at run time at most one of them is).
    window.control("Frame1")->setEnabled(true);
    // Tab passes over the children of a disabled frame, so with one frame closed its text boxes
    // and its button would be missing from the walk.
    window.control("Frame2")->setEnabled(true);
    window.control("Command1")->setFocus(Qt::TabFocusReason);
    QStringList visited = {QApplication::focusWidget()->objectName()};
    for (int i = 1; i < expected.size(); ++i) {
        // Each key goes to the widget that has the focus now, not to a fixed one, so every step
        // starts where the last one ended.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, expected);
}

void Form3Test::focusedButtonPresses_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

void Form3Test::focusedButtonPresses()
{
    QFETCH(int, key);
    FormFixture window(Theme::colour());
    // Command3 sits in Frame1, and a button in a disabled frame cannot take the focus. The click
    // comes first for that reason, and hasFocus() below proves that the focus arrived before any
    // key is sent.
    window.click("Command1");
    auto *ok = window.control<QPushButton>("Command3");
    ok->setFocus();
    QVERIFY(ok->hasFocus());
    QSignalSpy clicked(ok, &QPushButton::clicked);
    QTest::keyClick(ok, Qt::Key(key));
    // Exactly one. A button acts on the press of Return or Enter but on the release of Space, and
    // keyClick sends both events, so a key handled twice would show as 2.
    QCOMPARE(clicked.count(), 1);
}

// Makes 62 rows, 31 for each state of the font database. The row name is also input: fonts() takes
// the control's name from its second word.
void Form3Test::fonts_data()
{
    QTest::addColumn<bool>("colour");
    QTest::addColumn<double>("pointSize");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("msSansSerif"); // a font of that name is installed
    QTest::addColumn<QString>("family");

    // Where "MS Sans Serif" is installed, the controls named in it are set in it; the form's own
    // font stays. Where it is not, Liberation Sans stands in for it.
    for (const bool installed : {false, true}) {
        const char *where = installed ? "MS Sans Serif installed" : "no MS Sans Serif";
        const QString named = installed ? QStringLiteral("MS Sans Serif") : QStringLiteral("Liberation Sans");
        const QString own = QStringLiteral("Liberation Sans");
        for (bool colour : {false, true}) {
            const char *theme = colour ? "colour" : "plain";
            // The comma must follow the control's name directly, because fonts() cuts one
            // character off the second word to get rid of it.
            QTest::addRow("%s Text8, %s", theme, where) << colour << 9.75 << false << installed << named;
            QTest::addRow("%s Label8, %s", theme, where) << colour << 9.75 << true << installed << named;
            QTest::addRow("%s Label2, %s", theme, where) << colour << 9.0 << false << installed << own;
            QTest::addRow("%s Command2, %s", theme, where) << colour << 9.0 << false << installed << own;
            QTest::addRow("%s Text1, %s", theme, where) << colour << 9.0 << false << installed << own;
        }
        // These nine change font with the theme: the form's own at 9 points in the plain one, the
        // named one at 9.75 points in the colour one.
        for (const char *name : {"Command3", "Command4", "Command5", "Label1", "Label3", "Label4", "Label6",
                                 "Label7", "Label10"}) {
            QTest::addRow("plain %s, %s", name, where) << false << 9.0 << false << installed << own;
            QTest::addRow("colour %s, %s", name, where) << true << 9.75 << false << installed << named;
        }
        QTest::addRow("colour Label9, %s", where) << true << 9.0 << false << installed << own;
        QTest::addRow("colour Frame1, %s", where) << true << 9.0 << false << installed << own;
        QTest::addRow("colour Picture1, %s", where) << true << 9.0 << false << installed << own;
    }
}

// Every font the form uses resolves to the family asked for, one that writes Cyrillic. The
// installed "MS Sans Serif" is Liberation Sans under that name, in the application's fonts for the
// one window.
void Form3Test::fonts()
{
    QFETCH(bool, colour);
    QFETCH(double, pointSize);
    QFETCH(bool, bold);
    QFETCH(bool, msSansSerif);
    QFETCH(QString, family);

    QList<int> added;
    // Declared before the window and so destroyed after it: the fonts go only when no form uses
    // them any more. It also runs when a failed check returns early, and it captures by reference
    // because the list is still empty here.
    const auto removeAdded = qScopeGuard([&added] {
        for (const int id : added)
            QFontDatabase::removeApplicationFont(id);
    });
    if (msSansSerif) {
        for (const char *style : {"Regular", "Bold"}) {
            const int id = QFontDatabase::addApplicationFont(
                QStringLiteral(PRAXEL_STAND_IN_FONTS "/MSSansSerif-%1.ttf").arg(QLatin1String(style)));
            // addApplicationFont returns -1 when it cannot load the file; only an id that passes
            // this check reaches the list for removal.
            QVERIFY(id >= 0);
            added.append(id);
        }
    }

    // The form is made after the fonts are added, so the family is already there when the controls
    // get their fonts.
    FormFixture window(colour ? Theme::colour() : Theme::plain(), FormFixture::Hidden);
    // From "colour Text8, no MS Sans Serif" section() takes the second word, "Text8,", and
    // chopped(1) leaves "Text8".
    const QString name =
        QString::fromLatin1(QTest::currentDataTag()).section(QLatin1Char(' '), 1, 1).chopped(1);
    const QFont font = window.control(name)->font();
    // The QFont holds what was asked for and QFontInfo what the system found for it. A missing
    // family shows only in the second, so the family is read from there.
    const QFontInfo info(font);
    QCOMPARE(info.family(), family);
    QCOMPARE(font.pointSizeF(), pointSize);
    // Counts on 96 dots per inch: 9.75 points give 13 pixels and 9 points give 12.
    QCOMPARE(info.pixelSize(), qRound(pointSize * 96 / 72));
    QCOMPARE(info.bold(), bold);
    QVERIFY(QFontMetrics(font).inFontUcs4(U'Ж'));
}

// The window makes its controls in its own font, and gives the application back the font the
// desktop set: the program's other windows and boxes, and Qt's own, take that one.
void Form3Test::applicationFontStays()
{
    const QFont before = QApplication::font();
    // Puts the font back even when a check below fails, so that later tests do not inherit the
    // serif font.
    const auto restore = qScopeGuard([&before] { QApplication::setFont(before); });
    // Differs from the form's own font in both family and size, so a font that leaks in either
    // direction is noticed.
    QFont desktop(QStringLiteral("DejaVu Serif"));
    desktop.setPointSizeF(13);
    QApplication::setFont(desktop);

    // The second pass starts from whatever the first window left behind when it was destroyed, so
    // a late change to the application font is caught as well.
    for (const Theme &theme : {Theme::plain(), Theme::colour()}) {
        FormFixture window(theme, FormFixture::Hidden);
        QCOMPARE(QApplication::font(), desktop);
        QCOMPARE(window.control(QStringLiteral("Text1"))->font().family(), QStringLiteral("Liberation Sans"));
    }
}

void Form3Test::captionsFit_data()
{
    QTest::addColumn<bool>("colour");
    for (bool colour : {false, true}) {
        // Gives 2 x 18 = 36 rows. The reference binds to a QString made afresh from each C string,
        // which lives until the end of that pass.
        for (const QString &name : kCaptioned)
            QTest::addRow("%s %s", colour ? "colour" : "plain", qPrintable(name)) << colour;
    }
}

// The room the style leaves for the caption must hold its whole advance and height. A text box
// must hold a line of its font and the longest text form of a result.
void Form3Test::captionsFit()
{
    QFETCH(bool, colour);
    FormFixture window(colour ? Theme::colour() : Theme::plain(), FormFixture::Hidden);
    Form3 &form = window.form();
    // Qt polishes a widget when it is first shown, and this form is not shown. Without the call,
    // fonts and metrics that the style sets at that point could be missing from the measurement.
    form.ensurePolished();
    // The row name is "plain Command1", with no comma, so the second word is used whole, unlike in
    // fonts().
    QWidget *widget = window.control(
        QString::fromLatin1(QTest::currentDataTag()).section(QLatin1Char(' '), 1));
    widget->ensurePolished();
    const QFontMetrics metrics(widget->font());
    // The text boxes start empty, and an empty caption has no advance and would fit anywhere. They
    // are measured with a 13-character number instead.
    const QString caption = qobject_cast<QLineEdit *>(widget) ? QStringLiteral("-1.234568E+07")
                                                              : captionOf(widget);
    const int advance = metrics.horizontalAdvance(caption);

    QRect room;
    if (auto *button = qobject_cast<QPushButton *>(widget)) {
        QStyleOptionButton option;
        // initFrom copies the widget's rectangle, state, palette and font metrics but not its
        // text, so the caption is set separately.
        option.initFrom(button);
        option.text = caption;
        room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    } else if (auto *frame = qobject_cast<QGroupBox *>(widget)) {
        QStyleOptionGroupBox option;
        option.initFrom(frame);
        option.text = caption;
        option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        room = frame->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, frame);
        // A style may size the title's rectangle from the title itself, and then the width check
        // at the end could not fail. That the rectangle lies inside the frame is what shows that a
        // long title fits.
        QVERIFY2(frame->rect().contains(room), "the title leaves its frame");
    } else if (auto *text = qobject_cast<QLineEdit *>(widget)) {
        QStyleOptionFrame option;
        option.initFrom(text);
        // initFrom leaves the line width at 0. Without this the style would take no frame off, and
        // the room would come out too large.
        option.lineWidth = text->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, text);
        // Qt's line edit keeps one more pixel free above and below its text.
        room =
            text->style()->subElementRect(QStyle::SE_LineEditContents, &option, text).adjusted(0, 1, 0, -1);
    } else {
        // Labels end up here: the widget's rectangle less its margins and any frame.
        room = widget->contentsRect();
    }
    // A caption exactly as wide as its room passes. The message gives both numbers, the needed
    // width first.
    QVERIFY2(advance <= room.width(),
             qPrintable(QStringLiteral("%1 px in %2").arg(advance).arg(room.width())));
    QVERIFY2(metrics.height() <= room.height(),
             qPrintable(QStringLiteral("%1 px high in %2").arg(metrics.height()).arg(room.height())));
}

void Form3Test::accessibleNames_data()
{
    // Some names occur twice because the two frames have labels with the same wording. The names
    // of Text8 and Label10 differ only in the case of the first letter, and the comparison tells
    // them apart.
    QTest::addColumn<QString>("name");
    QTest::newRow("Text1") << QStringLiteral("Сумма кредита");
    QTest::newRow("Text2") << QStringLiteral("непрерывная ставка наращения");
    QTest::newRow("Text3") << QStringLiteral("Срок кредита");
    QTest::newRow("Text4") << QStringLiteral("Сумма кредита");
    QTest::newRow("Text5") << QStringLiteral("непрерывная ставка наращения");
    QTest::newRow("Text6") << QStringLiteral("Срок кредита");
    QTest::newRow("Text7") << QStringLiteral("Шаг");
    QTest::newRow("Text8") << QStringLiteral("Наращенная сумма");
    QTest::newRow("Label5") << QStringLiteral("непрерывная ставка наращения");
    QTest::newRow("Label10") << QStringLiteral("наращенная сумма");
    QTest::newRow("Command4") << QStringLiteral("ОК");
    QTest::newRow("Frame2") << QStringLiteral("Построение графика");
}

void Form3Test::accessibleNames()
{
    QFETCH(QString, name);
    FormFixture window(Theme::colour(), FormFixture::Hidden);
    Form3 &form = window.form();
    QWidget *widget = window.control(QString::fromLatin1(QTest::currentDataTag()));
    // Qt keeps and frees this interface, so it must not be deleted here.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), name);
    if (qobject_cast<QLineEdit *>(widget)) {
        // A text box and its label share a number: "Text5" without its first four characters is
        // "5", so Label5 must have it as its buddy. Qt takes the accessible name of a line edit
        // from that label.
        const QString label = QStringLiteral("Label") + widget->objectName().mid(4);
        QCOMPARE(form.findChild<QLabel *>(label)->buddy(), widget);
    }
}

void Form3Test::qtStringsAreRussian()
{
    // Comes before the menu is made, because an action gets its translated text when it is
    // created.
    QVERIFY(praxel::installQtRussian(*qApp));
    FormFixture window(Theme::plain(), FormFixture::Hidden);
    Form3 &form = window.form();
    // The menu belongs to the caller. It is declared after the window so that it is deleted first,
    // while the line edit it was made for still exists.
    std::unique_ptr<QMenu> menu(form.findChild<QLineEdit *>("Text1")->createStandardContextMenu());
    int texts = 0;
    const QList<QAction *> actions = menu->actions();
    for (QAction *action : actions) {
        if (action->isSeparator())
            continue;
        ++texts;
        const QString text = action->text();
        // One Cyrillic letter is enough, since an action's text may also carry a shortcut in Latin
        // letters.
        QVERIFY2(std::any_of(text.begin(), text.end(),
                             [](QChar c) { return c.script() == QChar::Script_Cyrillic; }),
                 qPrintable(text));
    }
    // Guards against an empty menu, for which the loop would check nothing. It is a lower bound,
    // so further entries do no harm.
    QVERIFY(texts >= 5);
}

void Form3Test::accessibleValues()
{
    FormFixture window(Theme::plain(), FormFixture::Hidden);
    Form3 &form = window.form();
    // Label9 shows a value, and a screen reader reads whatever it shows.
    auto *label9 = form.findChild<QLabel *>("Label9");
    // The value is what 1000 grows to at a continuous rate of 0.1 over a term of 10: 1000 times e.
    label9->setText(QStringLiteral("2718.282"));
    QAccessibleInterface *maximum = QAccessible::queryAccessibleInterface(label9);
    QCOMPARE(maximum->text(QAccessible::Name), QStringLiteral("2718.282"));
    // (What labels it, and when, the graph's handler decides: accessibility_test.)
    QWidget *picture = window.control("Picture1");
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(picture);
    // Only that there is a name and a description is checked, so their wording can change freely.
    QVERIFY(!accessible->text(QAccessible::Name).isEmpty());
    QVERIFY(!accessible->text(QAccessible::Description).isEmpty());
}

QTEST_MAIN(Form3Test)
#include "form3_test.moc"
