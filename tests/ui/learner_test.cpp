// SPDX-License-Identifier: GPL-3.0-or-later
// What a learner meets around the form's work: the hint at a field the filter empties, the help,
// the message boxes and tooltips in the program's look under a dark desktop, and the icon.
#include "tests/support/formcontrol.h"
#include "tests/support/recordingruntime.h"
#include "ui/desktopstart.h"
#include "ui/entryhint.h"
#include "ui/form3.h"
#include "ui/graphbox.h"

#include <QApplication>
#include <QHash>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

using praxel::Form3;
using praxel::Theme;
using praxel::test::RecordingRuntime;

namespace {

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

// The look of a text in an image: its most common colour is the background, and the pixel that
// stands out most from it is the text.
struct Ink
{
    QColor background;
    QColor text;
    double ratio() const { return contrast(background, text); }
};

Ink inkIn(const QImage &image, const QRect &area)
{
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[image.pixel(x, y)];
    }
    const QColor background(
        std::max_element(counts.keyValueBegin(), counts.keyValueEnd(), [](auto a, auto b) {
            return a.second < b.second;
        })->first);
    Ink ink{background, background};
    for (auto it = counts.keyBegin(); it != counts.keyEnd(); ++it) {
        if (contrast(QColor(*it), background) > ink.ratio())
            ink.text = QColor(*it);
    }
    return ink;
}

QImage grabbed(QWidget &widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A dark desktop colour scheme, as qt6ct's "darker" gives it: light text on near-black windows,
// and dark tooltips.
void useDarkDesktop()
{
    QPalette dark(QColor(0xff, 0xff, 0xff), QColor(0x42, 0x42, 0x45), QColor(0x97, 0x97, 0x97),
                  QColor(0x30, 0x2f, 0x2e), QColor(0x4a, 0x49, 0x47), QColor(0xff, 0xff, 0xff),
                  QColor(0xff, 0xff, 0xff), QColor(0x3d, 0x3d, 0x3d), QColor(0x22, 0x20, 0x20));
    dark.setColor(QPalette::ToolTipBase, QColor(0x2a, 0x2a, 0x2a));
    dark.setColor(QPalette::ToolTipText, QColor(0xe0, 0xe0, 0xe0));
    QApplication::setPalette(dark);
    QToolTip::setPalette(dark);
}

const QString kHint = QString::fromUtf8(praxel::kEntryHint);

} // namespace

class LearnerTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void hintAfterAFilteredKey_data();
    void hintAfterAFilteredKey();
    void helpAnswersTheQuestions();
    void boxesInTheProgramsLook_data();
    void boxesInTheProgramsLook();
    void tooltipAndReadoutLookAlike_data();
    void tooltipAndReadoutLookAlike();
    void iconWithoutAnIconTheme();

private:
    // The form shown and active; with a recording runtime no box opens, without one the form's
    // own runtime opens real ones.
    void showForm(const Theme &theme, bool recording)
    {
        if (recording)
            m_runtime = std::make_unique<RecordingRuntime>();
        m_form = std::make_unique<Form3>(theme, m_runtime.get());
        m_form->show();
        QApplication::setActiveWindow(m_form.get());
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    }
    template<typename T = QWidget> T *control(const char *name) const
    {
        return praxel::test::control<T>(*m_form, QLatin1String(name));
    }
    static QWidget *focused() { return QApplication::focusWidget(); }
    void drawGraph()
    {
        QTest::mouseClick(control("Command2"), Qt::LeftButton);
        for (const char *value : {"1000", "0.1", "10", "0.5"}) {
            QTest::keyClicks(focused(), QLatin1String(value));
            QTest::keyClick(focused(), Qt::Key_Return);
        }
        QTest::keyClick(focused(), Qt::Key_Return); // on "ОК"
    }

    std::unique_ptr<RecordingRuntime> m_runtime;
    std::unique_ptr<Form3> m_form;
};

void LearnerTest::cleanup()
{
    QToolTip::hideText();
    m_form.reset();
    m_runtime.reset();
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

    showForm(Theme::colour(), true);
    QTest::mouseClick(control(field == QLatin1String("Text7") ? "Command2" : "Command1"), Qt::LeftButton);
    auto *text = control<QLineEdit>(field.toLatin1().constData());
    text->setFocus();
    QToolTip::hideText();
    QTest::keyClicks(text, typed);

    QCOMPARE(text->text(), left);
    QCOMPARE(QToolTip::isVisible(), hint);
    if (hint) {
        QCOMPARE(QToolTip::text(), kHint);
        QCOMPARE(QToolTip::text(), QStringLiteral("Только цифры и точка, например 0.1"));
    }
    // Nothing modal, and the learner types on where they were.
    QCOMPARE(focused(), text);
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(m_runtime->messages().empty());
}

