// SPDX-License-Identifier: GPL-3.0-or-later
// What the help, both READMEs and both manual pages tell a teacher, checked against the program:
// each figure they give is the one the program computes (the accrued sum through the model, its
// text through the program's number form), each limit is a number a learner can type and that
// falls on the side of the limit it is said to; and the Russian texts speak with one voice.
#include "tests/support/window/formfixture.h"
#include "ui/form3.h"

#include "model/accrual.h"
#include "model/entry.h"
#include "model/numbertext.h"
#include "model/samplingrounds.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

using praxel::Theme;
using praxel::test::FormFixture;

namespace {

// The help's page as F1 shows it.
QString helpPage()
{
    FormFixture window(Theme::plain());
    QTest::keyClick(FormFixture::focused(), Qt::Key_F1);
    auto *help = qobject_cast<QDialog *>(QApplication::activeModalWidget());
    if (!help)
        return {};
    const QString page = help->findChild<QTextBrowser *>()->toPlainText();
    help->close();
    return page;
}

QString fileText(const QString &path)
{
    QFile file(QStringLiteral(PRAXEL_SOURCE_DIR "/") + path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return QString::fromUtf8(file.readAll());
}

// A manual page as it reads: its escapes for the minus, the middle dot, the dashes, the arrows and
// the quotes turned into the characters, its fonts dropped.
QString manText(const QString &path)
{
    QString text = fileText(path);
    const std::pair<const char *, const char *> escapes[] = {
        {"\\-", "-"},   {"\\(pc", "·"}, {"\\(mu", "×"}, {"\\(em", "—"}, {"\\(<-", "←"},
        {"\\(->", "→"}, {"\\(Fo", "«"}, {"\\(Fc", "»"}, {"\\(lq", "“"}, {"\\(rq", "”"}};
    for (const auto &[escape, character] : escapes)
        text.replace(QLatin1String(escape), QString::fromUtf8(character));
    static const QRegularExpression font(QStringLiteral("\\\\f[BIRP]"));
    text.remove(font);
    // A line of alternating fonts (.IR p "·e^(" del ...) reads as its words run together.
    static const QRegularExpression alternating(QStringLiteral("^\\.(?:IR|RI|BR|RB|IB|BI) (.*)$"),
                                                QRegularExpression::MultilineOption);
    static const QRegularExpression word(QStringLiteral("\"([^\"]*)\"|(\\S+)"));
    QString joined;
    qsizetype from = 0;
    for (const QRegularExpressionMatch &line : alternating.globalMatch(text)) {
        joined += QStringView(text).mid(from, line.capturedStart() - from);
        for (const QRegularExpressionMatch &w : word.globalMatch(line.captured(1)))
            joined += w.captured(1) + w.captured(2);
        from = line.capturedEnd();
    }
    joined += QStringView(text).mid(from);
    return joined;
}

// Runs of spaces, unbroken ones and line ends read as one space, so that a figure broken over a
// line is found whole.
QString plain(QString text)
{
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    text.replace(QChar(0x00a0), QLatin1Char(' '));
    return text.replace(spaces, QStringLiteral(" "));
}

struct Document
{
    QString name;
    QString text;
    bool russian;
};

QList<Document> documents()
{
    return {{QStringLiteral("the help"), plain(helpPage()), true},
            {QStringLiteral("README.md"), plain(fileText(QStringLiteral("README.md"))), false},
            {QStringLiteral("README.ru.md"), plain(fileText(QStringLiteral("README.ru.md"))), true},
            {QStringLiteral("praxel.1"), plain(manText(QStringLiteral("data/man/praxel.1"))), false},
            {QStringLiteral("ru/praxel.1"), plain(manText(QStringLiteral("data/man/ru/praxel.1"))), true}};
}

// The sum the program shows for these inputs, or "" when it overflows.
QString shown(float p, float del, float n)
{
    const std::optional<float> sum = praxel::accrue(p, del, n);
    return sum ? QString::fromStdString(praxel::numberText(*sum)) : QString();
}

QString printed(const char *format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return QString::fromLatin1(text);
}

// A field's text as the program takes it.
float typed(const char *text)
{
    const QString field = QString::fromLatin1(text);
    return praxel::toSingle(praxel::readField(
        std::u16string_view(reinterpret_cast<const char16_t *>(field.utf16()), std::size_t(field.size()))));
}

const char *const kSmallestAmount = "0.000000000000000000000000000000000000000000001";

} // namespace

class TeachingTextsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void figuresAreTheProgramsOwn_data();
    void figuresAreTheProgramsOwn();
    void limitsAreTypedAsTheyHold();
    void oneVoiceInRussian();

private:
    QList<Document> m_documents;
};

