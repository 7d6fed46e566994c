// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/qtformruntime.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <optional>

using praxel::EndStatus;
using praxel::MessageStyle;
using praxel::QtFormRuntime;

namespace {

struct SeenBox
{
    QString text;
    QString title;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
    bool modal;
    QWidget *parent;
    QString ok;     // what the button shows
    QString okName; // and what a screen reader says of it
};

} // namespace

Q_DECLARE_METATYPE(praxel::EndStatus)

class QtFormRuntimeTest : public QObject
{
    Q_OBJECT

private slots:
    void messageStyles_data();
    void messageStyles();
    void endBeforeTheEventLoop_data();
    void endBeforeTheEventLoop();
    void endInsideAModalBox_data();
    void endInsideAModalBox();
};

void QtFormRuntimeTest::messageStyles_data()
{
    QTest::addColumn<QByteArray>("prompt");
    QTest::addColumn<QByteArray>("title");
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("icon");

    QTest::newRow("0: OK only, no icon") << QByteArray("Ошибка при вычислении!") << QByteArray("Переполнение")
                                         << 0 << int(QMessageBox::NoIcon);
    QTest::newRow("48: OK and exclamation")
        << QByteArray("Не заданы параметры для расчета") << QByteArray("Ошибка при задании параметров") << 48
        << int(QMessageBox::Warning);
    // A prompt is shown as written, never as markup.
    QTest::newRow("plain text") << QByteArray("<b>1 < 2</b>") << QByteArray("a & b") << 0
                                << int(QMessageBox::NoIcon);
}

void QtFormRuntimeTest::messageStyles()
{
    QFETCH(QByteArray, prompt);
    QFETCH(QByteArray, title);
    QFETCH(int, style);
    QFETCH(int, icon);

    QWidget window;
    window.show();
    QtFormRuntime runtime(&window);

    std::optional<SeenBox> seen;
    QTimer::singleShot(0, &window, [&seen] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            // Close whatever box there is, so that a box that is not modal fails instead of hanging.
            const QWidgetList windows = QApplication::topLevelWidgets();
            for (QWidget *widget : windows) {
                if (auto *other = qobject_cast<QMessageBox *>(widget))
                    other->done(0);
            }
            return;
        }
        QAbstractButton *ok = box->button(QMessageBox::Ok);
        QAccessibleInterface *okAccessible = QAccessible::queryAccessibleInterface(ok);
        seen = SeenBox{box->text(),    box->windowTitle(),
                       box->icon(),    box->standardButtons(),
                       box->isModal(), box->parentWidget(),
                       ok->text(),     okAccessible ? okAccessible->text(QAccessible::Name) : QString()};
        QVERIFY(box->textFormat() == Qt::PlainText);
        box->button(QMessageBox::Ok)->click();
    });
    runtime.messageBox(std::string_view(prompt.constData(), std::size_t(prompt.size())),
                       std::string_view(title.constData(), std::size_t(title.size())), MessageStyle(style));

    QVERIFY2(seen, "no modal message box was shown");
    QCOMPARE(seen->text, QString::fromUtf8(prompt));
    QCOMPARE(seen->title, QString::fromUtf8(title));
    QCOMPARE(int(seen->icon), icon);
    QCOMPARE(seen->buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QVERIFY(seen->modal);
    QCOMPARE(seen->parent, &window);
    // The Cyrillic О and К of the form's "ОК", not the Latin O and K.
    QCOMPARE(seen->ok, QStringLiteral("\u041e\u041a"));
    QCOMPARE(seen->okName, QStringLiteral("\u041e\u041a"));
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(window.isVisible()); // the box ends nothing: an end would have hidden the window
}

namespace {

// A loop that has not ended on its own within 5 s returns this, which no end gives.
constexpr int kLoopHung = 99;

void guardTheLoop(QTimer &guard)
{
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &guard, [] { QCoreApplication::exit(kLoopHung); });
    guard.start(5000);
}

} // namespace

void QtFormRuntimeTest::endBeforeTheEventLoop_data()
{
    QTest::addColumn<QList<EndStatus>>("ends");
    QTest::addColumn<int>("status");
    QTest::newRow("the exit button: 0") << QList{EndStatus::Success} << 0;
    QTest::newRow("an overflow: 1") << QList{EndStatus::Failure} << 1;
    // The window closed while the program ends after an overflow keeps its failure.
    QTest::newRow("an overflow, then the window closed: 1")
        << QList{EndStatus::Failure, EndStatus::Success} << 1;
}

// An end requested while the window starts up, before the main loop runs, still ends it, and the
// main loop returns the end's status.
void QtFormRuntimeTest::endBeforeTheEventLoop()
{
    QFETCH(QList<EndStatus>, ends);
    QFETCH(int, status);
    QWidget window;
    window.show();
    QtFormRuntime runtime(&window);
    for (const EndStatus end : ends)
        runtime.endProgram(end);
    QVERIFY(!window.isVisible());

    QTimer guard;
    guardTheLoop(guard);
    QCOMPARE(QCoreApplication::exec(), status);
}

void QtFormRuntimeTest::endInsideAModalBox_data()
{
    QTest::addColumn<EndStatus>("end");
    QTest::addColumn<int>("status");
    QTest::newRow("the window closed: 0") << EndStatus::Success << 0;
    QTest::newRow("the overflow box closed: 1") << EndStatus::Failure << 1;
}

// The end comes while a message box holds its own loop: the box and the main loop both return,
// the main one with the end's status.
void QtFormRuntimeTest::endInsideAModalBox()
{
    QFETCH(EndStatus, end);
    QFETCH(int, status);
    QWidget window;
    window.show();
    QtFormRuntime runtime(&window);
    bool boxReturned = false;
    bool boxWasUp = false;

    QTimer::singleShot(0, &window, [&] {
        QTimer::singleShot(0, &window, [&] {
            boxWasUp = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()) != nullptr;
            runtime.endProgram(end);
        });
        runtime.messageBox("Ошибка при вычислении!", "Переполнение", MessageStyle::OkOnly);
        boxReturned = true;
    });

    QTimer guard;
    guardTheLoop(guard);
    QCOMPARE(QCoreApplication::exec(), status);
    QVERIFY(boxWasUp);
    QVERIFY(boxReturned);
    QVERIFY(!window.isVisible());
    QVERIFY(!QApplication::activeModalWidget());
}

QTEST_MAIN(QtFormRuntimeTest)
#include "qtformruntime_test.moc"
