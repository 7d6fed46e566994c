// SPDX-License-Identifier: GPL-3.0-or-later
// Telling the drawn pixels of a picture from its background, for any rectangle of it.
#include "ui/graph/drawnpixels.h"

#include <QTest>

using praxel::DrawnPixels;

namespace {

// The alpha byte is ff because an RGB32 image reads back as opaque; a background with another
// alpha would equal no pixel of it.
constexpr QRgb kBackground = 0xffffc080;

// A 20 x 10 picture of background with two drawn pixels, at (5, 3) and (12, 7).
QImage picture()
{
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(kBackground);
    image.setPixel(5, 3, qRgb(0, 0, 0));
    image.setPixel(12, 7, qRgb(0, 255, 0));
    return image;
}

} // namespace

class DrawnPixelsTest : public QObject
{
    Q_OBJECT

private slots:
    void findsADrawnPixelAtAnyEdge_data();
    void findsADrawnPixelAtAnyEdge();
};

void DrawnPixelsTest::findsADrawnPixelAtAnyEdge_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<bool>("clear");
    // Covers columns 6 to 11, the gap between the drawn columns 5 and 12.
    QTest::newRow("between the two") << QRect(6, 0, 6, 10) << true;
    // This row and the next three put (5, 3) on one edge of the area each, so a search that is one
    // short on any side misses it. Here the columns are 5 to 7.
    QTest::newRow("its left column") << QRect(5, 0, 3, 10) << false;
    QTest::newRow("its right column") << QRect(2, 0, 4, 10) << false;
    QTest::newRow("its top row") << QRect(0, 3, 10, 2) << false;
    QTest::newRow("its bottom row") << QRect(0, 0, 10, 4) << false;
    // This row and the next three stop one pixel short of (5, 3), so a search that goes one too
    // far on any side finds it.
    QTest::newRow("just left of it") << QRect(0, 0, 5, 10) << true;
    QTest::newRow("just right of it") << QRect(6, 0, 6, 7) << true;
    QTest::newRow("just above it") << QRect(0, 0, 20, 3) << true;
    QTest::newRow("just below it") << QRect(0, 4, 12, 6) << true;
    QTest::newRow("the last pixel of the picture") << QRect(12, 7, 8, 3) << false;
    QTest::newRow("the bottom right corner") << QRect(13, 8, 7, 2) << true;
    QTest::newRow("the one drawn pixel alone") << QRect(12, 7, 1, 1) << false;
    // Column 20 is outside the picture, whose last column is 19. The area holds no drawn pixel,
    // yet the answer is false: noneIn does not vouch for pixels the picture does not have.
    QTest::newRow("past the right edge") << QRect(15, 0, 6, 2) << false;
    QTest::newRow("past the top edge") << QRect(0, -1, 3, 2) << false;
    // An area without pixels has none drawn in it, wherever it lies.
    QTest::newRow("empty, on a drawn pixel") << QRect(5, 3, 0, 0) << true;
}

void DrawnPixelsTest::findsADrawnPixelAtAnyEdge()
{
    QFETCH(QRect, area);
    QFETCH(bool, clear);
    const DrawnPixels drawn(picture(), kBackground);
    QCOMPARE(drawn.noneIn(area), clear);
}

QTEST_MAIN(DrawnPixelsTest)
#include "drawnpixels_test.moc"