void TeachingTextsTest::initTestCase()
{
    m_documents = documents();
    QVERIFY2(!m_documents.front().text.isEmpty(), "F1 showed no help");
}

void TeachingTextsTest::figuresAreTheProgramsOwn_data()
{
    QTest::addColumn<QStringList>("figures");
    QTest::addColumn<bool>("helpOnly");

    QTest::newRow("the calculation's example: 1000, 0.1, 10") << QStringList{shown(1000, 0.1f, 10)} << false;

    // A rate typed as a percentage: 10 instead of 0.1, and 10 years of it overflow.
    QVERIFY(shown(1000, 10, 10).isEmpty());
    QTest::newRow("the rate typed as 10: 1000, 10, 5 against 1000, 0.1, 5")
        << QStringList{shown(1000, 10, 5), shown(1000, 0.1f, 5)} << false;

    // The curve's last point short of the term, and the label at the full term.
    const praxel::SamplingRounds rounds(7, 0.3f);
    const float last = rounds.t(rounds.count() - 1);
    QTest::newRow("the label and the last point: 250.5, 0.25, 7, step 0.3")
        << QStringList{QString::fromStdString(praxel::numberText(last)), shown(250.5f, 0.25f, last),
                       shown(250.5f, 0.25f, 7)}
        << false;

    // Single precision: the rate as it is held, and the error that grows with del·n.
    QTest::newRow("single precision: 1000, 0.1, 800 and 1000000, 0.35, 32")
        << QStringList{printed("%.15f", 0.1f), shown(1000, 0.1f, 800),
                       printed("%.6E", 1000 * std::exp(0.1 * 800)), shown(1000000, 0.35f, 32),
                       printed("%.1f", 1000000 * std::exp(0.35 * 32))}
        << false;

    QTest::newRow("E-notation: 2.202647E+07")
        << QStringList{QString::fromStdString(praxel::numberText(22026470.0f)),
                       QStringLiteral("2.202647·10^7"), QStringLiteral("22026470")}
        << false;

    // The help's worked graph: a point a year, the first, the middle and the last.
    const praxel::SamplingRounds yearly(10, 1.0f);
    auto readout = [](float t) {
        return QStringLiteral("t = %1; s = %2")
            .arg(QString::fromStdString(praxel::numberText(t)), shown(1000, 0.1f, t));
    };
    QTest::newRow("the graph's example: 1000, 0.1, 10, step 1")
        << QStringList{QStringLiteral("%1 точек").arg(yearly.count()), readout(0), readout(5),
                       readout(yearly.t(yearly.count() - 1)),
                       // the readout at t = 5 as a screen reader speaks it
                       QStringLiteral("«время 5, сумма %1»").arg(shown(1000, 0.1f, 5))}
        << true;
}

void TeachingTextsTest::figuresAreTheProgramsOwn()
{
    QFETCH(QStringList, figures);
    QFETCH(bool, helpOnly);
    for (const Document &document : std::as_const(m_documents)) {
        if (helpOnly && document.name != QLatin1String("the help"))
            continue;
        for (const QString &figure : figures)
            QVERIFY2(document.text.contains(figure),
                     qPrintable(document.name + QStringLiteral(" lacks ") + figure));
    }
}

