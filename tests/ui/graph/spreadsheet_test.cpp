// SPDX-License-Identifier: GPL-3.0-or-later
// The graph's values as a spreadsheet takes them: the table Ctrl+Shift+C copies, opened by
// LibreOffice Calc without a display and saved as tab-separated text, reads back as two columns,
// t and s, whose numbers are the cursor's readouts, in a Calc of any locale.
#include "tests/support/window/formfixture.h"
#include "ui/graph/graphbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMimeData>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using praxel::Theme;
using praxel::test::FormFixture;

class SpreadsheetTest : public QObject
{
    Q_OBJECT

private slots:
    void calcReadsTwoColumns_data();
    void calcReadsTwoColumns();
};

void SpreadsheetTest::calcReadsTwoColumns_data()
{
    // Calc's own locale setting (empty: the system's, here C), and the number form Calc then
    // writes its numbers in. A Russian Calc writes "18,5"; a cell it took for text keeps the
    // readout's "18.5", which the Russian form does not read.
    QTest::addColumn<QString>("calcLocale");
    QTest::addColumn<QLocale>("written");
    QTest::newRow("C locale") << QString() << QLocale::c();
    QTest::newRow("Russian locale") << QStringLiteral("ru-RU") << QLocale(QLocale::Russian, QLocale::Russia);
}

void SpreadsheetTest::calcReadsTwoColumns()
{
    QFETCH(QString, calcLocale);
    QFETCH(QLocale, written);
    written.setNumberOptions(QLocale::RejectGroupSeparator);
    const QString office = qEnvironmentVariable("PRAXEL_SOFFICE");
    QVERIFY2(QFileInfo(office).isExecutable(), "LibreOffice's soffice is not installed");

    // Readouts in the program's number form and in E-notation, from t = 18.5 on.
    FormFixture window(Theme::colour());
    window.drawGraph({"1000", "0.5", "30", "0.5"});
    QTest::keyClick(FormFixture::focused(), Qt::Key_Tab);
    QCOMPARE(FormFixture::focused(), window.picture());
    QTest::keyClick(window.picture(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    const QMimeData *copied = QGuiApplication::clipboard()->mimeData();
    QVERIFY(copied && copied->hasHtml());

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile html(dir.filePath(QStringLiteral("graph.html")));
    QVERIFY(html.open(QIODevice::WriteOnly));
    html.write(copied->html().toUtf8());
    html.close();

    // A profile of its own, so that no running LibreOffice and no user's settings take part, with
    // the row's locale setting in it; the C locale for the rest of the process.
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("profile/user")));
    QFile settings(dir.filePath(QStringLiteral("profile/user/registrymodifications.xcu")));
    QVERIFY(settings.open(QIODevice::WriteOnly));
    settings.write(QStringLiteral(
                       R"(<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry">
<item oor:path="/org.openoffice.Setup/L10N"><prop oor:name="ooSetupSystemLocale" oor:op="fuse"><value>%1</value></prop></item>
</oor:items>
)")
                       .arg(calcLocale)
                       .toUtf8());
    settings.close();
    // Saved as tab-separated UTF-8 (76), so that a decimal comma needs no quotes.
    QProcess calc;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    environment.insert(QStringLiteral("HOME"), dir.path());
    calc.setProcessEnvironment(environment);
    calc.setProcessChannelMode(QProcess::MergedChannels);
    calc.start(office,
               {QStringLiteral("--headless"),
                QStringLiteral("-env:UserInstallation=file://%1/profile").arg(dir.path()),
                QStringLiteral("--infilter=HTML (StarCalc)"), QStringLiteral("--convert-to"),
                QStringLiteral("csv:Text - txt - csv (StarCalc):9,34,76"), QStringLiteral("--outdir"),
                dir.path(), html.fileName()});
    if (!calc.waitForFinished(60000)) {
        calc.kill();
        calc.waitForFinished();
        QFAIL("LibreOffice did not finish the conversion in 60 s");
    }
    QFile csv(dir.filePath(QStringLiteral("graph.csv")));
    QVERIFY2(csv.open(QIODevice::ReadOnly), calc.readAll().constData());
    const QStringList lines = QString::fromUtf8(csv.readAll()).split('\n', Qt::SkipEmptyParts);

    const QStringList readouts = window.cursorReadouts();
    QCOMPARE(lines.size(), readouts.size() + 1);
    QCOMPARE(lines.front().trimmed(), QStringLiteral("t\ts"));
    // Calc keeps the numbers, not their text: 2.202647E+07 comes back as 22026470, and 18.5 from a
    // Russian Calc as 18,5.
    static const QRegularExpression readout(QStringLiteral("^t = (\\S+); s = (\\S+)$"));
    for (qsizetype row = 0; row < readouts.size(); ++row) {
        const QRegularExpressionMatch shown = readout.match(readouts[row]);
        QVERIFY2(shown.hasMatch(), qPrintable(readouts[row]));
        const QStringList cells = lines[row + 1].trimmed().split('\t');
        QCOMPARE(cells.size(), 2);
        for (int column = 0; column < 2; ++column) {
            bool isNumber = false;
            const double read = written.toDouble(cells[column], &isNumber);
            const double expected = shown.captured(column + 1).toDouble();
            QVERIFY2(isNumber && read == expected,
                     qPrintable(QStringLiteral("row %1: %2 read back as \"%3\"")
                                    .arg(row + 1)
                                    .arg(readouts[row], cells[column])));
        }
    }
}

QTEST_MAIN(SpreadsheetTest)
#include "spreadsheet_test.moc"