void LearnerTest::helpAnswersTheQuestions()
{
    showForm(Theme::colour(), true);
    QTest::keyClick(focused(), Qt::Key_F1);
    QCOMPARE(m_runtime->messages().size(), std::size_t{1});
    const std::string &help = m_runtime->messages().front().prompt;

    // The formula has a line of its own, and no space in it where a line could break.
    QVERIFY2(help.find("\ns\u00a0=\u00a0p·e^(del·n)\n") != std::string::npos, help.c_str());
    for (const char *part : {
             "с точкой, а не с запятой", // the decimal point
             "целое число лет",          // the term, rounded
             "округляется",
             "программа сообщает об этом и завершается", // a too large sum
             "t — время от начала срока",                // the readout
             "s — наращенная сумма в этот момент",
             "к соседнему столбцу кривой", // the arrows, on a dense graph
             "в одном столбце много точек",
         })
        QVERIFY2(help.find(part) != std::string::npos, part);
    QVERIFY2(help.find("к соседней точке") == std::string::npos, "the arrows go by column, not by round");
}

void LearnerTest::boxesInTheProgramsLook_data()
{
    QTest::addColumn<bool>("colour");
    QTest::newRow("praxel: its own light look") << true;
    QTest::newRow("praxel_plain: the desktop's dark look") << false;
}

// The warning and the help box under a dark desktop, from their pixels and their geometry.
void LearnerTest::boxesInTheProgramsLook()
{
    QFETCH(bool, colour);
    useDarkDesktop();
    showForm(colour ? Theme::colour() : Theme::plain(), false);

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
            {box->windowTitle(), box->frameGeometry(), inkIn(grabbed(*label), label->rect()), box->font()});
        box->button(QMessageBox::Ok)->click();
    });
    closer.start();

    QTest::mouseClick(control("Command1"), Qt::LeftButton);
    QTest::mouseClick(control("Command3"), Qt::LeftButton); // three empty fields: three warnings
    QApplication::setActiveWindow(m_form.get());
    QTest::keyClick(m_form.get(), Qt::Key_F1);
    QCOMPARE(seen.size(), 4);

    const QString warning = QStringLiteral("Ошибка при задании параметров");
    for (const Seen &box : seen) {
        const QByteArray what = box.title.toUtf8();
        QVERIFY2(box.ink.ratio() >= 4.5, what);
        QCOMPARE(luminance(box.ink.background) > 0.5, colour);
        // The whole title fits, set bold as title bars have it, in the window's font and in the
        // desktop's, beside an icon and three buttons: squares as high as a title bar, a line of
        // the font and 8 pixels (openbox cut the title of a box sized by its prompt alone).
        for (QFont font : {m_form->font(), QApplication::font()}) {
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
            QCOMPARE(box.font, m_form->font());
    }
    QCOMPARE(seen.front().title, warning);
    // The help stays compact: no wider than the window.
    QCOMPARE(seen.back().title, QStringLiteral("Справка"));
    QVERIFY2(seen.back().geometry.width() <= m_form->frameGeometry().width(),
             qPrintable(QStringLiteral("the help is %1 px wide, the window %2 px")
                            .arg(seen.back().geometry.width())
                            .arg(m_form->frameGeometry().width())));
}

void LearnerTest::tooltipAndReadoutLookAlike_data()
{
    boxesInTheProgramsLook_data();
}

// The pointer's tooltip and the keyboard cursor's readout show the same text: under a dark
// desktop they look the same, light in praxel and the desktop's in praxel_plain.
void LearnerTest::tooltipAndReadoutLookAlike()
{
    QFETCH(bool, colour);
    useDarkDesktop();
    showForm(colour ? Theme::colour() : Theme::plain(), true);
    drawGraph();
    auto *picture = control<praxel::GraphBox>("Picture1");
    QVERIFY(picture->readout());

    const QImage blank = grabbed(*picture);
    picture->setFocus();
    QTest::keyClick(picture, Qt::Key_Home);
    const QImage withReadout = grabbed(*picture);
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

    const QPoint at(picture->width() / 2, picture->height() / 2);
    QHelpEvent help(QEvent::ToolTip, at, picture->mapToGlobal(at));
    QApplication::sendEvent(picture, &help);
    QVERIFY(QToolTip::isVisible());
    QWidget *tip = nullptr;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->windowType() == Qt::ToolTip)
            tip = widget;
    }
    QVERIFY(tip);
    const QImage tipImage = grabbed(*tip);
    const Ink tooltip = inkIn(tipImage, tipImage.rect().adjusted(1, 1, -2, -2));

    QCOMPARE(readout.background, tooltip.background);
    QCOMPARE(readout.text, tooltip.text);
    QCOMPARE(luminance(tooltip.background) > 0.5, colour);
    QVERIFY2(tooltip.ratio() >= 4.5, qPrintable(QString::number(tooltip.ratio())));
    QCOMPARE(tip->font(), QToolTip::font());
}

// Run from the build tree no icon theme holds the program's icon: the built-in copy serves.
void LearnerTest::iconWithoutAnIconTheme()
{
    QIcon::setThemeSearchPaths({});
    const QIcon icon = praxel::programIcon();
    QVERIFY(!icon.isNull());
    const QImage image = icon.pixmap(QSize(64, 64), 1.0).toImage();
    QCOMPARE(image.size(), QSize(64, 64));
    // The icon's blue square fills its middle.
    QCOMPARE(image.pixelColor(32, 20), QColor(0x2a, 0x64, 0xa8));
}

QTEST_MAIN(LearnerTest)
#include "learner_test.moc"