// Every limit is written as the fields take it, with digits and a point, and lies where it is said
// to: the smallest amount kept and a tenth of it lost, the steps that still move the time on at
// the end of the term and a tenth less that do not, the largest term, the largest sum.
void TeachingTextsTest::limitsAreTypedAsTheyHold()
{
    QVERIFY(typed(kSmallestAmount) > 0);
    QCOMPARE(typed("0.0000000000000000000000000000000000000000000001"), 0.0f);
    QVERIFY(praxel::SamplingRounds::loopEnds(10, typed("0.0000005")));
    QVERIFY(!praxel::SamplingRounds::loopEnds(10, typed("0.0000004")));
    QVERIFY(praxel::SamplingRounds::loopEnds(32767, typed("0.001")));
    QVERIFY(!praxel::SamplingRounds::loopEnds(32767, typed("0.0009")));
    QVERIFY(praxel::toTerm(32767).has_value());
    QVERIFY(!praxel::toTerm(32768).has_value());
    QVERIFY(shown(1000, 1, 710).isEmpty());
    const QString largest = printed("%.1E", FLT_MAX);

    for (const Document &document : std::as_const(m_documents)) {
        const QByteArray name = document.name.toUtf8();
        for (const QString &limit : {QString::fromLatin1(kSmallestAmount), QStringLiteral("0.0000005"),
                                     QStringLiteral("0.001"), QStringLiteral("32767"), largest})
            QVERIFY2(document.text.contains(limit),
                     qPrintable(document.name + QStringLiteral(" lacks ") + limit));
        // No limit of an input in E-notation or as a power of ten: the fields take neither.
        QVERIFY2(!document.text.contains(QStringLiteral("E-45")), name);
        QVERIFY2(!document.text.contains(QStringLiteral("10^-7")), name);
    }
}

// One spelling, one notation, one name: no ё anywhere (the form's own captions, "Расчет
// показателя", are written without it); the formula as p·e^(del·n) and powers of ten as ·10^7;
// the screen reader named one way; the buttons' "ОК" in Cyrillic; and the sentences that read
// clumsily gone.
void TeachingTextsTest::oneVoiceInRussian()
{
    QList<Document> texts = m_documents;
    for (const char *path :
         {"data/praxel.desktop", "data/praxel_plain.desktop", "data/praxel.metainfo.xml", "data/doc/README"})
        texts.append({QString::fromLatin1(path), plain(fileText(QString::fromLatin1(path))), true});
    // The program's own words are in its sources.
    const QDir root(QStringLiteral(PRAXEL_SOURCE_DIR));
    QDirIterator sources(root.filePath(QStringLiteral("ui")), {QStringLiteral("*.cpp")}, QDir::Files,
                         QDirIterator::Subdirectories);
    while (sources.hasNext()) {
        const QString source = root.relativeFilePath(sources.next());
        texts.append({source, plain(fileText(source)), true});
    }

    for (const Document &text : std::as_const(texts)) {
        const QByteArray name = text.name.toUtf8();
        QVERIFY2(!text.text.contains(QChar(0x0451)) && !text.text.contains(QChar(0x0401)), name); // ё, Ё
        QVERIFY2(!text.text.contains(QChar(0x03b4)), name);                                       // δ
        QVERIFY2(!text.text.contains(QStringLiteral("×10^")), name);
        QVERIFY2(!text.text.contains(QStringLiteral("экранного доступа")), name);
        QVERIFY2(!text.text.contains(QStringLiteral("тоном высоты точки")), name);
        QVERIFY2(!text.text.contains(QStringLiteral("звучит и коротким тоном")), name);
    }
    static const QRegularExpression latinOk(QStringLiteral("\\bOK\\b"));
    for (const Document &document : std::as_const(m_documents)) {
        const QByteArray name = document.name.toUtf8();
        QVERIFY2(document.text.contains(QStringLiteral("p·e^(del·n)")), name);
        QVERIFY2(!document.text.contains(latinOk), name);
    }
}

QTEST_MAIN(TeachingTextsTest)
#include "teachingtexts_test.moc"
