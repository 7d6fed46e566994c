// SPDX-License-Identifier: GPL-3.0-or-later
// The colour of a mark against its background: the highlight, changed only as far as it must be to
// stand out at 3:1.
#include "ui/graph/colours.h"

#include <QTest>

#include <cmath>

using praxel::contrast;
using praxel::markColour;

namespace {

enum class Change {
    None,
    Darker,
    Lighter
};

} // namespace

// Must stand at global scope and before the first use of Change as a column type; QTest stores the
// value in a typed column and QFETCH reads it back by that type.
Q_DECLARE_METATYPE(Change)

class ColoursTest : public QObject
{
    Q_OBJECT

private slots:
    void markStandsOut_data();
    void markStandsOut();
};

void ColoursTest::markStandsOut_data()
{
    QTest::addColumn<QColor>("highlight");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<Change>("change");
    QTest::newRow("dark blue on white, kept") << QColor(0x308cc6) << QColor(Qt::white) << Change::None;
    QTest::newRow("light blue on dark grey, kept") << QColor(0x3daee9) << QColor(0x232629) << Change::None;
    QTest::newRow("light blue on white, darker") << QColor(0x3daee9) << QColor(Qt::white) << Change::Darker;
    QTest::newRow("yellow on white, darker") << QColor(0xffff00) << QColor(Qt::white) << Change::Darker;
    QTest::newRow("navy on dark grey, lighter") << QColor(0x1d3f6a) << QColor(0x232629) << Change::Lighter;
    // In this row and the two after it both colours are the same, so the contrast starts at 1:1.
    // Black can only get lighter and white only darker; for the middle grey the row fixes darker
    // as the choice.
    QTest::newRow("black on black, lighter") << QColor(Qt::black) << QColor(Qt::black) << Change::Lighter;
    QTest::newRow("grey on the same grey, darker") << QColor(0x808080) << QColor(0x808080) << Change::Darker;
    QTest::newRow("white on white, darker") << QColor(Qt::white) << QColor(Qt::white) << Change::Darker;
}

void ColoursTest::markStandsOut()
{
    QFETCH(QColor, highlight);
    QFETCH(QColor, background);
    QFETCH(Change, change);
    const QColor mark = markColour(highlight, background);
    // Built before the first check, so that any failure shows both inputs, the mark and its
    // contrast.
    const QString seen = QStringLiteral("%1 on %2 gives %3 at %4:1")
                             .arg(highlight.name(), background.name(), mark.name())
                             .arg(contrast(mark, background), 0, 'f', 2);
    QVERIFY2(contrast(mark, background) >= 3.0, qPrintable(seen));
    switch (change) {
    case Change::None:
        QVERIFY2(mark == highlight, qPrintable(seen));
        // A kept highlight may stand out far more than it must, so it leaves before the upper
        // limit of 3.5 below.
        return;
    case Change::Darker:
        QVERIFY2(mark.lightnessF() < highlight.lightnessF(), qPrintable(seen));
        break;
    case Change::Lighter:
        QVERIFY2(mark.lightnessF() > highlight.lightnessF(), qPrintable(seen));
        break;
    }
    // Only the lightness moves, so that the mark still reads as the desktop's highlight; a mark
    // just past 3:1 is no further than one step from it.
    if (highlight.hslSaturationF() > 0) {
        // The plain difference is enough because the coloured rows are blues and a yellow, far
        // from red, where the hue wraps from 1 to 0. The tolerances leave room for rounding
        // between RGB and HSL.
        QVERIFY2(std::abs(mark.hslHueF() - highlight.hslHueF()) < 0.01, qPrintable(seen));
        QVERIFY2(std::abs(mark.hslSaturationF() - highlight.hslSaturationF()) < 0.05, qPrintable(seen));
    }
    QVERIFY2(contrast(mark, background) < 3.5, qPrintable(seen));
}

QTEST_MAIN(ColoursTest)
#include "colours_test.moc"
