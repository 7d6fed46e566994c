// SPDX-License-Identifier: GPL-3.0-or-later
// Where the readout box goes on pictures drawn to leave it one way out: beside the line on either
// side, past a drawn run longer than the box, above the point, or nowhere clear at all.
#include "ui/graph/drawnpixels.h"
#include "ui/graph/readoutplace.h"

#include <QPainter>
#include <QTest>

using praxel::DrawnPixels;
using praxel::ReadoutRoom;

namespace {

constexpr QRgb kBackground = 0xffffffff;

// A 100 x 100 picture with the point at (50, 40), a 20 x 5 box and a gap of 3: the box's start
// places are (28, 33), above the point on the left of the line, and (53, 43), below it on the
// right; above and below the point the box starts centred, at column 40.
const ReadoutRoom kRoom{QPoint(50, 40), QSize(20, 5), 3, QRect(0, 0, 100, 100)};

QImage pictureWith(const QList<QRect> &drawn)
{
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(kBackground);
    QPainter painter(&image);
    for (const QRect &area : drawn)
        painter.fillRect(area, Qt::black);
    return image;
}

} // namespace

class ReadoutPlaceTest : public QObject
{
    Q_OBJECT

private slots:
    void findsTheNearestClearPlace_data();
    void findsTheNearestClearPlace();
};

void ReadoutPlaceTest::findsTheNearestClearPlace_data()
{
    QTest::addColumn<QList<QRect>>("drawn");
    QTest::addColumn<QRect>("box");
    QTest::newRow("nothing drawn: above on the left") << QList<QRect>{} << QRect(28, 33, 20, 5);
    QTest::newRow("left of the line drawn: below on the right")
        << QList<QRect>{QRect(0, 0, 48, 100)} << QRect(53, 43, 20, 5);
    // Both sides drawn but for the rows below 80 on the left: the search passes a run of 80 rows,
    // sixteen times the box's height, and goes down the left side rather than up to the top.
    QTest::newRow("past a long run, down the left side")
        << QList<QRect>{QRect(0, 0, 48, 80), QRect(51, 0, 49, 100)} << QRect(28, 80, 20, 5);
    // Both sides drawn by the point: on the left the nearest clear place is 15 rows off, up at 18,
    // on the right 10, up at 33; the nearer of the two sides wins, though the left comes first.
    QTest::newRow("both sides drawn by the point: the nearer clear place")
        << QList<QRect>{QRect(0, 23, 49, 25), QRect(51, 38, 49, 15)} << QRect(53, 33, 20, 5);
    // Both sides drawn all the way down, but not over the columns next to the line.
    QTest::newRow("neither side: above the point")
        << QList<QRect>{QRect(28, 0, 12, 100), QRect(60, 0, 13, 100)} << QRect(40, 33, 20, 5);
    // Everything drawn but for the place above on the left, and in it one pixel.
    QTest::newRow("nothing clear: the place that hides the least")
        << QList<QRect>{QRect(0, 0, 100, 33), QRect(0, 33, 28, 5), QRect(48, 33, 52, 5), QRect(30, 35, 1, 1),
                        QRect(0, 38, 100, 62)}
        << QRect(28, 33, 20, 5);
}

void ReadoutPlaceTest::findsTheNearestClearPlace()
{
    QFETCH(QList<QRect>, drawn);
    QFETCH(QRect, box);
    const DrawnPixels pixels(pictureWith(drawn), kBackground);
    QCOMPARE(praxel::placeReadout(pixels, kRoom), box);
}

QTEST_MAIN(ReadoutPlaceTest)
#include "readoutplace_test.moc"
